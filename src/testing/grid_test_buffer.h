#pragma once
// The snapshot of one graph: its name, kind, legend mode, traces and legend strings.

#include <cstdint>
#include <string>
#include <vector>

#include "testing/grid_trace_buffer.h"

namespace quill {

struct KGridTestBuffer {
  /// A legend mode that switches the legend check off (reference output files).
  static constexpr std::int32_t kNoLegend = -1;

  std::string title;
  std::int32_t graphType = 0;
  std::int32_t legendMode = kNoLegend;
  std::vector<KGridTraceBuffer> traces;
  std::vector<std::string> legendStrings;

  /// Legend string i (1-based); empty beyond the end of the list.
  std::string LegendString(std::int64_t i) const {
    if (i < 1 || i > static_cast<std::int64_t>(legendStrings.size())) return {};
    return legendStrings[static_cast<std::size_t>(i - 1)];
  }
};

}  // namespace quill
