/*
 * Keeps the graph settings together with their numbered trace-format list and streams both. The
 * list is written as a count followed by the formats.
 */
#include "graph/grid_data.h"

#include <algorithm>

#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

KGridData::KGridData() {
  // A new record starts with 10 default formats.
  traceFormats.ExtendTo(kInitialTraceFormats);
}

KTraceFormat& KGridData::TraceFormat(std::int32_t k) {
  // For example, 0 becomes 1 and 75 becomes 50. The list grows before it is indexed, so asking for
  // 12 with 10 formats present first adds formats 11 and 12.
  k = std::clamp(k, 1, kMaxTraceFormats);
  traceFormats.ExtendTo(k);
  return traceFormats[k];
}

void KGridData::Write(KObjectStreamWriter& out) const {
  KGridBaseData::Write(out);
  out.WriteInt32(traceFormats.Count());
  for (std::int32_t k = 1; k <= traceFormats.Count(); ++k)
    traceFormats[k].Write(out);
}

void KGridData::Read(KObjectStreamReader& in) {
  KGridBaseData::Read(in);
  // Four words per format, two bytes each at the least.
  const std::uint32_t count = in.ReadCount(8);
  traceFormats.Clear();
  // Reading stops at the first stream failure, and formats read before it stay in the list.
  for (std::uint32_t k = 0; k < count && !in.Failed(); ++k) {
    KTraceFormat format;
    format.Read(in);
    traceFormats.Append(format);
  }
}

}  // namespace quill
