#pragma once
// Settings of the rectangular grid: colours, the X, left Y and right Y axes, titles.

#include <cstdint>
#include <string>

#include "graph/axis_settings.h"
#include "graph/colour_table.h"

namespace quill {

struct TRectGridSettings {
  std::int32_t borderColour = kColourBlack;
  std::int32_t divisionColour = kColourLightGrey;
  AxisSettings xAxis;
  AxisSettings leftAxis;
  AxisSettings rightAxis;
  std::string xTitle = "FREQUENCY";
  std::string leftTitle;
  std::string rightTitle;
  /// Written by automatic scaling; also decide the " (L)"/" (R)" legend suffixes.
  bool leftInUse = true;
  bool rightInUse = true;
  std::int32_t reserved = 0;
  /// Border shadow size in percent of the plot size.
  double shadowPercent = 3.0;
  bool tickMarks = true;
  std::int32_t leftDivisionStyle = 0;
  std::int32_t rightDivisionStyle = 0;
  std::int32_t xDivisionStyle = 0;

  bool operator==(const TRectGridSettings&) const = default;

  void Write(KObjectStreamWriter& out) const;
  void Read(KObjectStreamReader& in);
};

}  // namespace quill
