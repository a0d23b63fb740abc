#include "draw/view_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/recording_dc.h"

namespace {

using quill::TPoint;
using quill::TRect;
using quill::TViewMapping;

TViewMapping GraphView() {
  TViewMapping v;
  v.SetMarginRule(TViewMapping::GraphPageMargins);
  return v;
}

TEST(ViewMapping, MarginRules) {
  const TPoint spacing{100, 100};
  // An empty drawing: 5 % of 4096 is 204 units.
  EXPECT_EQ(TViewMapping::DrawingMargins({0, 0, 4096, 4096}, spacing),
            (TRect{-204, -204, 4300, 4300}));
  // Small drawings get at least one grid step; the larger side decides.
  EXPECT_EQ(TViewMapping::DrawingMargins({0, 0, 300, 100}, spacing), (TRect{-100, -100, 400, 200}));
  EXPECT_EQ(TViewMapping::DrawingMargins({0, 0, 4000, 100}, spacing),
            (TRect{-200, -200, 4200, 300}));
  // A graph page: 1 % of the larger side, truncated.
  EXPECT_EQ(TViewMapping::GraphPageMargins({0, 0, 1000, 500}), (TRect{-10, -10, 1010, 510}));
  EXPECT_EQ(TViewMapping::GraphPageMargins({0, 0, 150, 50}), (TRect{-1, -1, 151, 51}));
  // Nothing grows past the coordinate limit.
  EXPECT_EQ(TViewMapping::GraphPageMargins({-50000, 0, 50000, 10}),
            (TRect{-50000, -1000, 50000, 1010}));
}

TEST(ViewMapping, ViewAllOfAnEmptyDrawingInAWideWindow) {
  TViewMapping v;
  v.SetClientSize({800, 600});
  v.ViewAll({0, 0, 4096, 4096});
  // Margins of 204, left and top truncated to scroll units, right and bottom rounded out.
  EXPECT_EQ(v.LogicalWindow(), (TRect{-200, -200, 4305, 4305}));
  EXPECT_EQ(v.ScrollArea(), (TRect{-4705, -4705, 8810, 8810}));
  EXPECT_EQ(v.Zoom(), 1.0);
  // The square window fills the height and sits in the middle of the width.
  EXPECT_EQ(v.ViewportExtent(), (TPoint{600, 600}));
  EXPECT_EQ(v.ViewportOrigin(), (TPoint{100, 0}));
  EXPECT_EQ(v.LogicalToPixel(v.LogicalWindow()), (TRect{100, 0, 700, 600}));
  EXPECT_EQ(v.ScrollPosition(), v.BaseScroll());
  // The scroll area is three windows wide: the range covers two window widths.
  // The scroll area is three windows across: 600 pixels beside the window on either
  // side, less the 100 pixels of client already beside it horizontally.
  EXPECT_EQ(v.ScrollRange(), (TPoint{100, 120}));
}

struct ViewCase {
  const char* name;
  TRect extent;
  TPoint client;
  bool graphPage;
};

const ViewCase kViewCases[] = {
    {"empty drawing, tall window", {0, 0, 4096, 4096}, {300, 900}, false},
    {"wide page, square window", {-3000, -1500, 3000, 1500}, {500, 500}, true},
    {"tall page, wide window", {100, 100, 600, 2100}, {1600, 1000}, true},
    {"tiny page", {0, 0, 150, 50}, {390, 260}, true},
    {"page at the coordinate limit", {-49000, -49000, 49000, 49000}, {800, 600}, false},
};

class ViewAllTable : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewAllTable, ShowsTheWholePageCentredAndMapsBothWays) {
  const ViewCase& c = GetParam();
  TViewMapping v = c.graphPage ? GraphView() : TViewMapping();
  v.SetClientSize(c.client);
  v.ViewAll(c.extent);

