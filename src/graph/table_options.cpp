#include "graph/table_options.h"

#include <cstring>

#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

bool KODTableOptions::IsNumberFormat(std::string_view format) {
  // Long enough for any sensible number format, short enough to bound printf's work.
  if (format.size() > 64) return false;
  int conversions = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    ++i;
    if (i < format.size() && format[i] == '%') continue;
    while (i < format.size() && std::strchr("-+ #0", format[i]) != nullptr)
      ++i;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9')
      ++i;
    if (format.substr(i, 2) != ".*") return false;
    i += 2;
    if (i < format.size() && (format[i] == 'l' || format[i] == 'L')) {
      // 'L' would expect a long double; only 'l' (ignored for doubles) is allowed.
      if (format[i] == 'L') return false;
      ++i;
    }
    if (i >= format.size() || std::strchr("eEfFgGaA", format[i]) == nullptr) return false;
    ++conversions;
  }
  return conversions == 1;
}

void KODTableOptions::Write(KObjectStreamWriter& out) const {
  out.WriteString(formatString);
  out.WriteInt32(displayFormat);
  out.WriteInt32(precision);
  WriteFont(out, font);
}

void KODTableOptions::Read(KObjectStreamReader& in) {
  formatString = in.ReadString();
  if (!IsNumberFormat(formatString)) formatString = kDefaultFormat;
  displayFormat = in.ReadIntWord();
  precision = in.ReadIntWord();
  ReadFont(in, font);
}

}  // namespace quill
