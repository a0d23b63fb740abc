/*
 * Gives each trace a default format that takes the trace colours in turn, writes and reads a
 * format as four integers in a fixed order, and indexes the list from 1.
 */
#include "graph/trace_format.h"

#include <stdexcept>

#include "graph/colour_table.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

KTraceFormat KTraceFormat::Default(std::int32_t n) {
  KTraceFormat format;
  // The trace colours in turn; they repeat after the eighth.
  const std::int32_t k = ((n - 1) % kTraceColourCount + kTraceColourCount) % kTraceColourCount;
  format.colour = kColourTrace1 + k;
  return format;
}

void KTraceFormat::Write(KObjectStreamWriter& out) const {
  out.WriteInt32(weight);
  out.WriteInt32(lineStyle);
  out.WriteInt32(colour);
  out.WriteInt32(symbol);
}

void KTraceFormat::Read(KObjectStreamReader& in) {
  weight = in.ReadIntWord();
  lineStyle = in.ReadIntWord();
  colour = in.ReadIntWord();
  symbol = in.ReadIntWord();
}

KTraceFormat& KTraceFormatList::operator[](std::int32_t k) {
  if (k < 1 || k > Count()) throw std::out_of_range("trace format index");
  return formats_[static_cast<std::size_t>(k - 1)];
}

const KTraceFormat& KTraceFormatList::operator[](std::int32_t k) const {
  if (k < 1 || k > Count()) throw std::out_of_range("trace format index");
  return formats_[static_cast<std::size_t>(k - 1)];
}

void KTraceFormatList::ExtendTo(std::int32_t count) {
  // Each new format is numbered from the current count, so format k always gets the default for k.
  while (Count() < count)
    formats_.push_back(KTraceFormat::Default(Count() + 1));
}

}  // namespace quill