  const TRect px = v.LogicalToPixel(v.LogicalWindow());
  // Inside the client, filling it one way, centred.
  EXPECT_GE(px.left, -1);
  EXPECT_GE(px.top, -1);
  EXPECT_LE(px.right, c.client.x + 1);
  EXPECT_LE(px.bottom, c.client.y + 1);
  EXPECT_TRUE(std::abs(px.Width() - c.client.x) <= 1 || std::abs(px.Height() - c.client.y) <= 1);
  EXPECT_LE(std::abs(px.left + px.right - c.client.x), 2);
  EXPECT_LE(std::abs(px.top + px.bottom - c.client.y), 2);
  // The page itself is inside the window.
  const TRect page = v.LogicalToPixel(c.extent);
  EXPECT_GE(page.left, px.left);
  EXPECT_LE(page.right, px.right);

  // Ranges are even, or -1 when there is nothing to scroll; the position is centred.
  for (const int r : {v.ScrollRange().x, v.ScrollRange().y})
    EXPECT_TRUE(r == -1 || r % 2 == 0);
  EXPECT_EQ(v.ScrollPosition(), v.BaseScroll());

  // Over the window, a device context prepared by the view maps as the view's own
  // (truncating) conversions do, within a logical unit and a pixel.
  quill::KRecordingDC dc(c.client.x, c.client.y);
  v.PrepareDC(dc);
  const double unitsPerPixel =
      v.LogicalWindow().Width() / static_cast<double>(v.ViewportExtent().x);
  const int pixelTolerance = static_cast<int>(std::ceil(1 / unitsPerPixel)) + 1;
  for (const TPoint p : {TPoint{px.left, px.top}, TPoint{(px.left + px.right) / 2, px.bottom - 1},
                         TPoint{px.right - 1, (px.top + px.bottom) / 2}}) {
    const TPoint l = v.PixelToLogical(p);
    const TPoint back = v.LogicalToPixel(l);
    EXPECT_LE(std::abs(back.x - p.x), pixelTolerance);
    EXPECT_LE(std::abs(back.y - p.y), pixelTolerance);
    const quill::KPointF d =
        dc.DPtoLP(quill::KPointF{static_cast<double>(p.x), static_cast<double>(p.y)});
    EXPECT_NEAR(d.x, l.x, unitsPerPixel + 1);
    EXPECT_NEAR(d.y, l.y, unitsPerPixel + 1);
  }
}

std::string ViewCaseName(const ::testing::TestParamInfo<ViewCase>& param) {
  std::string n = param.param.name;
  for (char& ch : n) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return n;
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewAllTable, ::testing::ValuesIn(kViewCases), ViewCaseName);

TEST(ViewMapping, AtTheCoordinateLimitThereIsNothingToScroll) {
  TViewMapping v;
  v.SetClientSize({800, 600});
  v.ViewAll({-49000, -49000, 49000, 49000});
  EXPECT_EQ(v.LogicalWindow(), (TRect{-50000, -50000, 50000, 50000}));
  EXPECT_EQ(v.ScrollArea(), v.LogicalWindow());
  EXPECT_EQ(v.ScrollRange(), (TPoint{-1, -1}));
  EXPECT_EQ(v.ScrollPosition(), (TPoint{0, 0}));
}

TEST(ViewMapping, AnEmptyClientAreaChangesNothingAndDividesByNothing) {
  TViewMapping v;
  v.SetClientSize({800, 600});
  v.ViewAll({0, 0, 4096, 4096});
  const TPoint range = v.ScrollRange();
  v.SetClientSize({0, 0});
  v.ViewAll({0, 0, 1000, 1000});
  EXPECT_EQ(v.ScrollRange(), range);
  const TPoint e = v.ViewportExtent();
  EXPECT_GE(e.x, 1);
  EXPECT_GE(e.y, 1);
  (void)v.PixelToLogical(TPoint{5, 5});
}

const TRect kEmpty{0, 0, 4096, 4096};
const TPoint kSpacing{100, 100};

