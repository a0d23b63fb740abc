// The grids with the recording device context: automatic scaling of the rectangular
// and polar grids, Smith chart geometry for every size and density, clipping of traces
// to the plot box, symbols, arrows and pen widths.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

#include "platform/recording_dc.h"
#include "render/draw_layer.h"
#include "render/grid.h"
#include "render/polar_grid.h"
#include "render/rect_grid.h"
#include "render/simple_graph_source.h"
#include "render/smith_grid.h"

namespace quill {
namespace {

std::shared_ptr<TOutputData> Line(int n, double f0, double f1, double y0, double y1) {
  return MakeTrace(
      n, [=](int k) { return n == 1 ? f0 : f0 + (f1 - f0) * (k - 1) / (n - 1); },
      [=](int k) { return n == 1 ? y0 : y0 + (y1 - y0) * (k - 1) / (n - 1); });
}

std::vector<const KDrawRecord*> LinesOf(const KRecordingDC& dc, KColour colour) {
  std::vector<const KDrawRecord*> out;
  for (const KDrawRecord* r : dc.OfKind(KDrawKind::Polyline)) {
    if (r->state.pen.colour == colour) out.push_back(r);
  }
  return out;
}

TEST(RectGridScaling, AutomaticLimitsAndDivisions) {
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<TOutputData>> left, right;
    bool logLeft;
    double xMin, xMax;
    double lMin, lMax, lStep;  // linear, or the log limits and decades when logLeft
    double rMin, rMax, rStep;
    bool leftInUse, rightInUse;
    std::int32_t readout;
    std::int32_t interval;
  };
  const Case cases[] = {
      {"empty", {}, {}, false, 1, 10, 0, 10, 2, 0, 10, 2, true, false, 8, 1},
      {"one point",
       {Line(1, 1e9, 1e9, 3, 3)},
       {},
       false,
       0.99995,
       1.00005,
       2.98,
       3.02,
       0.01,
       0,
       1,
       0.1,
       true,
       false,
       8,
       1},
      {"both axes",
       {Line(201, 1e9, 6e9, 0, 9.3)},
       {Line(19, 2e9, 8e9, -45.2, -3.1)},
       false,
       1,
       8,
       0,
       10,
       2,
       -50,
       0,
       10,
       true,
       true,
       8,
       20},
      {"right only",
       {},
       {Line(19, 1e9, 2e9, 0.5, 0.52)},
       false,
       1,
       2,
       0,
       1,
       0.1,
       0.5,
       0.52,
       0.005,
       false,
       true,
       16,
       1},
      {"log decades",
       {Line(11, 1e9, 2e9, 1e-3, 1e2)},
       {},
       true,
       1,
       2,
       1e-3,
       1e2,
       1,
       0,
       1,
       0.1,
       true,
       false,
       8,
       1},
      {"log wide",
       {Line(11, 1e9, 2e9, 1e-12, 1e12)},
       {},
       true,
       1,
       2,
       1e-15,
       1e15,
       5,
       0,
       1,
       0.1,
       true,
       false,
       8,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KSimpleGraphSource src;
    src.settings.SetGraphType(kGraphRect);
    src.settings.rect.leftAxis.logScale = c.logLeft;
    for (const auto& t : c.left)
      src.Add("l", t, true);
    for (const auto& t : c.right)
      src.Add("r", t, false);
    TRectGrid grid(src);
    grid.ComputeLimits();
    const TRectGridSettings& r = src.settings.rect;
    EXPECT_NEAR(r.xAxis.minimum, c.xMin, 1e-9);
    EXPECT_NEAR(r.xAxis.maximum, c.xMax, 1e-9);
    if (c.logLeft) {
      EXPECT_NEAR(std::log10(r.leftAxis.logMinimum), std::log10(c.lMin), 1e-9);
      EXPECT_NEAR(std::log10(r.leftAxis.logMaximum), std::log10(c.lMax), 1e-9);
      EXPECT_EQ(r.leftAxis.divisions, static_cast<int>(c.lStep));
    } else if (c.leftInUse) {
      EXPECT_NEAR(r.leftAxis.minimum, c.lMin, 1e-9);
      EXPECT_NEAR(r.leftAxis.maximum, c.lMax, 1e-9);
      EXPECT_NEAR(r.leftAxis.step, c.lStep, 1e-12);
    }
    if (c.rightInUse) {
      EXPECT_NEAR(r.rightAxis.minimum, c.rMin, 1e-9);
      EXPECT_NEAR(r.rightAxis.maximum, c.rMax, 1e-9);
      EXPECT_NEAR(r.rightAxis.step, c.rStep, 1e-12);
    }
    EXPECT_EQ(r.leftInUse, c.leftInUse);
    EXPECT_EQ(r.rightInUse, c.rightInUse);
    EXPECT_EQ(src.settings.readoutSystem, c.readout);
    EXPECT_EQ(src.settings.symbolInterval, c.interval);
  }
}

TEST(RectGridScaling, FixedLimitsAreKept) {
  KSimpleGraphSource src;
  src.settings.SetGraphType(kGraphRect);
  for (AxisSettings* a :
       {&src.settings.rect.xAxis, &src.settings.rect.leftAxis, &src.settings.rect.rightAxis}) {
    a->autoLimits = a->autoDivisions = false;
    a->minimum = -7;
    a->maximum = 7;
  }
  src.Add("l", Line(5, 1e9, 2e9, 100, 200));
  TRectGrid grid(src);
  grid.ComputeLimits();
  EXPECT_EQ(src.settings.rect.leftAxis.minimum, -7);
  EXPECT_EQ(src.settings.rect.xAxis.maximum, 7);
}

// A 1000 x 1000 pixel device with one drawing unit per pixel.
struct RectFixture {
  KSimpleGraphSource src;
  KRecordingDC dc{1000, 1000};
  std::unique_ptr<TGrid> grid;
  explicit RectFixture(bool leftOnly = true) {
    src.settings.SetGraphType(kGraphRect);
    src.settings.rect.leftTitle = "dB";
    (void)leftOnly;
  }
  void Render() {
    grid = MakeGrid(src);
    RenderGraph(*grid, dc, 1000, 1000);
  }
};

TEST(RectGridDrawing, TraceCrossingThePlotBoxIsCutAtItsEdges) {
  RectFixture f;
  AxisSettings& y = f.src.settings.rect.leftAxis;
  y.autoLimits = false;
  y.minimum = 0;
  y.maximum = 10;
  f.src.Add("m", Line(2, 1e9, 3e9, -10, 30));  // from below the box to above it
  f.src.settings.TraceFormat(1) = {0, 1, kColourRed, 0};
  f.Render();
  const KRectF box = f.src.plotBox;
  const auto lines = LinesOf(f.dc, {255, 0, 0});
  ASSERT_EQ(lines.size(), 1U);
  const auto& pts = lines[0]->points;
  ASSERT_EQ(pts.size(), 2U);
  for (const KPointF& p : pts) {
    EXPECT_TRUE(
        KRectF(box.left - 1e-6, box.top - 1e-6, box.right + 1e-6, box.bottom + 1e-6).Contains(p));
  }
  EXPECT_NEAR(pts[0].y, box.bottom, 1e-6);  // enters through the bottom edge
  EXPECT_NEAR(pts[1].y, box.top, 1e-6);     // leaves through the top edge
  // The X axis spans 1 ... 3 GHz exactly: y = 0 is reached a quarter of the way along.
  EXPECT_NEAR(pts[0].x, box.left + 0.25 * box.Width(), 1e-6);
  EXPECT_TRUE(f.src.failures.empty());
}

// Points inside pass unchanged, a stretch wholly above the box is dropped, the ends
// leaving and re-entering are cut at the edge, and a point that is not a number breaks
// the line.
TEST(RectGridDrawing, TraceLeavingAndReenteringTheBoxAndGaps) {
  RectFixture f;
  AxisSettings& y = f.src.settings.rect.leftAxis;
  y.autoLimits = false;
  y.minimum = 0;
  y.maximum = 10;
  const double nan = std::nan("");
  const std::vector<double> values{5, 5, 20, 25, 5, nan, 5, 5};
  f.src.Add("m", MakeTrace(
                     8, [](int k) { return 1e9 * k; },
                     [&](int k) { return values[static_cast<std::size_t>(k - 1)]; }));
  f.src.settings.TraceFormat(1) = {0, 1, kColourRed, 0};
  f.Render();
  const KRectF box = f.src.plotBox;
  const auto lines = LinesOf(f.dc, {255, 0, 0});
  ASSERT_EQ(lines.size(), 3U);
  ASSERT_EQ(lines[0]->points.size(), 3U);
  ASSERT_EQ(lines[1]->points.size(), 2U);
  ASSERT_EQ(lines[2]->points.size(), 2U);
  const double mid = box.top + 0.5 * box.Height();
  const double step = lines[0]->points[1].x - lines[0]->points[0].x;
  EXPECT_NEAR(lines[0]->points[0].y, mid, 1e-6);
  // 5 -> 20 reaches the top (10) a third of the way along.
  EXPECT_NEAR(lines[0]->points[2].y, box.top, 1e-6);
  EXPECT_NEAR(lines[0]->points[2].x, lines[0]->points[1].x + step / 3.0, 1e-6);
  // 25 -> 5 comes back in three quarters of the way along.
  EXPECT_NEAR(lines[1]->points[0].y, box.top, 1e-6);
  EXPECT_NEAR(lines[1]->points[0].x, lines[0]->points[1].x + 2.75 * step, 1e-6);
  EXPECT_NEAR(lines[1]->points[1].y, mid, 1e-6);
  EXPECT_NEAR(lines[2]->points[0].x, lines[0]->points[0].x + 6 * step, 1e-6);
}

TEST(RectGridDrawing, NonPositiveValueOnLogAxisDropsToTheBottomEdge) {
  RectFixture f;
  f.src.settings.rect.leftAxis.logScale = true;
  auto t = Line(3, 1e9, 3e9, 1, 100);
  t->SetValue(2, 0.0, 1);
  f.src.Add("m", t);
  f.src.settings.TraceFormat(1) = {0, 1, kColourRed, 0};
  f.Render();
  const KRectF box = f.src.plotBox;
  double lowest = 0;
  for (const auto* r : LinesOf(f.dc, {255, 0, 0})) {
    for (const KPointF& p : r->points)
      lowest = std::max(lowest, p.y);
  }
  EXPECT_NEAR(lowest, box.bottom, 1e-6);
}

TEST(RectGridDrawing, LayoutTitlesNumbersAndPenWidths) {
  RectFixture f;
  f.src.name = "Gain";
  f.src.Add("m", Line(11, 1e9, 2e9, 0, 9.3));
  f.src.settings.TraceFormat(1) = {4, 3, kColourRed, 0};
  f.Render();
  const auto texts = f.dc.Texts();
  for (const char* t : {"Gain", "FREQUENCY (GHz)", "dB", "0", "10", "1.2"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  }
  // Left axis only: the box ends short of the right edge.
  EXPECT_LT(f.src.plotBox.right, 1000 * 0.98);
  // Weight 4 is 0.14 x 200 drawing units wide, and keeps its dotted style.
  EXPECT_EQ(f.src.weightWidths[4], 28);
  const auto lines = LinesOf(f.dc, {255, 0, 0});
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0]->state.pen.style, KPenStyle::Dot);
  EXPECT_EQ(lines[0]->state.pen.width, 28);
}

TEST(RectGridDrawing, FailingMeasurementIsReportedAndOthersDrawn) {
  // A source whose second measurement cannot give its trace while drawing.
  struct Throwing : KSimpleGraphSource {
    bool drawing = false;
    void PreDraw() override { drawing = true; }
    const TOutputData* Trace(std::int32_t m, std::int32_t t) const override {
      if (drawing && m == 2) throw std::runtime_error("broken");
      return KSimpleGraphSource::Trace(m, t);
    }
  } src;
  src.settings.SetGraphType(kGraphRect);
  src.name = "G";
  src.Add("good", Line(5, 1e9, 2e9, 0, 1));
  src.Add("bad", Line(5, 1e9, 2e9, 0, 1));
  KRecordingDC dc(1000, 1000);
  auto grid = MakeGrid(src);
  RenderGraph(*grid, dc, 1000, 1000);
  ASSERT_EQ(src.failures.size(), 1U);
  EXPECT_EQ(src.failures[0], "Can't draw measurement bad");
  ASSERT_EQ(src.errors.size(), 1U);
  EXPECT_EQ(src.errors[0].first, 3);
  EXPECT_EQ(src.errors[0].second, "G - Can't display trace");
  EXPECT_EQ(src.tracesDrawn, 1);
}

// A long trace is drawn from a summary kept between paints: a change of its values is
// drawn at the next paint of the same grid.
TEST(RectGridDrawing, ALongTraceIsDrawnFromItsNewValuesAfterAChange) {
  RectFixture f;
  AxisSettings& y = f.src.settings.rect.leftAxis;
  y.autoLimits = false;
  y.minimum = 0;
  y.maximum = 10;
  // A flat trace with one spike, which then moves.
  auto trace = Line(20000, 1e9, 2e9, 2, 2);
  trace->SetValue(5000, 9.0, 1);
  f.src.Add("m", trace);
  f.src.settings.TraceFormat(1) = {0, 1, kColourRed, 0};
  f.Render();
  const KRectF box = f.src.plotBox;
  // Where the line is highest on the page (smallest y).
  auto peak = [&] {
    KPointF top{0, 1e9};
    for (const KDrawRecord* r : LinesOf(f.dc, {255, 0, 0}))
      for (const KPointF& p : r->points)
        if (p.y < top.y) top = p;
    return top;
  };
  auto xOfPoint = [&](int k) { return box.left + box.Width() * (k - 1) / 19999.0; };
  KPointF top = peak();
  EXPECT_NEAR(top.y, box.bottom - 0.9 * box.Height(), 1e-6);
  EXPECT_NEAR(top.x, xOfPoint(5000), 1e-6);
  trace->SetValue(5000, 2.0, 1);
  trace->SetValue(15000, 9.0, 1);
  f.dc.Clear();
  RenderGraph(*f.grid, f.dc, 1000, 1000);
  top = peak();
  EXPECT_NEAR(top.y, box.bottom - 0.9 * box.Height(), 1e-6);
  EXPECT_NEAR(top.x, xOfPoint(15000), 1e-6);
}

// Symbols, the single-point cross and frequency arrows, drawn straight through the layer.
TEST(PlotTrace, SymbolsEveryIntervalCrossForOnePointAndArrows) {
  KRecordingDC dc(100, 100);
  const std::vector<double> x{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::vector<double> y(10, 5.0);
  auto count = [&](std::size_t n) {
    return std::count_if(dc.Records().begin(), dc.Records().end(),
                         [&](const KDrawRecord& r) { return r.points.size() == n; });
  };
  {
    KDrawLayer layer(dc);
    // No line, diamonds (closed, 5 points) at points 0, 4, 8.
    layer.PlotTrace(x, y, kBlack, 0, 0, 3, 1.0, 4, false, true);
  }
  EXPECT_EQ(dc.Records().size(), 3U);
  EXPECT_EQ(count(5), 3);
  EXPECT_EQ(dc.Records()[1].points[0].x, 4.0);  // the diamond's top at x = 4
  dc.Clear();
  {
    KDrawLayer layer(dc);
    layer.PlotTrace(std::span(x).first(1), std::span(y).first(1), kBlack, 0, 1, 0, 1.0, 1, true,
                    false);
  }
  EXPECT_EQ(count(2), 2);  // the x of shapes 7 and 8
  dc.Clear();
  {
    KDrawLayer layer(dc);
    // Interval 4: arrows on the segments ending at points 3 and 7 (three-point heads).
    layer.PlotTrace(x, y, kBlack, 0, 1, 0, 1.0, 4, false, true);
  }
  EXPECT_EQ(count(10), 1);  // the line itself
  EXPECT_EQ(count(3), 2);
  const auto heads = std::count_if(dc.Records().begin(), dc.Records().end(), [](const auto& r) {
    return r.points.size() == 3 && (r.points[1].x == 2.5 || r.points[1].x == 6.5);
  });
  EXPECT_EQ(heads, 2);
}

// The label rules on their own: a label that would overlap one placed before it (by
// priority) is left out, one sticking out of the page is moved in, one whose anchor is
// off the page is left out, upside-down text is turned, and the colour is the one given.
TEST(DrawLayer, LabelsArePlacedApartInsideUprightAndReadable) {
  KRecordingDC dc(400, 300);
  {
    KDrawLayer layer(dc);
    KFontDescription font;
    const KTextAlign topLeft{KHAlign::Left, KVAlign::Top};
    layer.Label({100, 100}, "second", font, 20, kBlack, topLeft, 0.0, 1);
    layer.Label({110, 105}, "first", font, 20, kBlack, topLeft, 0.0, 0);
    layer.Label({390, 200}, "edge", font, 20, kBlack, topLeft, 0.0, 0);
    layer.Label({500, 200}, "gone", font, 20, kBlack, topLeft, 0.0, 0);
    layer.Label({200, 250}, "turned", font, 20, KColour{220, 220, 220}, topLeft, 180.0, 0);
  }
  const auto texts = dc.OfKind(KDrawKind::Text);
  std::vector<std::string> drawn;
  for (const auto* r : texts) {
    drawn.push_back(r->text);
    EXPECT_GE(r->rect.left, 0.0) << r->text;
    EXPECT_LE(r->rect.right, 400.0) << r->text;
    EXPECT_LE(std::fabs(std::remainder(r->state.font.escapementDeg, 360.0)), 90.0) << r->text;
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"first", "edge", "turned"}));
  // "edge" keeps its height, pulled left to end at the page's edge.
  EXPECT_NEAR(texts[1]->rect.right, 400.0, 1e-9);
  EXPECT_NEAR(texts[1]->rect.top, 200.0, 1e-9);
  // Turned about its own box: it covers what the upside-down text would have.
  EXPECT_NEAR(texts[2]->rect.right, 200.0, 1e-9);
  EXPECT_NEAR(texts[2]->rect.bottom, 250.0, 1e-9);
  EXPECT_EQ(texts[2]->state.textColour, (KColour{220, 220, 220}));
}

