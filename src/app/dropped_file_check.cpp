#include "app/dropped_file_check.h"

#include "datafile/data_file_kind.h"
#include "depgraph/sim_data_document.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

/// Names the system could never open as a file.
bool IsValidFileName(const std::string& path, const std::string& title) {
  if (title.empty() || title == "." || title == "..") return false;
  if (path.find('\0') != std::string::npos) return false;
  if (path.size() > 4096 || title.size() > 255) return false;
  std::error_code ec;
  return !fs::is_directory(path, ec);
}

}  // namespace

KDroppedFileCheck CheckDroppedFile(const std::string& name, const std::string& programDir) {
  KDroppedFileCheck check;
  check.path = (!name.empty() && name.front() == '/') ? name : programDir + name;
  // A name typed in a shell means the shell's directory; the program's directory is the
  // fallback for names that are not found there.
  std::error_code cwdError;
  if (!name.empty() && name.front() != '/' && fs::exists(name, cwdError))
    check.path = fs::absolute(name, cwdError).lexically_normal().string();
  check.title = fs::path(check.path).filename().string();
  const std::string quoted = "File '" + check.title + "'";
  if (!IsValidFileName(check.path, check.title)) {
    check.error = quoted + " not recognized as a valid file";
    return check;
  }
  std::error_code ec;
  if (!fs::exists(check.path, ec)) {
    check.error = quoted + " does not exist";
    return check;
  }
  check.extension = fs::path(check.title).extension().string();
  if (check.extension.empty() || check.extension == ".") {
    check.error = quoted + " does not have an extension";
    check.extension.clear();
  }
  return check;
}

bool IsTouchstoneExtension(const std::string& extension) {
  // The one rule the command-line tool and the project use as well.
  return !extension.empty() && ReaderKindForFile("file" + extension) == kReaderTouchstone;
}
