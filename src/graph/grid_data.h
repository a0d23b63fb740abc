#pragma once
// The graph settings record: the base settings and the list of trace formats.

#include <cstdint>

#include "graph/grid_base_data.h"
#include "graph/trace_format.h"

namespace quill {

struct KGridData : KGridBaseData {
  /// Trace formats are asked for by number up to this; higher numbers share the last.
  static constexpr std::int32_t kMaxTraceFormats = 50;
  static constexpr std::int32_t kInitialTraceFormats = 10;

  KGridData();

  KTraceFormatList traceFormats;

  bool operator==(const KGridData&) const = default;

  /// Format k with k clamped to 1 ... kMaxTraceFormats; the list first grows with
  /// default formats up to k.
  KTraceFormat& TraceFormat(std::int32_t k);

  void Write(KObjectStreamWriter& out) const;
  /// Reads the record; the trace-format list is replaced by the formats read.
  void Read(KObjectStreamReader& in);
};

}  // namespace quill
