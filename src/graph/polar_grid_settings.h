#pragma once
// Settings of the polar grid: colours, the magnitude and angle axes.

#include <cstdint>

#include "graph/axis_settings.h"
#include "graph/colour_table.h"

namespace quill {

struct PolarGridSettings {
  PolarGridSettings();

  std::int32_t borderColour = kColourBlack;
  std::int32_t divisionColour = kColourLightGrey;
  /// Limit (autoLimits, maximum), whole number of divisions (autoDivisions, step),
  /// grid lines and values.
  AxisSettings magnitudeAxis;
  /// maximum 360 and step 24, the whole number of angle divisions.
  AxisSettings angleAxis;
  std::int32_t reserved = 0;
  std::int32_t divisionStyle1 = 0;
  std::int32_t divisionStyle2 = 0;
  // Carried for the file layout only.
  double spare1 = 1.0;
  double spare2 = 2.0;

  bool operator==(const PolarGridSettings&) const = default;

  void Write(KObjectStreamWriter& out) const;
  void Read(KObjectStreamReader& in);
};

}  // namespace quill
