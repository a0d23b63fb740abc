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

}  // namespace quill
