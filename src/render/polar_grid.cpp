/*
 * Draws a polar chart of complex trace values inside magnitude rings and angle spokes.
 * ComputeLimits scans the shown traces and writes the automatic magnitude maximum and the ring and
 * spoke counts into the settings. SetupChartFrame fits a square window around the outer circle
 * into the plot rectangle. DrawGrid queues its captions and places them together at the end.
 * DrawTrace plots the first value column as the real part and the second, if any, as the imaginary
 * part. Here DataScale is the magnitude maximum from the settings, and frame, grid and traces all
 * read it, so all three follow it.
 */
#include "render/polar_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "graph/marker_search.h"
#include "measure/output_data.h"
#include "render/axis_scale.h"

namespace quill {

namespace {

std::string Format6(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  std::string s(buf);
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

// The captions in the corners of a chart make way for the chart's values by moving
// further into their corner (up in the top corners, down in the bottom ones).
KLabelMoves CornerMoves(double upwards, double height) {
  KLabelMoves moves;
  moves.slide = {0.0, upwards};
  moves.slideLimit = 2.0 * height;
  return moves;
}

}  // namespace

void RadialLabel(KDrawLayer& layer, double angleDeg, double radius, const std::string& text,
                 const KFontDescription& font, double height, KColour colour, bool inside,
                 double slide) {
  constexpr double kRad = std::numbers::pi / 180.0;
  const double c = std::cos(angleDeg * kRad);
  const double sn = std::sin(angleDeg * kRad);
  // The text's box touches the point on the side away from (inside) or towards
  // (outside) the centre; within 22.5 degrees of an axis it is centred on it.
  const double outwards = inside ? -1.0 : 1.0;
  constexpr double kAxis = 0.38;  // sin 22.5 degrees
  KHAlign horizontal = KHAlign::Centre;
  // Example: at 0 degrees and inside, outwards * c is -1, so the text is right-aligned and extends
  // towards the centre; near 90 degrees c is about 0 and the text is centred.
  if (outwards * c > kAxis) horizontal = KHAlign::Left;
  if (outwards * c < -kAxis) horizontal = KHAlign::Right;
  KPointF at{radius * c, radius * sn};
  KVAlign vertical = KVAlign::Top;
  // Bottom alignment puts the text above the point and Top puts it below; at 90 degrees inside,
  // outwards * sn is -1, so the number hangs below the point, into the circle.
  if (outwards * sn > kAxis) {
    vertical = KVAlign::Bottom;
  } else if (outwards * sn >= -kAxis) {
    at.y += 0.5 * height;  // centred on the point: the cell's top half a height above
  }
  // Where it would touch another it moves along its ray, away from the circle.
  KLabelMoves moves;
  moves.slide = {outwards * c, outwards * sn};
  moves.slideLimit = slide;
  layer.Label(at, text, font, height, colour, {horizontal, vertical}, 0.0, kNumberPriority, moves);
}

// Walks each trace of every visible measurement and skips absent ones. A point's magnitude is the
// size of its reflection value, or the hypotenuse of its first two value columns with the second
// taken as 0 when missing. Non-finite magnitudes and frequencies are ignored.
TPolarGrid::Scan TPolarGrid::ScanData(bool reflection) {
  KGridData& s = document_.Settings();
  Scan scan;
  double largest = 0.0;
  double fmin = 0.0;
  double fmax = 0.0;
  bool seen = false;
  std::int32_t points = 0;
  for (std::int32_t m = 1; m <= document_.MeasurementCount(); ++m) {
    if (document_.IsMeasurementHidden(m)) continue;
    for (std::int32_t t = 1; t <= document_.TraceCount(m); ++t) {
      const TOutputData* d = document_.Trace(m, t);
      if (d == nullptr) continue;
      points = std::max(points, d->PointCount());
      const bool two = d->ValueColumnCount() >= 2;
      for (std::int32_t k = 1; k <= d->PointCount(); ++k) {
        double mag = 0.0;
        if (reflection) {
          mag = std::abs(d->ReflectionAt(k).ToStd());
        } else {
          mag = std::hypot(d->Value(k, 1), two ? d->Value(k, 2) : 0.0);
        }
        if (std::isfinite(mag)) largest = std::max(largest, mag);
        const double f = d->X(k);
        if (!std::isfinite(f)) continue;
        if (!seen) {
          fmin = fmax = f;
          seen = true;
        } else {
          fmin = std::min(fmin, f);
          fmax = std::max(fmax, f);
        }
      }
    }
  }
  // With no positive finite magnitude the Scan keeps 1.0, and with no finite frequency it keeps
  // the 1 to 10 sweep; hasData follows the frequencies only.
  if (largest > 0.0) scan.magnitude = largest;
  if (seen) {
    scan.sweepMinimum = fmin;
    scan.sweepMaximum = fmax;
  }
  scan.hasData = seen;
  // Example: a longest trace of 201 points puts a symbol on every 20th point; 19 or fewer points
  // put one on every point.
  if (s.autoSymbolInterval) s.symbolInterval = points > 19 ? points / 10 : 1;
  return scan;
}

void TPolarGrid::ComputeLimits() {
  KGridData& s = document_.Settings();
  PolarGridSettings& p = s.polar;
  if (!(p.magnitudeAxis.autoLimits || p.magnitudeAxis.autoDivisions || p.angleAxis.autoDivisions)) {
    return;
  }
  dirty_ = true;
  const Scan scan = ScanData(false);
  if (p.magnitudeAxis.autoLimits) {
    p.magnitudeAxis.maximum = NiceScale(0.0, scan.magnitude, 5, false, false).high;
  }
  const double l = p.magnitudeAxis.maximum;
  if (p.magnitudeAxis.autoDivisions) p.magnitudeAxis.step = MagnitudeDivisions(l);
  // The automatic angle step is a spoke count: DrawGrid divides 360 by it, giving 24 spokes 15
  // degrees apart.
  if (p.angleAxis.autoDivisions) p.angleAxis.step = 24.0;
  sweepMinimum_ = scan.sweepMinimum;
  sweepMaximum_ = scan.sweepMaximum;
  hasData_ = scan.hasData;
}

double MagnitudeDivisions(double limit) {
  // A step of the 1-2-5 series (else 2.5) that divides the limit into 4 to 10 rings,
  // the largest such: two or three rings leave too little to read a magnitude from.
  if (limit > 0.0 && std::isfinite(limit)) {
    // Steps are tried from the limit's decade down two decades, each with the mantissas 5, 2, 1
    // and then 2.5, and the first exact fit wins. Example: a limit of 30 has decade 10, and 50,
    // 20, 10 and 25 give 0.6, 1.5, 3 and 1.2 rings; a step of 5 then gives 6.
    const double decade = std::pow(10.0, std::floor(std::log10(limit)));
    for (const double scale : {decade, decade / 10.0, decade / 100.0}) {
      for (const double mantissa : {5.0, 2.0, 1.0, 2.5}) {
        const double n = limit / (mantissa * scale);
        const double whole = std::round(n);
        if (std::fabs(n - whole) < 1e-9 * whole && whole >= 4.0 && whole <= 10.0) return whole;
      }
    }
  }
  // Limits that are not positive and finite, or that no such step divides, fall back on
  // LinearStep; when that step is half the limit or more, 10 rings are used.
  const double step = LinearStep(0.0, limit);
  return step < 0.5 * limit ? std::trunc(limit / step) : 10.0;
}

double TPolarGrid::DataScale() {
  const double l = document_.Settings().polar.magnitudeAxis.maximum;
  return (l > 0.0 && std::isfinite(l)) ? l : 1.0;
}

double TPolarGrid::TitleHeight(double r) {
  return std::max(0.0, document_.Settings().titleFont.height * 0.003 * r);
}

void TPolarGrid::SetupChartFrame(double r, double margin) {
  const KGridData& s = document_.Settings();
  const double half = 1.05 * r + std::max(0.0, margin);
  double top = half;
  if (s.defaultTitle || !s.title.empty()) top += 1.25 * TitleHeight(r);
  window_ = {-half, -half, half, top};  // left, bottom, right, top (y up)
  const KRectF p = plotRect_.Normalised();
  const double ww = window_.Width();
  const double wh = window_.Height();
  // The smaller ratio gives both axes one scale, so circles stay round and the whole window fits.
  // Example: an 800 by 600 plot and a 2.1-unit window give about 285.7 pixels per unit.
  const double scale = std::min(p.Width() / ww, p.Height() / wh);
  const KPointF pc = p.Centre();
  const KPointF wc = window_.Centre();
  Layer().SetWorld(scale, pc.x - wc.x * scale, scale, pc.y - wc.y * scale);
  const KRectF pixels = Layer().ToDevice(window_);
  Layer().SetDeviceClip(pixels);
  // The box the read-out and the hit test go by is the square around the outer circle,
  // not the window with its margin and title.
  document_.SetPlotBox(Layer().ToDevice(KRectF{-r, -r, r, r}));
}

void TPolarGrid::SetupFrame() {
  SetupChartFrame(DataScale());
}

void TPolarGrid::DrawChartTitle(double r) {
  const KGridData& s = document_.Settings();
  const std::string title = TitleText();
  if (title.empty()) return;
  const double h = TitleHeight(r);
  const double half = -window_.left;
  // With no margin, half - 0.05 r is r, so the title's base sits a quarter title height above the
  // circle, within the 1.25 heights SetupChartFrame added.
  Layer().Label({0.0, half - 0.05 * r + 0.25 * h}, title, s.titleFont, h,
                GridColour(s.titleFontColour), {KHAlign::Centre, KVAlign::Bottom}, 0.0,
                kTitlePriority);
}

void TPolarGrid::DrawSweepInfo(double r) {
  const KGridData& s = document_.Settings();
  // An empty chart has no sweep to tell of.
  if (!s.showUnits || !hasData_) return;
  const double t = std::max(0.0, s.labelFont.height * 0.003 * r);
  const double factor = document_.FrequencyUnitScale() > 0 ? document_.FrequencyUnitScale() : 1;
  const std::string unit = document_.FrequencyUnitName();
  auto freq = [&](double hz) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.6g  %s", hz / factor, unit.c_str());
    return std::string(buf);
  };
  const KColour c = GridColour(s.labelFontColour);
  const KTextAlign align{KHAlign::Right, KVAlign::Bottom};
  KDrawLayer& layer = Layer();
  const KLabelMoves up = CornerMoves(1.0, t);
  const KLabelMoves down = CornerMoves(-1.0, t);
  // Both pairs are right-aligned at x = r, the corners of the square around the circle. At the top
  // the caption stands above its value; at the bottom the value is on the edge and its caption 1.5
  // heights above it.
  layer.Label({r, r - t}, "Swp Max", s.labelFont, t, c, align, 0.0, kCaptionPriority, up);
  layer.Label({r, r - 2.5 * t}, freq(sweepMaximum_), s.labelFont, t, c, align, 0.0,
              kCaptionPriority, up);
  layer.Label({r, -r + 1.5 * t}, "Swp Min", s.labelFont, t, c, align, 0.0, kCaptionPriority, down);
  layer.Label({r, -r}, freq(sweepMinimum_), s.labelFont, t, c, align, 0.0, kCaptionPriority, down);
}

void TPolarGrid::DrawGrid() {
  KGridData& s = document_.Settings();
  const PolarGridSettings& p = s.polar;
  KDrawLayer& layer = Layer();
  constexpr double kRad = std::numbers::pi / 180.0;
  const double l = DataScale();
  // Scanned anew on every draw, so the sweep captions follow the data even when ComputeLimits
  // returned early.
  const Scan scan = ScanData(false);
  sweepMinimum_ = scan.sweepMinimum;
  sweepMaximum_ = scan.sweepMaximum;
  hasData_ = scan.hasData;
  // Steps are truncated to whole counts, and a step below 1 falls back on 24 spokes or 5 rings.
  // The counts are capped at 3600 and 1000.
  const double angleDivs = p.angleAxis.step >= 1.0 ? std::trunc(p.angleAxis.step) : 24.0;
  const double magDivs = p.magnitudeAxis.step >= 1.0 ? std::trunc(p.magnitudeAxis.step) : 5.0;
  const double a = 360.0 / std::min(angleDivs, 3600.0);
  const double m = l / std::min(magDivs, 1000.0);
  const KColour divColour = GridColour(p.divisionColour);

  if (p.magnitudeAxis.showDivisions) {
    layer.SelectPen(divColour, 0, GridPenStyle(p.divisionStyle1));
    // Rings run from m to just short of l, so a sum landing a rounding error below l draws no ring
    // on the outer circle, which the border draws. Example: l of 1 with 5 divisions gives rings at
    // 0.2, 0.4, 0.6 and 0.8.
    for (double r = m; r < l - 1e-9 * l; r += m) {
      layer.MoveTo({r, 0.0});
      layer.DrawArc({0.0, 0.0}, 360.0, 5.0, p.divisionStyle1);
    }
  }
  // With more than 16 spokes and rings finer than a quarter of l, spokes start at the first ring
  // and a small cross marks the centre. Example: 24 spokes and 5 rings give r0 = 0.2 l.
  const double r0 = (angleDivs <= 16 || m > 0.25 * l) ? 0.0 : m;
  if (p.angleAxis.showDivisions) {
    layer.SelectPen(divColour, 0, GridPenStyle(p.divisionStyle2));
    for (double th = 0.0; th < 360.0 - 1e-9; th += a) {
      const double c = std::cos(th * kRad);
      const double sn = std::sin(th * kRad);
      layer.MoveTo({r0 * c, r0 * sn});
      layer.LineTo({l * c, l * sn});
    }
  }
  if (p.angleAxis.showValues) {
    // Upright numbers just inside the circle at their angles, each pulled inwards from
    // the point where its ray meets the circle.
    const double h = std::max(0.0, s.numberFont.height * 0.003 * l);
    const KColour c = GridColour(s.numberFontColour);
    for (double th = 0.0; th < 360.0 - 1e-9; th += a) {
      // Angles past 180 are named as negative: 270 reads -90 and 180 stays 180.
      const double v = th > 180.0 ? th - 360.0 : th;
      RadialLabel(layer, th, 0.98 * l, Format6(v), s.numberFont, h, c, true, h);
    }
  }
  DrawChartTitle(l);
  DrawSweepInfo(l);
  if (p.magnitudeAxis.showValues) {
    const double t = std::max(0.0, s.labelFont.height * 0.003 * l);
    const KColour c = GridColour(s.labelFontColour);
    const KTextAlign align{KHAlign::Left, KVAlign::Bottom};
    const KLabelMoves up = CornerMoves(1.0, t);
    const KLabelMoves down = CornerMoves(-1.0, t);
    layer.Label({-l, l - t}, "Mag Max", s.labelFont, t, c, align, 0.0, kCaptionPriority, up);
    layer.Label({-l, l - 2.5 * t}, Format6(l), s.labelFont, t, c, align, 0.0, kCaptionPriority, up);
    layer.Label({-l, -l + 1.5 * t}, Format6(m), s.labelFont, t, c, align, 0.0, kCaptionPriority,
                down);
    layer.Label({-l, -l}, "Per Div", s.labelFont, t, c, align, 0.0, kCaptionPriority, down);
  }
  const double bw = WeightValue(s.borderWeight) * 0.167 * l * layer.PixelsPerWorldY();
  layer.SelectPen(GridColour(p.borderColour), std::trunc(bw), KPenStyle::Solid);
  layer.MoveTo({l, 0.0});
  // The outer circle is drawn after rings and spokes, so it lies over them.
  layer.DrawArc({0.0, 0.0}, 360.0, 5.0, 0);
  if (r0 != 0.0) {
    layer.MoveTo({-0.02 * l, 0.0});
    layer.LineTo({0.02 * l, 0.0});
    layer.MoveTo({0.0, -0.02 * l});
    layer.LineTo({0.0, 0.02 * l});
  }
  layer.PlaceLabels();
}

double TPolarGrid::PrepareDataArea() {
  return DataScale();
}

void TPolarGrid::DrawData(int mode) {
  // Mode 1 skips PreDraw and the markers and draws the traces alone.
  if (mode != 1) document_.PreDraw();
  PrepareDataArea();
  DrawAllMeasurements(mode, 0);
  if (mode == 1) return;
  const KMarkerPlace place = [this](const TOutputData& trace, double f) -> std::optional<KPointF> {
    return MarkerPoint(trace, f);
  };
  const double r = DataScale();
  DrawMarkers(0, place, 0.05 * r,
              std::max(0.0, document_.Settings().numberFont.height * 0.003 * r));
}

std::optional<KPointF> TPolarGrid::MarkerPoint(const TOutputData& trace, double f) const {
  const bool two = trace.ValueColumnCount() >= 2;
  // With one value column that column is passed twice and the imaginary part dropped, so the
  // marker lies on the real axis.
  const auto z = ComplexValueAt(trace.XColumn(), trace.ValueColumn(1),
                                two ? trace.ValueColumn(2) : trace.ValueColumn(1), f);
  if (!z) return std::nullopt;
  return KPointF{z->real(), two ? z->imag() : 0.0};
}

void TPolarGrid::PlotChartTrace(std::int32_t n, const KTraceFormat& format, double r) {
  const KGridData& s = document_.Settings();
  const double w = WeightValue(format.weight);
  const auto count = static_cast<std::size_t>(n);
  const int width =
      Layer().PlotTrace(std::span<const double>(xBuffer_.data(), count),
                        std::span<const double>(yBuffer_.data(), count), GridColour(format.colour),
                        w * 0.167 * r, format.lineStyle, format.symbol, s.symbolSize * r * 0.0095,
                        s.symbolInterval, false, s.frequencyArrows);
  document_.SetWeightWidth(format.weight + 1, width);
}

void TPolarGrid::DrawTrace(const TOutputData& trace, const KTraceFormat& format) {
  const std::int32_t n = trace.PointCount();
  if (n <= 0) return;
  ReserveBuffers(n);
  const bool two = trace.ValueColumnCount() >= 2;
  for (std::int32_t k = 1; k <= n; ++k) {
    // World units are the complex plane, so the real part goes straight into x and the imaginary
    // part, or 0, into y; the buffers must hold n points first.
    xBuffer_[static_cast<std::size_t>(k - 1)] = trace.Value(k, 1);
    yBuffer_[static_cast<std::size_t>(k - 1)] = two ? trace.Value(k, 2) : 0.0;
  }
  PlotChartTrace(n, format, DataScale());
}

}  // namespace quill
