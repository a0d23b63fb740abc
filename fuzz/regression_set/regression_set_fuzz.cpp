// Reads arbitrary text as a regression set: whatever reads must write, read back to the
// same text, and compare with itself as passed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "testing/graph_comparison.h"
#include "testing/regression_set_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const quill::KRegressionSetRead read = quill::ReadRegressionSet(in);
  if (!read.Ok()) return 0;
  std::ostringstream out;
  quill::WriteRegressionSet(out, read.set);
  std::istringstream back(out.str());
  const quill::KRegressionSetRead again = quill::ReadRegressionSet(back);
  if (!again.Ok() || again.set.graphs.size() != read.set.graphs.size()) std::abort();
  std::ostringstream twice;
  quill::WriteRegressionSet(twice, again.set);
  if (twice.str() != out.str()) std::abort();
  std::ostringstream results;
  quill::CompareSets(again.set, again.set, results, false, true);
  return 0;
}
