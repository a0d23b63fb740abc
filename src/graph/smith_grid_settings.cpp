/*
 * Keeps the Smith chart grid's settings, writes and reads them in one fixed field order, and maps
 * the chart axis maximum to a chart size and that size to a radius.
 */
#include "graph/smith_grid_settings.h"

#include <cmath>

#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

// The chart axis is fixed by default: maximum 1, step 1, no automatic limits or divisions.
SmithGridSettings::SmithGridSettings() {
  chartAxis.maximum = 1.0;
  chartAxis.step = 1.0;
  chartAxis.autoLimits = false;
  chartAxis.autoDivisions = false;
}

void SmithGridSettings::Write(KObjectStreamWriter& out) const {
  out.WriteInt32(borderColour);
  out.WriteInt32(divisionColour);
  chartAxis.Write(out);
  out.WriteBool(impedanceGrid);
  out.WriteBool(admittanceGrid);
  out.WriteInt32(reserved);
  out.WriteInt32(divisionStyle1);
  out.WriteInt32(divisionStyle2);
  out.WriteDouble(spare1);
  out.WriteDouble(spare2);
}

void SmithGridSettings::Read(KObjectStreamReader& in) {
  borderColour = in.ReadIntWord();
  divisionColour = in.ReadIntWord();
  chartAxis.Read(in);
  impedanceGrid = in.ReadBool();
  admittanceGrid = in.ReadBool();
  reserved = in.ReadIntWord();
  divisionStyle1 = in.ReadIntWord();
  divisionStyle2 = in.ReadIntWord();
  spare1 = in.ReadDouble();
  spare2 = in.ReadDouble();
}

std::int32_t SmithChartSize(const SmithGridSettings& settings) {
  const double v = settings.chartAxis.maximum;
  // The maximum is rounded only inside 0 ... 2: 1.4 gives 1, 0.5 gives 1 (halves round away from
  // zero), while -0.1, 2.6 or NaN give 2.
  return (v >= 0.0 && v <= 2.0) ? static_cast<std::int32_t>(std::lround(v)) : 2;
}

double SmithChartRadius(std::int32_t size) {
  // Sizes 0 and 1 have their own radii; every other size, such as the fallback 2, gets 0.35.
  switch (size) {
    case 0:
      return 3.0;
    case 1:
      return 1.0;
    default:
      return 0.35;
  }
}

}  // namespace quill
