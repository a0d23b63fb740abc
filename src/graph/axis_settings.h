#pragma once
// The settings of one graph axis: linear and logarithmic limits, divisions and what
// is shown.

#include <cstdint>

namespace quill {

class KObjectStreamWriter;
class KObjectStreamReader;

struct AxisSettings {
  double minimum = 0.0;
  double maximum = 1.0;
  double logMinimum = 0.1;
  double logMaximum = 10.0;
  /// Value per division (linear rectangular axis); a whole number of divisions on
  /// the polar axes; the contour-density position on the Smith chart axis.
  double step = 0.1;
  /// Decades per division of a logarithmic rectangular axis (1 ... 6).
  std::int32_t divisions = 1;
  bool autoLimits = true;
  bool autoDivisions = true;
  bool logScale = false;
  bool showDivisions = true;
  bool showValues = true;

  bool operator==(const AxisSettings&) const = default;

  void Write(KObjectStreamWriter& out) const;
  void Read(KObjectStreamReader& in);
};

}  // namespace quill
