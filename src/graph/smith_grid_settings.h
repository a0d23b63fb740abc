#pragma once
// Settings of the Smith chart: colours, chart size and contour density, which grids.

#include <cstdint>

#include "graph/axis_settings.h"
#include "graph/colour_table.h"

namespace quill {

struct SmithGridSettings {
  SmithGridSettings();

  std::int32_t borderColour = kColourLightGrey;
  std::int32_t divisionColour = kColourLightGrey;
  /// maximum: chart size position (0 compressed, 1 normal, 2 expanded); step:
  /// contour density (0 coarse, 1 normal, 2 fine); autoLimits: automatic size;
  /// autoDivisions: automatic contours; showValues: values shown.
  AxisSettings chartAxis;
  bool impedanceGrid = true;
  bool admittanceGrid = false;
  std::int32_t reserved = 0;
  std::int32_t divisionStyle1 = 0;
  std::int32_t divisionStyle2 = 0;
  // Carried for the file layout only.
  double spare1 = 1.0;
  double spare2 = 2.0;

  bool operator==(const SmithGridSettings&) const = default;

  void Write(KObjectStreamWriter& out) const;
  void Read(KObjectStreamReader& in);
};

/// The chart size index of the settings (0, 1, 2; out of range is expanded).
std::int32_t SmithChartSize(const SmithGridSettings& settings);
/// Chart radius (the reflection magnitude of the outer circle) of a size index: 0 -> 3.0,
/// 1 -> 1.0, anything else -> 0.35.
double SmithChartRadius(std::int32_t size);

}  // namespace quill
