#pragma once
// The values a graph shows in its status fields for a mouse position on the page.

#include <string>

#include "draw/geometry.h"
#include "graph/grid_data.h"

namespace quill {

/// The unit angles are shown in.
struct KAngleUnit {
  std::string name = "deg";
  /// Units per radian.
  double perRadian = 57.29577951308232;
};

struct KReadout {
  double first = 0.0;
  double second = 0.0;
};

/// Magnitude and angle of re + j im, the angle in the unit wrapped into one turn around 0;
/// a zero real part gives a quarter turn of the imaginary part's sign.
KReadout MagnitudeAngle(double re, double im, const KAngleUnit& unit);

/// The readout (first, second) at page point p for a plot box in page units: reflection,
/// impedance or admittance on polar and Smith charts, axis values on rectangular graphs.
KReadout MouseReadout(const KGridData& settings, const TRect& plotBox, TPoint p,
                      const KAngleUnit& unit);

/// The value at the chart's outer circle: the polar graph's magnitude limit, the Smith
/// chart's radius of its size.
double ChartScale(const KGridData& settings);
/// A point (a, b) of the reflection plane in the readout system and format of a chart.
KReadout ChartValues(const KGridData& settings, double a, double b, const KAngleUnit& unit);

/// The data under page point p, unconverted: on a rectangular graph the frequency (in the
/// display unit) and the value on the left or right axis; on a chart the point (a, b) of
/// the reflection plane. The plot box of a chart is the square around its outer circle.
KReadout PageToData(const KGridData& settings, const TRect& plotBox, double x, double y,
                    bool rightAxis);
/// The page point of such data (the inverse); not finite for a value a log axis cannot
/// show.
KReadout DataToPage(const KGridData& settings, const TRect& plotBox, double u, double v,
                    bool rightAxis);

}  // namespace quill
