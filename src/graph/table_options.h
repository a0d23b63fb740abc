#pragma once
// Options of a tabular graph: the number format, how complex values are shown, the
// precision and the header font.

#include <cstdint>
#include <string>
#include <string_view>

#include "graph/font_stream.h"

namespace quill {

struct KODTableOptions {
  static constexpr const char* kDefaultFormat = "%.*lg";

  /// A printf format that receives the precision and the value.
  std::string formatString = kDefaultFormat;
  /// Complex values as 0 real/imaginary, 1 magnitude/angle, 2 dB magnitude/angle.
  std::int32_t displayFormat = 0;
  std::int32_t precision = 5;
  KFontDescription font = MakeFont(12, 400, "Arial");

  bool operator==(const KODTableOptions&) const = default;

  /// Whether format is safe to give to printf with an int precision and a double:
  /// exactly one floating-point conversion, with ".*" as its precision, no other
  /// conversion ("%%" aside).
  static bool IsNumberFormat(std::string_view format);

  void Write(KObjectStreamWriter& out) const;
  /// Reads the options; a format string that is not a safe number format (as only a
  /// damaged or crafted file holds) is replaced by the default.
  void Read(KObjectStreamReader& in);
};

}  // namespace quill
