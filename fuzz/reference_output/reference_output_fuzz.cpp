// Reads arbitrary text as a reference output file with one and with two value columns and
// compares the result with itself: every trace must be a perfect match.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "testing/graph_comparison.h"
#include "testing/reference_output_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (std::int32_t columns : {1, 2}) {
    std::istringstream in(text);
    const quill::KGridTestBuffer graph = quill::ReadReferenceOutput(in, columns);
    for (const quill::KGridTraceBuffer& trace : graph.traces) {
      if (trace.ValueColumnCount() != columns || trace.inError) std::abort();
    }
    std::ostringstream results;
    quill::CompareGraphs(graph, graph, results, true, true, false);
  }
  return 0;
}
