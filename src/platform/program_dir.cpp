/*
 * Tries the Linux /proc link to the running executable first, then argv0 made absolute against the
 * current directory, then the current directory itself.
 */
#include "platform/program_dir.h"

#include <system_error>

namespace quill::platform {

std::filesystem::path ProgramDirectory(const std::string& argv0) {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe.parent_path();
  if (!argv0.empty()) return std::filesystem::absolute(argv0, ec).parent_path();
  return std::filesystem::current_path(ec);
}

}  // namespace quill::platform
