// Reads arbitrary text as a test script: the reader must walk it to the end, every case
// line must be a trimmed line that is not "CASE_STOP", and the cases are checked for the
// keyword the runner would act on.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "testing/test_script_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::size_t topLevelLines = 0;
  quill::KTestScriptReader reader(in, [&topLevelLines] { ++topLevelLines; });
  if (!reader.ResultsName()) return 0;
  std::size_t lines = 0;
  while (auto project = reader.NextCaseStart()) {
    for (const std::string& line : reader.CaseLines()) {
      if (line == "CASE_STOP" || line.empty() || line.find('\n') != std::string::npos ||
          line.find_first_of(" \t\f\v") == 0)
        std::abort();
      ++lines;
    }
  }
  if (topLevelLines + lines > size) std::abort();
  return 0;
}
