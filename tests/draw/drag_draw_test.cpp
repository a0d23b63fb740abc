// What drawing objects draw: outlines, handles in pixels whatever the mapping, and
// inverting feedback.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "draw/drag_rectangle.h"
#include "platform/recording_dc.h"

namespace quill {
namespace {

std::vector<KPointF> Pts(std::initializer_list<KPointF> p) {
  return p;
}

TEST(DragDraw, RectanglesAndLinesDrawTheirOutline) {
  KRecordingDC dc;
  TDragRectangle({10, 20}, {40, 60}).Draw(dc);
  TDragRectangle({10, 20}, {40, 20}).Draw(dc);
  const auto lines = dc.OfKind(KDrawKind::Polyline);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->points, Pts({{10, 20}, {40, 20}, {40, 60}, {10, 60}, {10, 20}}));
  EXPECT_EQ(lines[0]->state.pen.colour, kBlack);
  EXPECT_EQ(lines[0]->state.pen.style, KPenStyle::Solid);
  EXPECT_EQ(lines[0]->state.rasterOp, KRasterOp::Copy);
  EXPECT_EQ(lines[1]->points, Pts({{10, 20}, {40, 20}}));
  // The device context is left as it was found.
  EXPECT_EQ(dc.Pen(), KPen{});
}

// Half the width of a handle as drawn.
double HalfSize(const KDrawRecord& handle) {
  double lo = handle.points.front().x;
  double hi = lo;
  for (const KPointF& p : handle.points) {
    lo = std::min(lo, p.x);
    hi = std::max(hi, p.x);
  }
  return (hi - lo) / 2;
}

TEST(DragDraw, HandlesArePixelSizedAndInverting) {
  KRecordingDC dc(1000, 1000, 1000 * 25.4 / 96, 1000 * 25.4 / 96);
  dc.SetMapMode(KMapMode::Anisotropic);
  dc.SetWindowExt({1000, 1000});
  dc.SetViewportExt({100, 100});  // ten logical units per pixel
  TDragRectangle line({0, 200}, {1000, 200});
  line.DrawSelection(dc);
  const auto handles = dc.OfKind(KDrawKind::Polygon);
  // A line shows its two ends (squares) and its top-edge midpoint (a diamond).
  ASSERT_EQ(handles.size(), 3u);
  const double s = HalfSize(*handles[0]);
  EXPECT_EQ(handles[0]->points, Pts({{-s, 20 - s}, {s, 20 - s}, {s, 20 + s}, {-s, 20 + s}}));
  EXPECT_EQ(handles[2]->points, Pts({{50 - s, 20}, {50, 20 - s}, {50 + s, 20}, {50, 20 + s}}));
  for (const auto* h : handles) {
    EXPECT_EQ(h->state.rasterOp, KRasterOp::NotXor);
    // Filled without an outline: every pixel of it is inverted once, so the whole
    // handle shows, crisp.
    EXPECT_EQ(h->state.pen.style, KPenStyle::Null);
    EXPECT_EQ(h->state.brush.style, KBrushStyle::Solid);
    EXPECT_FALSE(h->state.pen.antialias);
  }
  EXPECT_EQ(dc.Mapping().Mode(), KMapMode::Anisotropic);

  dc.Clear();
  TDragRectangle({0, 0}, {100, 50}).DrawSelection(dc);
  EXPECT_EQ(dc.OfKind(KDrawKind::Polygon).size(), 8u);
}

// Handles big enough to see and to grab on today's screens: about ten pixels across on
// a 96 dpi screen, as many again on a screen of twice the density.
TEST(DragDraw, HandlesAreSizedForTheScreensDensity) {
  struct Case {
    double dpi;
    double halfSize;
  };
  for (const Case c : {Case{96, 5}, Case{144, 7.5}, Case{192, 10}}) {
    SCOPED_TRACE(c.dpi);
    KRecordingDC dc(1000, 1000, 1000 * 25.4 / c.dpi, 1000 * 25.4 / c.dpi);
    TDragRectangle({100, 100}, {400, 300}).DrawSelection(dc);
    const auto handles = dc.OfKind(KDrawKind::Polygon);
    ASSERT_EQ(handles.size(), 8u);
    for (const auto* h : handles)
      EXPECT_NEAR(HalfSize(*h), c.halfSize, 0.5);
  }
}

TEST(DragDraw, FeedbackIsADottedInvertingOutline) {
  KRecordingDC dc;
  TDragRectangle r({0, 0}, {40, 10});
  r.DrawMoveFeedback(dc, {5, 5});
  r.DrawTurnFeedback(dc, 1, {0, 0});
  r.DrawFlipFeedback(dc, 0, {0, 0});
  r.DrawStretchFeedback(dc, kHandleTopLeft, {50, 20}, false);
  const auto outlines = dc.OfKind(KDrawKind::Polyline);
  ASSERT_EQ(outlines.size(), 4u);
  EXPECT_EQ(outlines[0]->points.front(), (KPointF{5, 5}));
  EXPECT_EQ(outlines[1]->points, Pts({{0, -40}, {10, -40}, {10, 0}, {0, 0}, {0, -40}}));
  EXPECT_EQ(outlines[2]->points.front(), (KPointF{-40, 0}));
  EXPECT_EQ(outlines[3]->points.front(), (KPointF{40, 10}));  // turned over, normalised
  for (const auto* o : outlines) {
    EXPECT_EQ(o->state.rasterOp, KRasterOp::Invert);
    EXPECT_EQ(o->state.pen.style, KPenStyle::Dot);
  }
  // Nothing about the object changed.
  EXPECT_EQ(r.GetRect(), (TRect{0, 0, 40, 10}));
}

}  // namespace
}  // namespace quill