// A label that would touch one placed before it takes the first of its other places
// that is free, else slides along its direction as little as needed; only a label with
// no free place is left out.
TEST(DrawLayer, ALabelThatWouldTouchAnotherMovesRatherThanGoes) {
  KRecordingDC dc(400, 300);
  {
    KDrawLayer layer(dc);
    KFontDescription font;
    const KTextAlign topLeft{KHAlign::Left, KVAlign::Top};
    const KTextAlign topRight{KHAlign::Right, KVAlign::Top};
    layer.Label({100, 100}, "fixed", font, 20, kBlack, topLeft, 0.0, 0);
    KLabelMoves other;
    other.alternatives = {{{110, 105}, topLeft}, {{98, 100}, topRight}};
    layer.Label({105, 100}, "other", font, 20, kBlack, topLeft, 0.0, 1, other);
    KLabelMoves slide;
    slide.slide = {0.0, 1.0};
    slide.slideLimit = 100.0;
    layer.Label({120, 110}, "slid", font, 20, kBlack, topLeft, 0.0, 1, slide);
    KLabelMoves tooShort = slide;
    tooShort.slideLimit = 5.0;
    layer.Label({120, 110}, "gone", font, 20, kBlack, topLeft, 0.0, 1, tooShort);
  }
  const auto texts = dc.OfKind(KDrawKind::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1]->text, "other");
  EXPECT_NEAR(texts[1]->rect.right, 98.0, 1e-9);  // the second alternative
  EXPECT_EQ(texts[2]->text, "slid");
  // Just clear of "fixed" (20 px high from y = 100) and its 2 px of air.
  EXPECT_NEAR(texts[2]->rect.top, 122.0, 1.0);
}

