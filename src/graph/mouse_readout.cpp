#include "graph/mouse_readout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graph/graph_kind.h"

namespace quill {

KReadout MagnitudeAngle(double re, double im, const KAngleUnit& unit) {
  const double quarter = std::numbers::pi / 2.0;
  if (re == 0.0) return {std::fabs(im), (im < 0.0 ? -quarter : quarter) * unit.perRadian};
  return {std::hypot(re, im), std::atan2(im, re) * unit.perRadian};
}

namespace {

double AxisValue(const AxisSettings& axis, double fraction) {
  if (!axis.logScale) return axis.minimum + (axis.maximum - axis.minimum) * fraction;
  return axis.logMinimum * std::pow(10.0, std::log10(axis.logMaximum / axis.logMinimum) * fraction);
}

KReadout ChartReadout(const KGridData& settings, const TRect& box, TPoint p,
                      const KAngleUnit& unit) {
  const double cx = box.left + (box.right - box.left) * 0.5;
  const double cy = box.top + (box.bottom - box.top) * 0.5;
  const std::int32_t radius = (box.right - box.left) / 2;
  if (radius == 0) return {0.0, 0.0};
  const double scale =
      settings.graphType == kGraphPolar ? settings.polar.magnitudeAxis.maximum : 1.0;
  const double a = scale * (p.x - cx) / radius;
  const double b = scale * (cy - p.y) / radius;
  double re = a;
  double im = b;
  if (settings.readoutSystem == kReadoutImpedance) {
    const double d = std::max((1.0 - a) * (1.0 - a) + b * b, 1e-100);
    re = 50.0 * (1.0 - a * a - b * b) / d;
    im = 50.0 * 2.0 * b / d;
  } else if (settings.readoutSystem == kReadoutAdmittance) {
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

}  // namespace

KReadout MouseReadout(const KGridData& settings, const TRect& box, TPoint p,
                      const KAngleUnit& unit) {
  const std::int32_t system = settings.readoutSystem;
  if (settings.graphType == kGraphPolar || settings.graphType == kGraphSmith) {
    if (system == kReadoutReflection || system == kReadoutImpedance || system == kReadoutAdmittance)
      return ChartReadout(settings, box, p, unit);
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
  }
  const double width = box.right - box.left;
  const double height = box.bottom - box.top;
  const double fx = width != 0.0 ? (p.x - box.left) / width : 0.0;
  const double fy = height != 0.0 ? (box.bottom - p.y) / height : 0.0;
  const AxisSettings& y =
      system == kReadoutRightAxis ? settings.rect.rightAxis : settings.rect.leftAxis;
  return {AxisValue(settings.rect.xAxis, fx), AxisValue(y, fy)};
}

}  // namespace quill
