/*
 * Maps between page points of a plot box and data, and turns chart points into status-field
 * numbers. PageToData and DataToPage are inverses: on rectangular graphs through linear or log
 * axis fractions, on polar and Smith charts through a circle of half the box width scaled by
 * ChartScale. MouseReadout maps the mouse with PageToData and, on charts, converts the
 * reflection-plane point with ChartValues.
 */
#include "graph/mouse_readout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "graph/graph_kind.h"

namespace quill {

KReadout MagnitudeAngle(double re, double im, const KAngleUnit& unit) {
  const double quarter = std::numbers::pi / 2.0;
  // The zero-real case is kept apart from atan2: the origin reads magnitude 0 at plus a quarter
  // turn, 90 in the default degree unit.
  if (re == 0.0) return {std::fabs(im), (im < 0.0 ? -quarter : quarter) * unit.perRadian};
  return {std::hypot(re, im), std::atan2(im, re) * unit.perRadian};
}

namespace {

double AxisValue(const AxisSettings& axis, double fraction) {
  if (!axis.logScale) return axis.minimum + (axis.maximum - axis.minimum) * fraction;
  // On a log axis the fraction is an exponent: from 1 to 1000 a fraction of 0.5 gives 10^1.5,
  // about 31.6.
  return axis.logMinimum * std::pow(10.0, std::log10(axis.logMaximum / axis.logMinimum) * fraction);
}

double AxisFraction(const AxisSettings& axis, double value) {
  if (!axis.logScale) {
    const double span = axis.maximum - axis.minimum;
    return span != 0.0 ? (value - axis.minimum) / span : 0.0;
  }
  const double span = std::log10(axis.logMaximum / axis.logMinimum);
  // A value a log axis cannot show maps to minus infinity, which DataToPage passes on as a
  // non-finite page coordinate.
  if (!(value > 0.0)) return -std::numeric_limits<double>::infinity();
  return span != 0.0 ? std::log10(value / axis.logMinimum) / span : 0.0;
}

bool IsChart(const KGridData& settings) {
  return settings.graphType == kGraphPolar || settings.graphType == kGraphSmith;
}

}  // namespace

double ChartScale(const KGridData& settings) {
  if (settings.graphType == kGraphSmith) return SmithChartRadius(SmithChartSize(settings.smith));
  const double l = settings.polar.magnitudeAxis.maximum;
  return (l > 0.0 && std::isfinite(l)) ? l : 1.0;
}

KReadout ChartValues(const KGridData& settings, double a, double b, const KAngleUnit& unit) {
  double re = a;
  double im = b;
  if (settings.readoutSystem == kReadoutImpedance) {
    // Impedance is 50(1+Γ)/(1−Γ) for Γ = a + jb written out in parts, so Γ = 0 gives 50 + j0; the
    // denominator floor keeps Γ = 1 finite instead of dividing by zero.
    const double d = std::max((1.0 - a) * (1.0 - a) + b * b, 1e-100);
    re = 50.0 * (1.0 - a * a - b * b) / d;
    im = 50.0 * 2.0 * b / d;
  } else if (settings.readoutSystem == kReadoutAdmittance) {
    // Admittance is (1−Γ)/(1+Γ) times 0.02, the inverse of the same 50, with Γ = −1 floored the
    // same way.
    const double d = std::max((1.0 + a) * (1.0 + a) + b * b, 1e-100);
    re = 0.02 * (1.0 - a * a - b * b) / d;
    im = 0.0 - 0.02 * 2.0 * b / d;  // no "-0" on the real axis
  }
  if (settings.readoutFormat == kReadoutRealImag) return {re, im};
  KReadout polar = MagnitudeAngle(re, im, unit);
  if (settings.readoutFormat == kReadoutDbAngle)
    polar.first = 20.0 * std::log10(std::max(polar.first, 1e-100));
  return polar;
}

KReadout PageToData(const KGridData& settings, const TRect& box, double x, double y,
                    bool rightAxis) {
  const double width = box.right - box.left;
  const double height = box.bottom - box.top;
  if (IsChart(settings)) {
    // The chart circle spans the box width: in a box 200 wide from 0, x = 200 lies on the outer
    // circle and reads ChartScale. Page y grows downward, so it is subtracted from the centre.
    const double radius = width / 2.0;
    if (radius == 0.0) return {0.0, 0.0};
    const double scale = ChartScale(settings);
    return {scale * (x - (box.left + radius)) / radius,
            scale * ((box.top + height / 2.0) - y) / radius};
  }
  const double fx = width != 0.0 ? (x - box.left) / width : 0.0;
  const double fy = height != 0.0 ? (box.bottom - y) / height : 0.0;
  const AxisSettings& axis = rightAxis ? settings.rect.rightAxis : settings.rect.leftAxis;
  return {AxisValue(settings.rect.xAxis, fx), AxisValue(axis, fy)};
}

KReadout DataToPage(const KGridData& settings, const TRect& box, double u, double v,
                    bool rightAxis) {
  const double width = box.right - box.left;
  const double height = box.bottom - box.top;
  if (IsChart(settings)) {
    const double radius = width / 2.0;
    const double scale = ChartScale(settings);
    return {box.left + radius + u * radius / scale, box.top + height / 2.0 - v * radius / scale};
  }
  const AxisSettings& axis = rightAxis ? settings.rect.rightAxis : settings.rect.leftAxis;
  return {box.left + width * AxisFraction(settings.rect.xAxis, u),
          box.bottom - height * AxisFraction(axis, v)};
}

KReadout MouseReadout(const KGridData& settings, const TRect& box, TPoint p,
                      const KAngleUnit& unit) {
  const std::int32_t system = settings.readoutSystem;
  if (IsChart(settings)) {
    if (system != kReadoutReflection && system != kReadoutImpedance && system != kReadoutAdmittance)
      return {static_cast<double>(p.x), static_cast<double>(p.y)};
    const KReadout ab = PageToData(settings, box, p.x, p.y, false);
    return ChartValues(settings, ab.first, ab.second, unit);
  }
  // A rectangular graph reads the right axis only when the readout system selects it.
  return PageToData(settings, box, p.x, p.y, system == kReadoutRightAxis);
}

}  // namespace quill
