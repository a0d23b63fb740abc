/*
 * Lays out and draws a rectangular chart of frequency against value with a left and a right Y
 * axis. ComputeLimits scans the shown traces once to set automatic limits and steps, decide which
 * Y axes are in use and record each axis's number width in characters. SetupFrame turns those
 * widths, the font heights and the titles into the data box box_ and its mappings. DrawGrid draws
 * each axis as division lines, tick marks, numbers and title, then the chart title and frame, and
 * places all queued labels together. DrawData clips to the box and draws left-axis, then
 * right-axis measurements, each under its own Y mapping.
 */
#include "render/rect_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graph/marker_search.h"
#include "measure/output_data.h"
#include "render/axis_scale.h"

namespace quill {

namespace {

// A running range of finite values; with none seen it keeps 1 to 10, and seen tells the caller
// whether the data supplied it.
struct Range {
  double lo = 1.0;
  double hi = 10.0;
  bool seen = false;
  void Add(double v) {
    if (!std::isfinite(v)) return;
    if (!seen) {
      lo = hi = v;
      seen = true;
    } else {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
};

// Limits and divisions of a Y axis from its data range.
void ScaleY(AxisSettings& axis, const Range& r) {
  if (axis.autoLimits && axis.autoDivisions) {
    const KLogScale ls = LogScale(r.lo, r.hi, 5, false);
    axis.logMinimum = std::pow(10.0, ls.low);
    axis.logMaximum = std::pow(10.0, ls.high);
    // Both the log and the linear limits are refreshed, whichever one the axis shows, so switching
    // scales finds values ready. Decades per division are kept within -6 to 6.
    axis.divisions = std::clamp(ls.decadesPerDivision, -6, 6);
    const KNiceScale ns = NiceScale(r.lo, r.hi, 5, false, false);
    axis.minimum = ns.low;
    axis.maximum = ns.high;
    axis.step = ns.Step();
  } else if (axis.autoLimits) {
    LogLimits(r.lo, r.hi, axis.logMinimum, axis.logMaximum);
    const KNiceScale ns = NiceScale(r.lo, r.hi, 5, false, false);
    axis.minimum = ns.low;
    axis.maximum = ns.high;
  } else if (axis.autoDivisions) {
    // Divisions only: steps are fitted to the limits already in the settings.
    axis.divisions = LogDivisions(axis.logMinimum, axis.logMaximum);
    axis.step = LinearStep(axis.minimum, axis.maximum);
  }
}

std::int32_t AxisLabelWidth(const AxisSettings& axis) {
  if (axis.logScale) {
    // A log axis needs positive limits to be labelled; otherwise it reserves no width.
    if (!(axis.logMinimum > 0.0) || !(axis.logMaximum > 0.0)) return 0;
    return LabelWidth(std::log10(axis.logMinimum), std::log10(axis.logMaximum), 1.0, true);
  }
  return LabelWidth(axis.minimum, axis.maximum, axis.step, false);
}

// How far below the tick marks the X numbers start, and the height of a text cell, in
// number heights.
constexpr double kXNumberDrop = 0.45;
constexpr double kCellHeight = 1.2;

// Whether a tick of a linear axis is a multiple of the step (not a limit added at an
// axis's end).
bool OnStep(double value, double step) {
  const double n = value / step;
  // Example: step 0.5 and value 1.5 give 3, on the step, while 1.7 gives 3.4, an end limit. A zero
  // step makes n non-finite, so the tick counts as an end.
  return std::isfinite(n) && std::fabs(n - std::round(n)) < 1e-6;
}

// Offsets within a decade, in log units, of the minor lines drawn on a one-decade-per-division log
// axis.
constexpr double kMinorDecades[] = {0.301, 0.4771, 0.6021, 0.699, 0.7782, 0.8451, 0.9031, 0.9542};

}  // namespace

void TRectGrid::ComputeLimits() {
  KGridData& s = document_.Settings();
  TRectGridSettings& r = s.rect;
  if (!(r.xAxis.autoLimits || r.xAxis.autoDivisions || r.leftAxis.autoLimits ||
        r.leftAxis.autoDivisions || r.rightAxis.autoLimits || r.rightAxis.autoDivisions)) {
    return;
  }
  // Widths are cleared first, so an axis no longer shown or in use reserves no room.
  xLabelWidth_ = leftLabelWidth_ = rightLabelWidth_ = 0;
  dirty_ = true;

  Range x;
  Range left;
  Range right;
  std::int32_t largest = 0;
  for (std::int32_t m = 1; m <= document_.MeasurementCount(); ++m) {
    if (document_.IsMeasurementHidden(m)) continue;
    const bool onLeft = document_.IsOnLeftAxis(m);
    for (std::int32_t t = 1; t <= document_.TraceCount(m); ++t) {
      const TOutputData* d = document_.Trace(m, t);
      if (d == nullptr) continue;
      largest = std::max(largest, d->PointCount());
      for (std::int32_t k = 1; k <= d->PointCount(); ++k) {
        // Only the first value column goes into a Y range, chosen by the measurement's axis.
        x.Add(d->X(k));
        (onLeft ? left : right).Add(d->Value(k, 1));
      }
    }
  }
  // X limits are kept in display units: the range is divided by a positive unit scale here, and
  // MappingOf multiplies by it again, so hertz data map onto them.
  const double factor = document_.FrequencyUnitScale();
  if (x.seen && factor > 0.0) {
    x.lo /= factor;
    x.hi /= factor;
  }
  // With no Y data at all the left axis is used alone, so an empty chart still has one. Otherwise
  // each axis is in use exactly when it got data, and the read-out goes by the left axis when it
  // has any.
  if (!left.seen && !right.seen) {
    r.leftInUse = true;
    r.rightInUse = false;
    s.readoutSystem = kReadoutLeftAxis;
  } else {
    r.leftInUse = left.seen;
    r.rightInUse = right.seen;
    s.readoutSystem = left.seen ? kReadoutLeftAxis : kReadoutRightAxis;
  }

  AxisSettings& xa = r.xAxis;
  if (xa.autoLimits) {
    LogLimits(x.lo, x.hi, xa.logMinimum, xa.logMaximum);
    // A span below 1e-5 of the largest magnitude is widened to 1e-4 of it. Example: a single point
    // at 1000 gives 999.95 to 1000.05; all zeros take m as 10 and give -0.0005 to 0.0005.
    double m = std::max(std::fabs(x.lo), std::fabs(x.hi));
    if (m == 0.0) m = 10.0;
    if ((x.hi - x.lo) / m < 1e-5) {
      x.lo -= 5e-5 * m;
      x.hi += 5e-5 * m;
    }
    // Linear X limits are the data range itself, not rounded to a step as the Y limits are.
    xa.minimum = x.lo;
    xa.maximum = x.hi;
  }
  if (xa.autoDivisions) {
    xa.divisions = LogDivisions(xa.logMinimum, xa.logMaximum);
    xa.step = LinearStep(xa.minimum, xa.maximum);
  }
  ScaleY(r.leftAxis, left);
  ScaleY(r.rightAxis, right);

  // Widths are counted only for axes whose numbers will show; SetupFrame multiplies them by the
  // width of a digit.
  if (xa.showValues) xLabelWidth_ = AxisLabelWidth(xa);
  if (r.leftAxis.showValues && r.leftInUse) leftLabelWidth_ = AxisLabelWidth(r.leftAxis);
  if (r.rightAxis.showValues && r.rightInUse) rightLabelWidth_ = AxisLabelWidth(r.rightAxis);

  // Same rule as the polar chart: a longest trace of 201 points gives a symbol on every 20th
  // point.
  if (s.autoSymbolInterval) s.symbolInterval = largest > 19 ? largest / 10 : 1;
}

std::string TRectGrid::XTitle() {
  const KGridData& s = document_.Settings();
  std::string title = s.rect.xTitle;
  const std::string unit = document_.FrequencyUnitName();
  // Example: a title of "Frequency" with unit MHz gives "Frequency (MHz)", and an empty title
  // gives "(MHz)".
  if (s.showUnits && !unit.empty()) title += (title.empty() ? "(" : " (") + unit + ")";
  return title;
}

// A Y axis names the unit its measurements share (group delay in ns) when units are
// shown; axes of unitless or mixed measurements keep the title as typed.
std::string TRectGrid::YTitle(bool left) {
  const KGridData& s = document_.Settings();
  std::string title = left ? s.rect.leftTitle : s.rect.rightTitle;
  if (!s.showUnits) return title;
  std::string unit;
  for (std::int32_t m = 1; m <= document_.MeasurementCount(); ++m) {
    if (document_.IsMeasurementHidden(m) || document_.IsOnLeftAxis(m) != left) continue;
    const std::string name = document_.ValueUnitName(m);
    // An unnamed unit, or a second one, ends the search with the plain title; a side with no
    // visible measurements has no unit and keeps it too.
    if (name.empty() || (!unit.empty() && name != unit)) return title;
    unit = name;
  }
  if (!unit.empty()) title += (title.empty() ? "(" : " (") + unit + ")";
  return title;
}

void TRectGrid::SetupFrame() {
  const KGridData& s = document_.Settings();
  const TRectGridSettings& r = s.rect;
  KDrawLayer& layer = Layer();
  // The world here is the device itself, so box_ and all the sizes below are in device units.
  layer.SetWorld(1.0, 0.0, 1.0, 0.0);

  const double d = PlotSize();
  // Text heights and the tick length scale with the plot size, 0.0014 of it per font unit.
  // Example: a size of 1000 and a font height of 10 give 14; negative heights count by their size.
  titleHeight_ = std::fabs(s.titleFont.height) * 0.0014 * d;
  labelHeight_ = std::fabs(s.labelFont.height) * 0.0014 * d;
  numberHeight_ = std::fabs(s.numberFont.height) * 0.0014 * d;
  tick_ = 0.012 * d;
  charWidth_ = layer.TextExtent("0", s.numberFont, numberHeight_).cx;

  axisFlags_ = kAxisFlagsAlways;
  // The flags mark which titles are absent, so no room is reserved for them here and DrawAxisTitle
  // and DrawGrid draw nothing for them.
  if (r.xTitle.empty() && !s.showUnits) axisFlags_ |= kNoXTitle;
  if (YTitle(true).empty()) axisFlags_ |= kNoLeftTitle;
  if (YTitle(false).empty()) axisFlags_ |= kNoRightTitle;
  const std::string title = TitleText();
  if (title.empty()) axisFlags_ |= kNoGraphTitle;

  const KRectF p = plotRect_.Normalised();  // top is the lowest y here
  const double w = p.Width();
  const double h = p.Height();
  // An unused Y axis leaves a 2% inset on its side instead of room for numbers and title.
  double left = p.left + (r.leftInUse ? 0.0 : 0.02 * w);
  double right = r.rightInUse ? p.right : p.left + 0.98 * w;
  double top = p.top + 0.98 * h;
  double bottom = p.top;

  const double gap = 0.5 * numberHeight_;
  if (r.leftInUse) {
    // An axis in use reserves, outwards from the box, the tick gap and half a number height, its
    // widest number and 1.5 label heights for its title.
    left += 1.2 * tick_ + gap;
    if (r.leftAxis.showValues) left += leftLabelWidth_ * charWidth_;
    if (!(axisFlags_ & kNoLeftTitle)) left += 1.5 * labelHeight_;
  }
  if (r.rightInUse) {
    right -= 1.2 * tick_ + gap;
    if (r.rightAxis.showValues) right -= rightLabelWidth_ * charWidth_;
    if (!(axisFlags_ & kNoRightTitle)) right -= 1.5 * labelHeight_;
  } else if (r.xAxis.showValues) {
    // With no right axis, the last X number, centred on the box's right end, needs half its width,
    // and the 2% inset already counts towards it. Example: 6 digits of 8 in a 1000-wide plot pull
    // the box in by 24 - 20 = 4.
    right -= std::max(0.0, 0.5 * xLabelWidth_ * charWidth_ - 0.02 * w);
  }
  bottom += 1.2 * tick_ + gap;
  // The X numbers take 1.95 number heights, their drop included.
  if (r.xAxis.showValues) bottom += (1.5 + kXNumberDrop) * numberHeight_;
  if (!(axisFlags_ & kNoXTitle)) bottom += 1.5 * labelHeight_;
  // Without a chart title, 0.6 number heights are kept at the high-y side for the top Y number;
  // with one, TitleLift plus 1.1 title heights.
  top -= (axisFlags_ & kNoGraphTitle) ? 0.6 * numberHeight_ : TitleLift() + 1.1 * titleHeight_;

  // When the margins leave no room, a box a tenth of the plot each way is centred in it, so
  // drawing still has a place.
  if (!(right > left) || !(top > bottom)) {
    left = p.left + 0.45 * w;
    right = left + 0.1 * w;
    bottom = p.top + 0.45 * h;
    top = bottom + 0.1 * h;
  }
  // box_ is filled so that box_.top holds the lowest y and box_.bottom the highest, which TicksOf
  // and the drawing below rely on.
  box_ = {left, bottom, right, top};

  const double factor = document_.FrequencyUnitScale() > 0 ? document_.FrequencyUnitScale() : 1;
  // Only the left Y mapping is set here; DrawData switches to the right one for right-axis
  // measurements.
  layer.SetXMapping(MappingOf(r.xAxis, factor, left, right));
  layer.SetYMapping(MappingOf(r.leftAxis, 1.0, bottom, top));
}

double TRectGrid::TitleLift() const {
  // Clear of the number at the top of a Y axis, which stands half above the box.
  const TRectGridSettings& r = document_.Settings().rect;
  const bool yNumbers =
      (r.leftInUse && r.leftAxis.showValues) || (r.rightInUse && r.rightAxis.showValues);
  // Example: a title height of 20 and a number height of 14 give max(8, 10.5) = 10.5 when Y
  // numbers show, and 8 otherwise.
  return yNumbers ? std::max(0.4 * titleHeight_, 0.75 * numberHeight_) : 0.4 * titleHeight_;
}

double TRectGrid::WeightWidth(std::int32_t weight) const {
  // Weights become world widths through pageScale_; callers multiply by pixels per world unit and
  // truncate the result to a pen width.
  return WeightValue(weight) * 200.0 / pageScale_;
}

KAxisMapping TRectGrid::MappingOf(const AxisSettings& axis, double factor, double lo,
                                  double hi) const {
  KAxisMapping m;
  m.log = axis.logScale;
  // Limits come from the set the axis shows and are multiplied by factor, so values in hertz map
  // onto limits kept in display units.
  m.minimum = (axis.logScale ? axis.logMinimum : axis.minimum) * factor;
  m.maximum = (axis.logScale ? axis.logMaximum : axis.maximum) * factor;
  m.boxLow = lo;
  m.boxHigh = hi;
  return m;
}

bool TRectGrid::AxisTicks::Inside(double v) const {
  const double a = std::min(lo, hi);
  const double b = std::max(lo, hi);
  // Strictly inside by a millionth of the span, for either order of lo and hi, so lines on the
  // box's edges are left to the frame.
  return v > a + 1e-6 * (b - a) && v < b - 1e-6 * (b - a);
}

TRectGrid::AxisTicks TRectGrid::TicksOf(const AxisSettings& axis, Side side) const {
  AxisTicks t;
  const bool horizontal = side == Side::Bottom;
  t.lo = horizontal ? box_.left : box_.top;      // box_.top is the lowest y
  t.hi = horizontal ? box_.right : box_.bottom;  // and bottom the highest
  const KAxisMapping map = MappingOf(axis, 1.0, t.lo, t.hi);
  if (axis.logScale) {
    // Zero divisions count as one decade per division.
    const int k = axis.divisions == 0 ? 1 : axis.divisions;
    const auto exps = LogTickExponents(axis.logMinimum, axis.logMaximum, k);
    for (double e : exps)
      t.ticks.push_back({map.Map(std::pow(10.0, e)), FormatDecade(e), false});
    const double span = std::fabs(std::log10(axis.logMaximum / axis.logMinimum));
    // Minor lines appear only at one decade per division over at most ten decades. They start at
    // the lower limit's whole decade and run a decade past the span, so some fall outside the box,
    // and Inside drops them later.
    if (std::abs(k) == 1 && span <= 10.0) {
      const double e0 = std::floor(std::log10(std::min(axis.logMinimum, axis.logMaximum)));
      for (double e = e0; e <= e0 + span + 1; e += 1.0) {
        for (double f : kMinorDecades)
          t.minor.push_back(map.Map(std::pow(10.0, e + f)));
      }
    }
  } else {
    for (double v : LinearTicks(axis.minimum, axis.maximum, axis.step)) {
      // A linear tick off the step is a limit added at an end; it takes the end priority and may
      // move aside.
      t.ticks.push_back({map.Map(v), FormatAxisNumber(v, axis.step), !OnStep(v, axis.step)});
    }
  }
  return t;
}

void TRectGrid::DrawDivisionLines(const AxisTicks& t, Side side, std::int32_t divisionStyle) {
  const KGridData& s = document_.Settings();
  KDrawLayer& layer = Layer();
  // Across the whole box: upright for the X axis, level for a Y axis.
  auto line = [&](double v) {
    if (side == Side::Bottom) {
      layer.MoveTo({v, box_.top});
      layer.LineTo({v, box_.bottom});
    } else {
      layer.MoveTo({box_.left, v});
      layer.LineTo({box_.right, v});
    }
  };
  const double dw = WeightWidth(s.divisionWeight) * layer.PixelsPerWorldY();
  layer.SelectPen(GridColour(s.rect.divisionColour), std::trunc(dw), KPenStyle::Solid);
  // Major lines use the axis's division style plus one and minor lines style 3; style 1 is set
  // back at the end, so later strokes do not keep either.
  layer.SetLineStyle(divisionStyle + 1);
  for (const Tick& tick : t.ticks) {
    if (t.Inside(tick.pos)) line(tick.pos);
  }
  layer.SetLineStyle(3);
  for (double v : t.minor) {
    if (t.Inside(v)) line(v);
  }
  layer.SetLineStyle(1);
}

void TRectGrid::DrawTickMarks(const AxisTicks& t, Side side) {
  const KGridData& s = document_.Settings();
  KDrawLayer& layer = Layer();
  // The border's pen, which the numbers and the frame after them keep.
  const double bw = WeightWidth(s.borderWeight) * layer.PixelsPerWorldY();
  layer.SelectPen(GridColour(s.rect.borderColour), std::trunc(bw), KPenStyle::Solid);
  if (!s.rect.tickMarks) return;
  // Only major ticks get marks, each pointing one tick_ into the box from its side.
  for (const Tick& tick : t.ticks) {
    switch (side) {
      case Side::Bottom:
        layer.MoveTo({tick.pos, box_.top});
        layer.LineTo({tick.pos, box_.top + tick_});
        break;
      case Side::Left:
        layer.MoveTo({box_.left, tick.pos});
        layer.LineTo({box_.left + tick_, tick.pos});
        break;
      case Side::Right:
        layer.MoveTo({box_.right, tick.pos});
        layer.LineTo({box_.right - tick_, tick.pos});
        break;
    }
  }
}

double TRectGrid::DrawAxisNumbers(const AxisTicks& t, Side side) {
  // The steps' numbers first, then the limits added at the ends, which move aside for
  // them. The X numbers hang a little lower than the tick length alone would put them,
  // so that the lowest Y number and the first X number stay apart; the numbers at the
  // ends of the X axis keep inside its length where they can.
  const KGridData& s = document_.Settings();
  KDrawLayer& layer = Layer();
  const KColour numberColour = GridColour(s.numberFontColour);
  const double off = 1.2 * tick_;
  double widest = 0.0;
  for (const Tick& tick : t.ticks) {
    // The end of the axis the number is nearer: +1 the high end of the box (right,
    // top), -1 the low end.
    const double end = std::fabs(tick.pos - t.hi) < std::fabs(tick.pos - t.lo) ? 1.0 : -1.0;
    const int priority = tick.end ? kEndLabelPriority : kNumberPriority;
    KLabelMoves moves;
    switch (side) {
      case Side::Bottom: {
        // X numbers hang below the tick gap plus the extra drop and are top-aligned.
        const KPointF at{tick.pos, box_.top - off - kXNumberDrop * numberHeight_};
        const KHAlign inwards = end > 0 ? KHAlign::Right : KHAlign::Left;
        const KHAlign outwards = end > 0 ? KHAlign::Left : KHAlign::Right;
        KHAlign h = KHAlign::Centre;
        // A tick at or past an end of the axis is aligned towards the box's middle, so one at
        // box_.left reads rightwards from its point; a lone tick stays centred.
        if (t.ticks.size() > 1 && !t.Inside(tick.pos)) h = inwards;
        if (tick.end) {
          // Beside the number of the nearest step: hanging out past the axis's end,
          // else a row lower.
          moves.alternatives = {{at, {outwards, KVAlign::Top}},
                                {{at.x, at.y - kCellHeight * numberHeight_}, {h, KVAlign::Top}}};
        }
        layer.Label(at, tick.text, s.numberFont, numberHeight_, numberColour, {h, KVAlign::Top},
                    0.0, priority, moves);
        break;
      }
      case Side::Left:
      case Side::Right: {
        if (tick.end) {
          // An end number on a Y axis may slide up to a cell height either way, starting towards
          // its own end of the axis.
          moves.slide = {0.0, end};
          moves.slideLimit = kCellHeight * numberHeight_;
          moves.bothWays = true;
        }
        const bool left = side == Side::Left;
        // Putting the baseline 0.35 number heights below the tick sets the digits about level with
        // it.
        layer.Label({left ? box_.left - off : box_.right + off, tick.pos - 0.35 * numberHeight_},
                    tick.text, s.numberFont, numberHeight_, numberColour,
                    {left ? KHAlign::Right : KHAlign::Left, KVAlign::Baseline}, 0.0, priority,
                    moves);
        break;
      }
    }
    // widest covers every number the axis queued, so the Y title clears the widest one.
    widest = std::max(widest, layer.TextExtent(tick.text, s.numberFont, numberHeight_).cx);
  }
  return widest;
}

void TRectGrid::DrawAxisTitle(Side side, bool showValues, double widest) {
  const KGridData& s = document_.Settings();
  KDrawLayer& layer = Layer();
  const KColour labelColour = GridColour(s.labelFontColour);
  const double off = 1.2 * tick_;
  const double gap = 0.5 * numberHeight_;
  switch (side) {
    case Side::Bottom: {
      // The X title sits below the numbers' drop and cell height, plus a fifth of the gap.
      const double y = box_.top - off -
                       (showValues ? (kXNumberDrop + kCellHeight) * numberHeight_ : 0.0) -
                       0.2 * gap;
      if (!(axisFlags_ & kNoXTitle)) {
        layer.Label({(box_.left + box_.right) / 2, y}, XTitle(), s.labelFont, labelHeight_,
                    labelColour, {KHAlign::Centre, KVAlign::Top}, 0.0, kAxisTitlePriority);
      }
      break;
    }
    case Side::Left:
      if (!(axisFlags_ & kNoLeftTitle)) {
        // Y titles are turned 90 degrees and placed one gap beyond the widest number the axis
        // drew.
        layer.Label({box_.left - off - widest - gap, (box_.top + box_.bottom) / 2}, YTitle(true),
                    s.labelFont, labelHeight_, labelColour, {KHAlign::Centre, KVAlign::Bottom},
                    90.0, kAxisTitlePriority);
      }
      break;
    case Side::Right:
      if (!(axisFlags_ & kNoRightTitle)) {
        layer.Label({box_.right + off + widest + gap, (box_.top + box_.bottom) / 2}, YTitle(false),
                    s.labelFont, labelHeight_, labelColour, {KHAlign::Centre, KVAlign::Top}, 90.0,
                    kAxisTitlePriority);
      }
      break;
  }
}

void TRectGrid::DrawAxis(const AxisSettings& axis, Side side, std::int32_t divisionStyle) {
  // Lines come first, so tick marks, numbers and title are drawn over them.
  const AxisTicks ticks = TicksOf(axis, side);
  if (axis.showDivisions) DrawDivisionLines(ticks, side, divisionStyle);
  DrawTickMarks(ticks, side);
  const double widest = axis.showValues ? DrawAxisNumbers(ticks, side) : 0.0;
  DrawAxisTitle(side, axis.showValues, widest);
}

void TRectGrid::DrawGrid() {
  const KGridData& s = document_.Settings();
  const TRectGridSettings& r = s.rect;
  KDrawLayer& layer = Layer();

  // The X axis is always drawn; a Y axis only when ComputeLimits found it in use.
  DrawAxis(r.xAxis, Side::Bottom, r.xDivisionStyle);
  if (r.leftInUse) DrawAxis(r.leftAxis, Side::Left, r.leftDivisionStyle);
  if (r.rightInUse) DrawAxis(r.rightAxis, Side::Right, r.rightDivisionStyle);

  if (!(axisFlags_ & kNoGraphTitle)) {
    // Above the numbers at the top of the Y axes; higher still if a number stands in
    // its way.
    KLabelMoves up;
    up.slide = {0.0, 1.0};
    up.slideLimit = titleHeight_;
    layer.Label({(box_.left + box_.right) / 2, box_.bottom + TitleLift()}, TitleText(), s.titleFont,
                titleHeight_, GridColour(s.titleFontColour), {KHAlign::Centre, KVAlign::Bottom},
                0.0, kTitlePriority, up);
  }
  // The frame last, over the grid lines.
  const double bw = WeightWidth(s.borderWeight) * layer.PixelsPerWorldY();
  layer.SelectPen(GridColour(r.borderColour), std::trunc(bw), KPenStyle::Solid);
  layer.MoveTo({box_.left, box_.top});
  layer.LineTo({box_.right, box_.top});
  layer.LineTo({box_.right, box_.bottom});
  layer.LineTo({box_.left, box_.bottom});
  layer.LineTo({box_.left, box_.top});
  // All labels queued by the axes and the title are placed together, after the frame.
  layer.PlaceLabels();
}

double TRectGrid::PrepareDataArea() {
  // The previous clip is kept in savedClip_ for DrawData to restore after popping the device clip,
  // so the two calls must pair in this order.
  savedClip_ = Layer().SetClip(box_);
  const KRectF pixels = Layer().ToDevice(box_);
  Layer().PushDeviceClip(pixels);  // wide pens and symbols stay inside too
  document_.SetPlotBox(pixels);
  // This chart has no data scale, so 0 is returned.
  return 0.0;
}

void TRectGrid::DrawData(int mode) {
  KGridData& s = document_.Settings();
  if (mode != 1) document_.PreDraw();
  PrepareDataArea();
  const double factor = document_.FrequencyUnitScale() > 0 ? document_.FrequencyUnitScale() : 1;
  // The X mapping is rebuilt with the unit scale, since trace X values are in hertz while the
  // limits are in display units.
  Layer().SetXMapping(MappingOf(s.rect.xAxis, factor, box_.left, box_.right));
  // A marker reads the trace's drawn value between points; one outside the axes is not
  // drawn (the marker table still shows it).
  const KRectF box = box_.Normalised();
  const KMarkerPlace place = [&](const TOutputData& trace, double f) -> std::optional<KPointF> {
    const auto v = ValueAt({trace.XColumn(), trace.ValueColumn(1)}, f);
    if (!v) return std::nullopt;
    const KPointF p = Layer().MapData(f, *v);
    // A marker whose mapped point is not finite, or falls outside the normalised box, returns
    // nothing.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < box.left || p.x > box.right ||
        p.y < box.top || p.y > box.bottom)
      return std::nullopt;
    return p;
  };
  const double markerSize = 0.025 * PlotSize();
  if (s.rect.leftInUse) {
    // Each Y axis's mapping must be set before its measurements and markers are drawn; the right
    // axis's mapping replaces the left's.
    Layer().SetYMapping(MappingOf(s.rect.leftAxis, 1.0, box_.top, box_.bottom));
    DrawAllMeasurements(mode, 1);
    if (mode != 1) DrawMarkers(1, place, markerSize, numberHeight_);
  }
  if (s.rect.rightInUse) {
    Layer().SetYMapping(MappingOf(s.rect.rightAxis, 1.0, box_.top, box_.bottom));
    DrawAllMeasurements(mode, 2);
    if (mode != 1) DrawMarkers(2, place, markerSize, numberHeight_);
  }
  // Undoes PrepareDataArea: pops the device clip it pushed, then restores the saved world clip.
  Layer().PopDeviceClip();
  Layer().SetClip(savedClip_);
}

void TRectGrid::DrawTrace(const TOutputData& trace, const KTraceFormat& format) {
  const KGridData& s = document_.Settings();
  const std::int32_t n = trace.PointCount();
  // An empty trace draws nothing and leaves the recorded weight width unchanged.
  if (n <= 0) return;
  // The trace's own columns are drawn from: nothing is copied.
  const int width = Layer().PlotTrace(
      trace.XColumn(), trace.ValueColumn(1), GridColour(format.colour), WeightWidth(format.weight),
      format.lineStyle, format.symbol, PlotSize() * s.symbolSize * 0.0045, s.symbolInterval, true,
      false, EnvelopeOf(trace));
  // The pen width the layer reports is stored for the weight at index weight + 1, as on the polar
  // chart.
  document_.SetWeightWidth(format.weight + 1, width);
}

}  // namespace quill