TEST(PolarGrid, AutomaticLimitAndDivisions) {
  struct Case {
    double magnitude;
    double limit;
    double divisions;
  };
  for (const Case& c : {Case{0.95, 1, 5}, Case{2.2, 2.5, 5}, Case{3.7, 4, 4}, Case{0, 1, 5}}) {
    SCOPED_TRACE(c.magnitude);
    KSimpleGraphSource src;
    src.settings.SetGraphType(kGraphPolar);
    if (c.magnitude > 0) {
      auto d = std::make_shared<TOutputData>(2, 2);
      d->SetValue(1, c.magnitude * 0.6, 1);
      d->SetValue(1, -c.magnitude * 0.8, 2);
      src.Add("m", d);
    }
    TPolarGrid grid(src);
    grid.ComputeLimits();
    EXPECT_NEAR(src.settings.polar.magnitudeAxis.maximum, c.limit, 1e-12);
    EXPECT_EQ(src.settings.polar.magnitudeAxis.step, c.divisions);
    EXPECT_EQ(src.settings.polar.angleAxis.step, 24);
  }
}

TEST(PolarGrid, AngleLabelsRadialLinesAndCentreCross) {
  for (double angleDivs : {24.0, 12.0}) {
    KSimpleGraphSource src;
    src.settings.SetGraphType(kGraphPolar);
    src.settings.polar.angleAxis.autoDivisions = false;
    src.settings.polar.angleAxis.step = angleDivs;
    src.settings.defaultTitle = false;
    src.settings.title.clear();
    KRecordingDC dc(800, 800);
    auto grid = MakeGrid(src);
    RenderGraph(*grid, dc, 800, 800);
    const auto texts = dc.Texts();
    if (angleDivs == 24) {
      for (const char* t : {"0", "15", "180", "-165", "-15", "Mag Max", "Per Div", "0.2"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
      }
    }
    // Radial lines: from radius 0.2 with 24 divisions, from the centre with 12.
    // The plot box is the square around the outer circle.
    const KRectF box = src.plotBox;
    const double scale = box.Width() / 2.0;  // pixels per chart unit
    const KPointF centre = box.Centre();
    int radial = 0;
    int cross = 0;
    for (const auto* r : LinesOf(dc, GridColour(kColourLightGrey))) {
      if (r->points.size() != 2) continue;
      const double r0 = std::hypot(r->points[0].x - centre.x, r->points[0].y - centre.y) / scale;
      const double r1 = std::hypot(r->points[1].x - centre.x, r->points[1].y - centre.y) / scale;
      if (std::fabs(r1 - 1.0) < 1e-6) {
        ++radial;
        EXPECT_NEAR(r0, angleDivs == 24 ? 0.2 : 0.0, 1e-6);
      }
    }
    for (const auto* r : LinesOf(dc, kBlack)) {
      if (r->points.size() == 2) ++cross;
    }
    EXPECT_EQ(radial, static_cast<int>(angleDivs));
    EXPECT_EQ(cross, angleDivs == 24 ? 2 : 0);
  }
}

// The read-out and the trace cursor map the page through the plot box: on a chart it must
// be the square around the outer circle, not the window with its margin and title.
TEST(PolarGrid, ThePlotBoxIsTheSquareAroundTheOuterCircle) {
  for (int type : {kGraphPolar, kGraphSmith}) {
    KSimpleGraphSource src;
    src.settings.SetGraphType(type);
    src.name = "With a title";
    src.settings.defaultTitle = true;
    KRecordingDC dc(800, 800);
    auto grid = MakeGrid(src);
    RenderGraph(*grid, dc, 800, 800);
    const KRectF box = src.plotBox;
    EXPECT_NEAR(box.Width(), box.Height(), 1e-6) << type;
    // The outer circle's rightmost point is the box's right edge, at its middle.
    double right = 0.0;
    for (const KDrawRecord* r : dc.OfKind(KDrawKind::Polyline))
      for (const KPointF& p : r->points)
        if (std::fabs(p.y - box.Centre().y) < 1e-6) right = std::max(right, p.x);
    EXPECT_NEAR(right, box.right, 1e-6) << type;
  }
}

TEST(SmithGrid, AutomaticSizeAndDensity) {
  struct Case {
    double magnitude;
    std::int32_t size;
  };
  for (const Case& c :
       {Case{0.3, 2}, Case{0.35, 2}, Case{0.36, 1}, Case{1.0, 1}, Case{1.01, 0}, Case{0.0, 1}}) {
    SCOPED_TRACE(c.magnitude);
    KSimpleGraphSource src;
    src.settings.SetGraphType(kGraphSmith);
    src.settings.smith.chartAxis.autoLimits = src.settings.smith.chartAxis.autoDivisions = true;
    if (c.magnitude > 0) {
      auto d = std::make_shared<TOutputData>(1, 2);
      d->SetX(1, 2e9);
      d->SetValue(1, 0.0, 1);
      d->SetValue(1, c.magnitude, 2);
      src.Add("m", d);
    }
    TSmithGrid grid(src);
    grid.ComputeLimits();
    EXPECT_EQ(grid.Size(), c.size);
    EXPECT_EQ(grid.Density(), c.size == 0 ? 0 : (c.size == 1 ? 1 : 2));
    EXPECT_EQ(grid.SweepMinimum(), c.magnitude > 0 ? 2e9 : 1.0);
  }
}

// Every vertex of the contours lies on one of the table's circles (or the real axis),
// and an arc with a limit stays within it; every table circle is drawn.
TEST(SmithGrid, ContoursLieOnTheTableCirclesForEverySizeAndDensity) {
  for (std::int32_t size = 0; size <= 2; ++size) {
    for (std::int32_t density = 0; density <= 2; ++density) {
      for (bool admittance : {false, true}) {
        SCOPED_TRACE(testing::Message() << "size " << size << " density " << density
                                        << (admittance ? " admittance" : " impedance"));
        KSimpleGraphSource src;
        src.settings.SetGraphType(kGraphSmith);
        src.settings.defaultTitle = false;
        src.settings.title.clear();
        src.settings.showUnits = false;
        src.settings.smith.chartAxis.maximum = size;
        src.settings.smith.chartAxis.step = density;
        src.settings.smith.chartAxis.showValues = false;
        src.settings.smith.impedanceGrid = !admittance;
        src.settings.smith.admittanceGrid = admittance;
        KRecordingDC dc(1000, 1000);
        TSmithGrid grid(src);
        RenderGraph(grid, dc, 1000, 1000);
        const double r = SmithChartRadius(size);
        const KRectF box = src.plotBox;
        // The square window (the chart with a margin of 5 %) fills the square device; the
        // plot box is the square around the outer circle.
        EXPECT_NEAR(box.Width(), 1000 / 1.05, 1e-6);
        const double scale = box.Width() / (2.0 * r);
        const auto rs = SmithResistanceTable(size, density);
        const auto xs = SmithReactanceTable(size, density);
        std::vector<int> rHits(rs.size(), 0);
        std::vector<int> xHits(xs.size(), 0);
        int off = 0;
        for (const auto* rec : dc.OfKind(KDrawKind::Polyline)) {
          for (const KPointF& p : rec->points) {
            std::complex<double> g((p.x - box.Centre().x) / scale, (box.Centre().y - p.y) / scale);
            if (admittance) g = -std::conj(g);
            if (std::abs(1.0 - g) < 0.05 || std::abs(g) > 40) continue;
            const std::complex<double> z = (1.0 + g) / (1.0 - g);
            bool limited = false;  // beyond a resistance arc's limit
            bool onReactance = false;
            // The real axis, the unit circle, and on the compressed chart its outer
            // circle, where the contours are cut.
            bool on = std::fabs(g.imag()) < 1e-9 || std::fabs(std::abs(g) - 1) < 1e-9 ||
                      (size == 0 && std::fabs(std::abs(g) - r) < 1e-6);
            for (std::size_t i = 0; i < rs.size(); ++i) {
              if (std::fabs(z.real() - rs[i].value) < 1e-6 * (1 + std::fabs(z.real()))) {
                on = true;
                ++rHits[i];
                if (rs[i].limit > 0) {
                  limited = limited || std::fabs(z.imag()) > rs[i].limit + 1e-6;
                }
              }
            }
            for (std::size_t i = 0; i < xs.size(); ++i) {
              if (xs[i].value != 0 &&
                  std::fabs(std::fabs(z.imag()) - xs[i].value) < 1e-6 * (1 + std::fabs(z.imag()))) {
                on = true;
                onReactance = true;
                ++xHits[i];
                if (size != 0 && xs[i].limit > 0) {
                  EXPECT_LE(z.real(), xs[i].limit + 1e-6);
                }
                if (size != 0) {
                  EXPECT_GE(z.real(), -1e-6);
                }
              }
            }
            if (!on) ++off;
            // A vertex beyond its resistance arc's limit can only be a reactance crossing.
            if (limited) {
              EXPECT_TRUE(onReactance) << z;
            }
          }
        }
        EXPECT_EQ(off, 0);
        for (std::size_t i = 0; i < rs.size(); ++i) {
          if (rs[i].value != -1) {
            EXPECT_GT(rHits[i], 0) << "r = " << rs[i].value;
          }
        }
        for (std::size_t i = 0; i < xs.size(); ++i) {
          if (xs[i].value != 0) {
            EXPECT_GT(xHits[i], 0) << "x = " << xs[i].value;
          }
        }
      }
    }
  }
}

// The compressed chart shows |Gamma| up to 3 inside a circle of that radius: its grid
// ends there, as the normal chart's ends at the unit circle.
TEST(SmithGrid, TheCompressedChartsGridEndsAtItsOuterCircle) {
  for (std::int32_t density = 0; density <= 2; ++density) {
    for (const bool admittance : {false, true}) {
      SCOPED_TRACE(testing::Message() << "density " << density << (admittance ? " Y" : " Z"));
      KSimpleGraphSource src;
      src.settings.SetGraphType(kGraphSmith);
      src.settings.defaultTitle = false;
      src.settings.title.clear();
      src.settings.smith.chartAxis.maximum = 0;
      src.settings.smith.chartAxis.step = density;
      src.settings.smith.impedanceGrid = !admittance;
      src.settings.smith.admittanceGrid = admittance;
      KRecordingDC dc(800, 800);
      TSmithGrid grid(src);
      RenderGraph(grid, dc, 800, 800);
      const KRectF box = src.plotBox;  // the square around |Gamma| = 3
      const KPointF c = box.Centre();
      const double radius = box.Width() / 2;
      int outer = 0;
      for (const auto* rec : dc.OfKind(KDrawKind::Polyline)) {
        double nearest = 1e9;
        double farthest = 0.0;
        for (const KPointF& p : rec->points) {
          const double d = std::hypot(p.x - c.x, p.y - c.y);
          nearest = std::min(nearest, d);
          farthest = std::max(farthest, d);
        }
        EXPECT_LE(farthest, radius + 1e-6);
        // The outer circle: all the way round at the chart's radius.
        if (nearest > radius - 0.5 && rec->points.size() > 36 &&
            std::fabs(rec->points.front().x - rec->points.back().x) < 1e-6) {
          ++outer;
        }
      }
      EXPECT_EQ(outer, 1);
    }
  }
}

TEST(SmithGrid, NoGridDrawsAxisMarkAndBlackCircleAndValuesAreWritten) {
  KSimpleGraphSource src;
  src.settings.SetGraphType(kGraphSmith);
  src.settings.smith.impedanceGrid = false;
  src.settings.smith.admittanceGrid = false;
  KRecordingDC dc(500, 500);
  auto grid = MakeGrid(src);
  RenderGraph(*grid, dc, 500, 500);
  const auto lines = dc.OfKind(KDrawKind::Polyline);
  ASSERT_EQ(lines.size(), 3U);
  for (const auto* r : lines)
    EXPECT_EQ(r->state.pen.colour, kBlack);

  KSimpleGraphSource shown;
  shown.settings.SetGraphType(kGraphSmith);
  KRecordingDC dc2(500, 500);
  auto grid2 = MakeGrid(shown);
  RenderGraph(*grid2, dc2, 500, 500);
  const auto texts = dc2.Texts();
  for (const char* t : {"0", "0.2", "10.0", "-0.2"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  }
  // No data, no sweep to tell of.
  for (const char* t : {"Swp Max", "Swp Min", "1e-08  GHz"}) {
    EXPECT_EQ(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  }
}

}  // namespace
}  // namespace quill
