/*
 * Reads a test script from one shared stream. ResultsName must come first, then NextCaseStart and
 * CaseLines in turn, each one continuing where the previous call stopped.
 */
#include "testing/test_script_reader.h"

#include "testing/text_tokens.h"

namespace quill {

std::optional<std::string> KTestScriptReader::ResultsName() {
  return ReadTrimmedLine(in_);
}

std::optional<std::string> KTestScriptReader::NextCaseStart() {
  for (;;) {
    std::optional<std::string> line = ReadTrimmedLine(in_);
    if (!line) return std::nullopt;
    // The callback runs for the CASE_START line too, before the project line is read.
    if (afterLine_) afterLine_();
    if (*line == "CASE_START") return ReadTrimmedLine(in_);
  }
}

std::vector<std::string> KTestScriptReader::CaseLines() {
  std::vector<std::string> lines;
  for (;;) {
    std::optional<std::string> line = ReadTrimmedLine(in_);
    // A script that ends inside a case gives the lines read so far.
    if (!line || *line == "CASE_STOP") return lines;
    lines.push_back(std::move(*line));
  }
}

}  // namespace quill
