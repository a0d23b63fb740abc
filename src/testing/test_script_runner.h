#pragma once
// Runs a test script: the results file named on its first line, then cases between
// "CASE_START" and "CASE_STOP", each on a project it opens or on the current one.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class KProjectBase;

namespace quill {

/// What the runner needs of the program around it.
class KTestScriptHost {
 public:
  virtual ~KTestScriptHost();
  /// The current project, or null.
  virtual KProjectBase* CurrentProject() = 0;
  /// Opens the project of a case (see OpenTestProject); false when the open project
  /// refused to close.
  virtual bool OpenProject(const std::string& path) = 0;
  /// Lets waiting window messages through between the script's lines.
  virtual void ProcessMessages() {}
  /// Empties the clipboard at the end of a run.
  virtual void EmptyClipboard() {}
};

/// How a run went.
struct KTestScriptRun {
  bool scriptOpened = false;
  bool resultsCreated = false;
  std::string resultsPath;
  int cases = 0;
  int failedCases = 0;
  /// A case's project could not be opened (or none was current): the script stopped there.
  bool stopped = false;
  std::string stopReason;
  /// Failures the results file does not carry (a regression set that could not be written).
  std::vector<std::string> problems;

  bool Passed() const { return scriptOpened && resultsCreated && !stopped && failedCases == 0; }
};

/// Runs script with programDir standing for the program's directory. The results go to
/// resultsOverride when given (else to the file named on the script's first line) and,
/// when echo is given, to it too.
KTestScriptRun RunTestScript(const std::filesystem::path& script,
                             const std::filesystem::path& programDir, KTestScriptHost& host,
                             const std::optional<std::filesystem::path>& resultsOverride = {},
                             std::ostream* echo = nullptr);

/// The Test menu's "Run Output Test Script": "script.tst" in the program's directory.
KTestScriptRun RunOutputTestScript(const std::filesystem::path& programDir, KTestScriptHost& host);

}  // namespace quill
