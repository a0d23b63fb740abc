/*
 * Draws the Smith chart and plots reflection data on it. The contour tables are chosen by chart
 * size and density: size 0 has tables of its own, while the other sizes share one table per
 * density. Resistance circles and reactance arcs are drawn from those tables, mirrored in x for
 * the admittance grid, then labelled. ComputeLimits writes the automatic size into
 * chartAxis.maximum and the density into chartAxis.step, and Size and Density read those settings
 * back, so ComputeLimits must run before SetupFrame and DrawGrid for automatic values to apply.
 * DrawGrid draws the outer circle, the title and the sweep info last.
 */
#include "render/smith_grid.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>

#include "measure/output_data.h"

namespace quill {

namespace {

using Cx = std::complex<double>;
// Multiplies degrees into radians; the arc helpers here work in degrees.
constexpr double kRad = std::numbers::pi / 180.0;

// Normal and expanded charts: one table per density, resistance circles from every
// entry but the first, reactance arcs from all.
constexpr KContour kCoarse[] = {{0, 0}, {1, 0},   {10, 0},  {5, 10},  {2, 5},  {3, 5},
                                {4, 5}, {0.2, 1}, {0.4, 1}, {0.6, 1}, {0.8, 1}};
constexpr KContour kMedium[] = {{0, 0},   {10, 0},  {20, 0},  {5, 10},  {1, 5},   {2, 5},
                                {3, 5},   {4, 5},   {0.2, 2}, {0.4, 2}, {0.6, 2}, {0.8, 2},
                                {1.2, 2}, {1.4, 2}, {1.6, 2}, {1.8, 2}, {0.1, 1}, {0.3, 1},
                                {0.5, 1}, {0.7, 1}, {0.9, 1}};
constexpr KContour kFine[] = {
    {0, 0},    {1, 0},    {5, 0},    {10, 0},   {15, 0},   {20, 0},   {25, 0},   {2, 10},
    {3, 10},   {4, 10},   {6, 10},   {7, 10},   {8, 10},   {9, 10},   {0.5, 5},  {1.5, 5},
    {2.5, 5},  {3.5, 5},  {4.5, 5},  {0.1, 2},  {0.3, 2},  {0.7, 2},  {0.9, 2},  {0.2, 2},
    {0.4, 2},  {0.6, 2},  {0.8, 2},  {1.1, 2},  {1.3, 2},  {1.7, 2},  {1.9, 2},  {1.2, 2},
    {1.4, 2},  {1.6, 2},  {1.8, 2},  {0.05, 1}, {0.15, 1}, {0.25, 1}, {0.35, 1}, {0.45, 1},
    {0.55, 1}, {0.65, 1}, {0.75, 1}, {0.85, 1}, {0.95, 1}};

// Compressed chart.
constexpr KContour kCoarseR3[] = {{1, 0}, {-0.5, 0}, {-1, 0}, {-1.5, 0}, {-2, 0}, {-3, 0}};
constexpr KContour kCoarseX3[] = {{1, 1000}, {2, 1000}, {0.2, 1}, {0.5, 1}};
constexpr KContour kMediumR3[] = {
    {1, 0},    {2, 0},    {-1, 0},   {-2, 0},   {-3, 0},   {-4, 0},   {0.2, 2},  {0.4, 2},
    {0.6, 2},  {0.8, 2},  {-0.2, 2}, {-0.4, 2}, {-0.6, 2}, {-0.8, 2}, {-1.2, 2}, {-1.4, 2},
    {-1.6, 2}, {-1.8, 2}, {-2.2, 2}, {-2.4, 2}, {-2.6, 2}, {-2.8, 2}, {-0.1, 1}, {-0.3, 1},
    {-0.5, 1}, {-0.7, 1}, {-0.9, 1}, {-1.1, 1}, {-1.3, 1}, {-1.5, 1}, {-1.7, 1}, {-1.9, 1}};
constexpr KContour kMediumX3[] = {{1, 1000}, {2, 1000}, {3, 1000}, {0.2, 1}, {0.4, 1}, {0.6, 1},
                                  {0.8, 1},  {0.1, 0},  {0.3, 0},  {0.5, 0}, {0.7, 0}, {0.9, 0},
                                  {1.2, 1},  {1.4, 1},  {1.6, 1},  {1.8, 1}};
constexpr KContour kFineR3[] = {
    {5, 0},    {10, 0},   {-1, 0},   {-2, 0},   {-3, 0},   {-7, 0},   {-12, 0},  {1, 5},
    {2, 5},    {3, 5},    {4, 5},    {-4, 5},   {-5, 5},   {-6, 5},   {0.2, 2},  {0.4, 2},
    {0.6, 2},  {0.8, 2},  {1.2, 2},  {1.4, 2},  {1.6, 2},  {1.8, 2},  {-0.2, 2}, {-0.4, 2},
    {-0.6, 2}, {-0.8, 2}, {-1.2, 2}, {-1.4, 2}, {-1.6, 2}, {-1.8, 2}, {-2.2, 2}, {-2.4, 2},
    {-2.6, 2}, {-2.8, 2}, {-3.2, 2}, {-3.4, 2}, {-3.6, 2}, {-3.8, 2}, {0.1, 1},  {0.3, 1},
    {0.5, 1},  {0.7, 1},  {0.9, 1},  {-0.1, 1}, {-0.3, 1}, {-0.5, 1}, {-0.7, 1}, {-0.9, 1},
    {-1.1, 1}, {-1.3, 1}, {-1.5, 1}, {-1.7, 1}, {-1.9, 1}, {-2.1, 1}, {-2.3, 1}, {-2.5, 1},
    {-2.7, 1}, {-2.9, 1}};
constexpr KContour kFineX3[] = {{1, 1000}, {2, 1000}, {5, 1000}, {10, 1000}, {3, 5},
                                {4, 5},    {0.2, 2},  {0.4, 2},  {0.6, 2},   {0.8, 2},
                                {1.2, 2},  {1.4, 2},  {1.6, 2},  {1.8, 2},   {0.1, 1},
                                {0.3, 1},  {0.5, 1},  {0.7, 1},  {0.9, 1}};

// Values written on the compressed chart.
constexpr double kCompressedR[] = {0, 1, -0.5, -1, -1.5, -2, -3};
constexpr double kCompressedX[] = {1, 2, 0.2, 0.5};

// SmithDensity maps any unknown density to medium. The table feeds both the reactance arcs and,
// minus its first entry, the resistance circles.
std::span<const KContour> NormalTable(std::int32_t density) {
  switch (SmithDensity(density)) {
    case 0:
      return kCoarse;
    case 2:
      return kFine;
    default:
      return kMedium;
  }
}

// Reflection coefficient of the normalised impedance r + jx: r = 1, x = 0 gives 0 (the centre),
// and any r = 0 lands on the unit circle.
Cx Gamma(double r, double x) {
  const Cx z(r, x);
  return (z - 1.0) / (z + 1.0);
}

// Angle in degrees of g as seen from c, in the range of atan2, −180 to 180.
double AngleAbout(KPointF c, Cx g) {
  return std::atan2(g.imag() - c.y, g.real() - c.x) / kRad;
}

// Counterclockwise turn from one angle to another, in [0, 360): from 350 to 10 gives 20, and from
// 10 to 350 gives 340.
double Ccw(double from, double to) {
  double d = std::fmod(to - from, 360.0);
  if (d < 0) d += 360.0;
  return d;
}

// Draws the arc of a circle (impedance geometry) from `start` to `end` through `mid`,
// or the whole circle from `start` when `whole`; mirrored about the vertical axis for
// the admittance grid.
void ArcThrough(KDrawLayer& layer, bool mirror, KPointF centre, double radius, Cx start, Cx mid,
                Cx end, bool whole, int pattern) {
  // A zero, negative, NaN or infinite radius draws nothing.
  if (!(radius > 0.0) || !std::isfinite(radius)) return;
  const double a0 = AngleAbout(centre, start);
  double sweep = 360.0;
  if (!whole) {
    sweep = Ccw(a0, AngleAbout(centre, end));
    // When mid lies beyond the counterclockwise turn to end, the arc must run the other way. For
    // example, start at 0°, end at 90° and mid at 180° give a sweep of 90; mid's 180 exceeds it,
    // so the sweep becomes −270.
    if (Ccw(a0, AngleAbout(centre, mid)) > sweep) sweep -= 360.0;
  }
  double startDeg = a0;
  KPointF c = centre;
  // Mirroring reflects the centre's x, takes the start angle as 180 − a0 and reverses the sweep,
  // so the arc is the exact mirror image.
  if (mirror) {
    c.x = -c.x;
    startDeg = 180.0 - a0;
    sweep = -sweep;
  }
  layer.MoveTo(
      {c.x + radius * std::cos(startDeg * kRad), c.y + radius * std::sin(startDeg * kRad)});
  layer.DrawArc(c, sweep, 1.2 / (radius + 0.1), pattern);
}

// When mirrored, both end points have their x negated.
void Line(KDrawLayer& layer, bool mirror, KPointF a, KPointF b) {
  const double s = mirror ? -1.0 : 1.0;
  layer.MoveTo({s * a.x, a.y});
  layer.LineTo({s * b.x, b.y});
}

void ResistanceCircle(KDrawLayer& layer, bool mirror, KContour e, int pattern) {
  const double r = e.value;
  // At r = −1 the term r + 1 is zero and the circle degenerates, so a long vertical line at x = 1
  // is drawn instead.
  if (r == -1.0) {
    Line(layer, mirror, {1.0, 50.0}, {1.0, -50.0});
    return;
  }
  // For r = 1 the centre is 0.5 and the radius 0.5, so the circle spans the real axis from 0 to 1;
  // for r = −0.5 the centre is −1 and the radius 2.
  const KPointF centre{r / (r + 1.0), 0.0};
  const double radius = std::fabs(1.0 / (r + 1.0));
  // A limit of 0 or NaN draws the whole circle. Otherwise the arc runs from Gamma(r, limit)
  // through the real-axis point Gamma(r, 0) to Gamma(r, −limit), keeping the part with |x| ≤
  // limit.
  const bool whole = !(e.limit > 0.0);
  ArcThrough(layer, mirror, centre, radius, whole ? Gamma(r, 0.0) : Gamma(r, e.limit),
             Gamma(r, 0.0), Gamma(r, -e.limit), whole, pattern);
}

// Reactance +x (and the caller draws -x): on the normal and expanded charts from the
// unit circle inwards to the limit resistance (to the matched end for limit 0); on the
// compressed chart all of it but the part inside the limit resistance circle.
void ReactanceArc(KDrawLayer& layer, bool mirror, double x, double limit, bool compressed,
                  int pattern) {
  // For x = 1 the centre is (1, 1) and the radius 1; x = 0 never reaches here, because
  // DrawContours draws it as the real axis.
  const KPointF centre{1.0, 1.0 / x};
  const double radius = 1.0 / std::fabs(x);
  const Cx one(1.0, 0.0);
  if (compressed) {
    ArcThrough(layer, mirror, centre, radius, Gamma(limit, x), Gamma(limit - 1.0, x), one, false,
               pattern);
  } else if (limit > 0.0) {
    ArcThrough(layer, mirror, centre, radius, Gamma(0.0, x), Gamma(limit / 2, x), Gamma(limit, x),
               false, pattern);
  } else {
    // Runs from the unit circle (r = 0) through the r = 1 point to Γ = 1, the open-circuit point
    // where every reactance arc meets.
    ArcThrough(layer, mirror, centre, radius, Gamma(0.0, x), Gamma(1.0, x), one, false, pattern);
  }
}

// Zero prints as "0"; other values get one decimal with any padding spaces removed, so 0.2 gives
// "0.2", 10 gives "10.0" and −1.5 gives "-1.5".
std::string ValueText(double v) {
  if (v == 0.0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%3.1f", v);
  std::string s(buf);
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

}  // namespace

std::int32_t SmithDensity(std::int32_t density) {
  // Keeps 0 and 2 as they are; every other value becomes 1.
  return (density == 0 || density == 2) ? density : 1;
}

std::span<const KContour> SmithResistanceTable(std::int32_t size, std::int32_t density) {
  // Size 0 has tables of its own. Every other size uses the normal table without its first entry,
  // the {0, 0} that the reactance loop draws as the real axis.
  if (size == 0) {
    switch (SmithDensity(density)) {
      case 0:
        return kCoarseR3;
      case 2:
        return kFineR3;
      default:
        return kMediumR3;
    }
  }
  return NormalTable(density).subspan(1);
}

std::span<const KContour> SmithReactanceTable(std::int32_t size, std::int32_t density) {
  if (size == 0) {
    switch (SmithDensity(density)) {
      case 0:
        return kCoarseX3;
      case 2:
        return kFineX3;
      default:
        return kMediumX3;
    }
  }
  return NormalTable(density);
}

std::int32_t TSmithGrid::Size() const {
  return SmithChartSize(document_.Settings().smith);
}

std::int32_t TSmithGrid::Density() const {
  // The density is stored in chartAxis.step. NaN or values outside 0..2 give medium; values inside
  // are rounded, so 1.6 gives 2 (fine).
  const double v = document_.Settings().smith.chartAxis.step;
  return (v >= 0.0 && v <= 2.0) ? SmithDensity(static_cast<std::int32_t>(std::lround(v))) : 1;
}

double TSmithGrid::DataScale() {
  return SmithChartRadius(Size());
}

double TSmithGrid::PrepareDataArea() {
  return DataScale();
}

void TSmithGrid::ComputeLimits() {
  SmithGridSettings& sm = document_.Settings().smith;
  // With neither automatic limits nor automatic divisions set, nothing is rescanned and the stored
  // sweep range stays as it was.
  if (!(sm.chartAxis.autoLimits || sm.chartAxis.autoDivisions)) return;
  dirty_ = true;
  const Scan scan = ScanData(true);
  if (sm.chartAxis.autoLimits) {
    std::int32_t size = 0;
    // A magnitude above 1 gives size 0 (compressed), one in (0.35, 1] gives 1, and anything lower
    // gives 2; for example, 0.5 gives 1.
    if (scan.magnitude <= 1.0) size = scan.magnitude > 0.35 ? 1 : 2;
    sm.chartAxis.maximum = size;
  }
  // The density follows the chart size: 0 gives the coarse tables, 1 medium and 2 fine.
  if (sm.chartAxis.autoDivisions) sm.chartAxis.step = Size();
  sweepMinimum_ = scan.sweepMinimum;
  sweepMaximum_ = scan.sweepMaximum;
  hasData_ = scan.hasData;
}

void TSmithGrid::SetupFrame() {
  // On the normal chart the reactance values stand outside the outer circle: the
  // window grows by the room they take.
  const SmithGridSettings& sm = document_.Settings().smith;
  const bool outside =
      Size() == 1 && sm.chartAxis.showValues && (sm.impedanceGrid || sm.admittanceGrid);
  // A margin of 3.2 value heights is added only when size is 1, values are shown and at least one
  // grid is drawn.
  SetupChartFrame(DataScale(), outside ? 3.2 * ValueHeight() : 0.0);
}

double TSmithGrid::ValueHeight() const {
  // Never negative. A font height of 100 gives 0.3, tripled to 0.9 on size 0 and cut to 0.1 on
  // size 2.
  double h = std::max(0.0, document_.Settings().numberFont.height * 0.003);
  if (Size() == 0) h *= 3.0;
  if (Size() == 2) h /= 3.0;
  return h;
}

void TSmithGrid::DrawContours(bool admittance, std::int32_t pattern) {
  KDrawLayer& layer = Layer();
  const std::int32_t size = Size();
  const bool compressed = size == 0;
  // Resistance contours go first; then each nonzero reactance is drawn twice, at +x and at −x.
  for (const KContour& e : SmithResistanceTable(size, Density())) {
    ResistanceCircle(layer, admittance, e, pattern);
  }
  for (const KContour& e : SmithReactanceTable(size, Density())) {
    if (e.value == 0.0) {
      Line(layer, admittance, {-1.0, 0.0}, {1.0, 0.0});
      continue;
    }
    ReactanceArc(layer, admittance, e.value, e.limit, compressed, pattern);
    ReactanceArc(layer, admittance, -e.value, e.limit, compressed, pattern);
  }
  // Size 0 also extends the real axis well beyond the unit circle, out to the clip circle set in
  // DrawGrid.
  if (compressed) Line(layer, admittance, {-50.0, 0.0}, {50.0, 0.0});
}

void TSmithGrid::DrawValues(bool admittance) {
  const KGridData& s = document_.Settings();
  KDrawLayer& layer = Layer();
  const std::int32_t size = Size();
  const double h = ValueHeight();
  const double sign = admittance ? -1.0 : 1.0;
  const KColour colour = GridColour(s.numberFontColour);

  std::vector<double> rs;
  std::vector<double> xs;
  if (size == 0) {
    rs.assign(std::begin(kCompressedR), std::end(kCompressedR));
    xs.assign(std::begin(kCompressedX), std::end(kCompressedX));
  } else {
    // Size 1 labels the coarse table and size 2 the medium one. rs keeps the leading 0, while xs
    // skips it because 0 has no reactance label.
    for (const KContour& e : NormalTable(size == 1 ? 0 : 1)) {
      rs.push_back(e.value);
      if (e.value != 0.0) xs.push_back(e.value);
    }
  }
  for (double r : rs) {
    double x = 0.0;
    // A resistance circle crosses the real axis at 1 − 2/(r + 1). Most labels sit 0.1h left of
    // that crossing; r = 0 and r < −1 sit 1.1h to its right instead. For example, r = 1 gives
    // −0.1h, and r = 0 gives −1 + 1.1h.
    if (r == -1.0) {
      x = 1.0 + 1.1 * h;
    } else if (r == 0.0 || r < -1.0) {
      x = 0.1 * h + 1.0 + h - 2.0 / (r + 1.0);
    } else {
      x = 1.0 - 2.0 / (r + 1.0) - 0.1 * h;
    }
    // Close neighbours (r = 4 and 5) would touch: the later one moves along the real
    // axis, away from its circle first, as little as it must.
    KLabelMoves moves;
    moves.slide = {-sign, 0.0};
    moves.slideLimit = h;
    moves.bothWays = true;
    // Each label stands 0.1h above the real axis, rotated 90°, or 270° with x negated for the
    // admittance grid.
    layer.Label({sign * x, 0.1 * h}, ValueText(r), s.numberFont, h, colour,
                {KHAlign::Left, KVAlign::Bottom}, admittance ? 270.0 : 90.0, kNumberPriority,
                moves);
  }
  // Reactance values upright, just outside the outer circle where their arcs end.
  for (double xv : xs) {
    for (double x : {xv, -xv}) {
      const Cx g = Gamma(0.0, x);
      // For x = 1, Gamma(0, 1) = j, so phi is 90° and the label stands at the top, just outside
      // radius 1.
      const double phi = std::atan2(g.imag(), sign * g.real());
      RadialLabel(layer, phi / kRad, 1.01, ValueText(x), s.numberFont, h, colour, false, h);
    }
  }
}

void TSmithGrid::DrawGrid() {
  KGridData& s = document_.Settings();
  const SmithGridSettings& sm = s.smith;
  KDrawLayer& layer = Layer();
  const double r = DataScale();
  // DrawGrid rescans on every call, so the sweep info is current even when ComputeLimits returned
  // early.
  const Scan scan = ScanData(true);
  sweepMinimum_ = scan.sweepMinimum;
  sweepMaximum_ = scan.sweepMaximum;
  hasData_ = scan.hasData;

  const KColour impedance = GridColour(sm.borderColour);
  const KColour admittance = GridColour(sm.divisionColour);
  // The compressed chart is a circle of its radius, as the normal chart is the unit
  // circle: its contours end there.
  const bool compressed = Size() == 0;
  // On size 0 the contours are clipped to the chart radius. The clip is lifted again before that
  // radius's circle is drawn.
  if (compressed) layer.SetClipCircle(KDrawLayer::KCircle{{0.0, 0.0}, r});
  // The admittance grid is drawn before the impedance grid, so the impedance lines come later.
  if (sm.admittanceGrid) {
    layer.SelectPen(admittance, 0, KPenStyle::Solid);
    if (sm.chartAxis.showDivisions) DrawContours(true, sm.divisionStyle2);
    if (sm.chartAxis.showValues) DrawValues(true);
  }
  if (sm.impedanceGrid) {
    layer.SelectPen(impedance, 0, KPenStyle::Solid);
    if (sm.chartAxis.showDivisions) DrawContours(false, sm.divisionStyle1);
    if (sm.chartAxis.showValues) DrawValues(false);
  }
  // With neither grid selected, only the black real axis and a short mark at the centre are drawn.
  if (!sm.impedanceGrid && !sm.admittanceGrid) {
    layer.SelectPen(kBlack, 0, KPenStyle::Solid);
    Line(layer, false, {-1.0, 0.0}, {1.0, 0.0});
    Line(layer, false, {0.0, -0.05}, {0.0, 0.05});
  }
  // The outer circle takes the impedance colour, else the admittance colour, else black.
  const KColour outer = sm.impedanceGrid ? impedance : (sm.admittanceGrid ? admittance : kBlack);
  // The pen width scales the border weight by the chart radius and by pixels per world unit, and
  // is truncated to a whole width.
  const double bw = WeightValue(s.borderWeight) * 0.167 * r * layer.PixelsPerWorldY();
  layer.SelectPen(outer, std::trunc(bw), KPenStyle::Solid);
  // The unit circle, |Γ| = 1, is drawn on every chart.
  layer.MoveTo({1.0, 0.0});
  layer.DrawArc({0.0, 0.0}, 360.0, 5.0, 0);
  if (compressed) {
    layer.SetClipCircle(std::nullopt);
    layer.MoveTo({r, 0.0});
    layer.DrawArc({0.0, 0.0}, 360.0, 2.0, 0);
  }
  DrawChartTitle(r);
  DrawSweepInfo(r);
  // Called last, after every label of this pass has been issued.
  layer.PlaceLabels();
}

std::optional<KPointF> TSmithGrid::MarkerPoint(const TOutputData& trace, double f) const {
  const auto z = TPolarGrid::MarkerPoint(trace, f);
  if (!z) return std::nullopt;
  // Admittance and impedance traces map through their reference as their points do.
  TOutputData one(1, 2);
  one.SetValue(1, z->x, 1);
  one.SetValue(1, z->y, 2);
  one.SetDataKind(trace.DataKind());
  one.SetRefImpedance(trace.RefImpedance());
  const Cx g = one.ReflectionAt(1).ToStd();
  return KPointF{g.real(), g.imag()};
}

void TSmithGrid::DrawTrace(const TOutputData& trace, const KTraceFormat& format) {
  const std::int32_t n = trace.PointCount();
  // An empty trace draws nothing. Otherwise point k (1-based) fills buffer slot k − 1 with the
  // real and imaginary parts of Γ.
  if (n <= 0) return;
  ReserveBuffers(n);
  for (std::int32_t k = 1; k <= n; ++k) {
    const Cx g = trace.ReflectionAt(k).ToStd();
    xBuffer_[static_cast<std::size_t>(k - 1)] = g.real();
    yBuffer_[static_cast<std::size_t>(k - 1)] = g.imag();
  }
  PlotChartTrace(n, format, DataScale());
}

}  // namespace quill
