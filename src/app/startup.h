#pragma once
// The steps of the program's entry that need no window.

#include <optional>
#include <string>
#include <vector>

namespace quill::app {

inline constexpr const char* kTestModeKey = "QPX_FLOW_DIRECT";

/// Test mode is on exactly when "Test Mode"/"mode" of quillvue.ini in programDir equals
/// "QPX_FLOW_DIRECT" (read as at most 29 characters).
bool ReadTestMode(const std::string& programDir);

/// Writes cmdline.txt in programDir: the argument count, then each argument (the program
/// path first), one per line. False when it could not be written.
bool WriteCommandLine(const std::string& programDir, const std::vector<std::string>& args);

/// The arguments after the program path, in order; none when there are none.
std::optional<std::vector<std::string>> PendingFromArguments(const std::vector<std::string>& args);

/// The directory with a trailing '/'.
std::string WithSlash(const std::string& dir);

}  // namespace quill::app
