/*
 * Holds the start-up steps that need no window: the test-mode flag from the program's ini file,
 * the written command line, the pending file list and the trailing-slash rule for directories.
 */
#include "app/startup.h"

#include <fstream>

#include "platform/profile.h"

namespace quill::app {

bool ReadTestMode(const std::string& programDir) {
  const KProfile ini(programDir + "quillvue.ini");
  return ini.GetString("Test Mode", "mode", "", 29) == kTestModeKey;
}

bool WriteCommandLine(const std::string& programDir, const std::vector<std::string>& args) {
  // trunc replaces any cmdline.txt left by an earlier run.
  std::ofstream out(programDir + "cmdline.txt", std::ios::trunc);
  if (!out) return false;
  out << args.size() << '\n';
  for (const auto& a : args)
    out << a << '\n';
  // The stream's state after all the writes is returned, so a write that failed partway gives
  // false.
  return static_cast<bool>(out);
}

std::optional<std::vector<std::string>> PendingFromArguments(const std::vector<std::string>& args) {
  // When only the program path is given, the result is nullopt, meaning no pending list at all.
  if (args.size() <= 1) return std::nullopt;
  return std::vector<std::string>(args.begin() + 1, args.end());
}

std::string WithSlash(const std::string& dir) {
  // "a/b" becomes "a/b/", and "a/b/" is returned unchanged.
  if (!dir.empty() && dir.back() == '/') return dir;
  return dir + "/";
}

}  // namespace quill::app
