#pragma once
// Reading a test script: the results file name on the first line, then cases between
// "CASE_START" and "CASE_STOP"; lines outside a case are skipped.

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace quill {

struct KScriptCase {
  /// The project line: a path, or "CURRENT_PROJECT".
  std::string project;
  /// The case's lines without "CASE_STOP".
  std::vector<std::string> lines;
};

class KTestScriptReader {
 public:
  /// afterLine runs after every line read outside a case.
  explicit KTestScriptReader(std::istream& in, std::function<void()> afterLine = {})
      : in_(in), afterLine_(std::move(afterLine)) {}

  /// The first line: the results file name; nothing for an empty script.
  std::optional<std::string> ResultsName();
  /// The project line of the next case; nothing at the end of the script.
  std::optional<std::string> NextCaseStart();
  /// The rest of the case begun by NextCaseStart: its lines up to "CASE_STOP" or the end.
  std::vector<std::string> CaseLines();

 private:
  std::istream& in_;
  std::function<void()> afterLine_;
};

}  // namespace quill