TPoint Centre(const TRect& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST(ViewMapping, ZoomInKeepsTheMiddleAndViewPreviousGoesBackOneStep) {
  TViewMapping v;
  v.SetClientSize({800, 600});
  v.ViewAll(kEmpty);
  const TPoint middle = Centre(v.VisibleRegion());
  ASSERT_TRUE(v.ZoomIn(kEmpty, kSpacing));
  EXPECT_EQ(v.Zoom(), 2.0);
  const TRect first = v.VisibleRegion();
  EXPECT_NEAR(first.Width(), 2 * v.LogicalWindow().Width() * 800 / 600 / 4, 20);
  ASSERT_TRUE(v.ZoomIn(kEmpty, kSpacing));
  EXPECT_EQ(v.Zoom(), 4.0);
  const TRect second = v.VisibleRegion();
  // The middle of the picture stays in the middle (within a scroll unit in pixels).
  const double unitsPerPixel = second.Width() / 800.0;
  EXPECT_NEAR(Centre(second).x, middle.x, 10 * unitsPerPixel + 1);
  EXPECT_NEAR(Centre(second).y, middle.y, 10 * unitsPerPixel + 1);

  v.ViewPrevious();
  EXPECT_EQ(v.Zoom(), 2.0);
  EXPECT_EQ(v.VisibleRegion(), first);
  v.ViewPrevious();
  EXPECT_EQ(v.Zoom(), 4.0);
  EXPECT_EQ(v.VisibleRegion(), second);
}

TEST(ViewMapping, ZoomInStopsBelowTwoGridSteps) {
  TViewMapping v;
  v.SetClientSize({400, 400});
  v.ViewAll(kEmpty);
  int steps = 0;
  while (v.ZoomIn(kEmpty, kSpacing)) {
    ASSERT_LT(++steps, 20);
  }
  const TRect shown = v.VisibleRegion();
  EXPECT_TRUE(shown.Width() < 200 || shown.Height() < 200);
  // One step earlier it was still at least 200 units both ways.
  EXPECT_GE(shown.Width() * 2, 200 - 2);
  const double zoom = v.Zoom();
  EXPECT_FALSE(v.ZoomIn(kEmpty, kSpacing));
  EXPECT_EQ(v.Zoom(), zoom);
}

TEST(ViewMapping, ZoomOutStopsWhenTheLimitSquareFits) {
  TViewMapping v;
  v.SetClientSize({800, 600});
  v.ViewAll(kEmpty);
  double zoom = v.Zoom();
  for (int i = 0; i < 30; ++i) {
    v.ZoomOut(kEmpty);
    ASSERT_LE(v.Zoom(), zoom);
    zoom = v.Zoom();
  }
  const TRect square = v.LogicalToPixel(TRect{-50000, -50000, 50000, 50000});
  // The square fills the window's height (the smaller side) and no more.
  EXPECT_NEAR(square.Height(), 600, 2);
  EXPECT_LE(square.Width(), 800 + 2);
  v.ZoomOut(kEmpty);
  EXPECT_NEAR(v.Zoom(), zoom, 1e-9 * zoom);
}

TEST(ViewMapping, ZoomToANarrowRectangleWidensItToOneGridStep) {
  TViewMapping v;
  v.SetClientSize({800, 600});
  v.ViewAll(kEmpty);
  ASSERT_TRUE(v.ZoomToRect({1000, 1000, 1040, 1300}, kEmpty, kSpacing));
  const TRect shown = v.VisibleRegion();
  // The widened rectangle (1000, 1000)-(1100, 1300) fills the window's height.
  EXPECT_NEAR(shown.Height(), 300, 6);
  EXPECT_GE(shown.Width(), 100);
  EXPECT_FALSE(v.ZoomToRect({5, 5, 5, 50}, kEmpty, kSpacing));  // no width: nothing
  const TRect px = v.LogicalToPixel(TRect{1000, 1000, 1100, 1300});
  EXPECT_GE(px.top, -10);
  EXPECT_LE(px.bottom, 610);
  EXPECT_GE(px.left, 0);
  EXPECT_LE(px.right, 800);
}

}  // namespace
