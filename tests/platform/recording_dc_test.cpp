/*
 * Tests KRecordingDC, which keeps one record for each drawing call, in device coordinates,
 * together with the pen, brush, font, raster op and clip that were in force. The tests query those
 * records through Records, OfKind, Texts and BoundingBox. They check how points and pen widths are
 * mapped, how the clip behaves with SaveDC and RestoreDC, how lines are cut at kDeviceLimit and
 * broken at points that are not finite, how arc directions turn under a mirrored mapping, and how
 * text is measured and placed. ChartMapping gives several tests the same y-up mapping.
 */
#include "platform/recording_dc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using quill::KBrush;
using quill::KDrawKind;
using quill::KFontDescription;
using quill::KHAlign;
using quill::KMapMode;
using quill::KPen;
using quill::KPenStyle;
using quill::KPointF;
using quill::KRecordingDC;
using quill::KRectF;
using quill::KSizeF;
using quill::KVAlign;

// A chart-like world: (-1, -1)..(1, 1), y up, shown isotropically in 400 x 200 pixels
// from (100, 0): 100 pixels per unit, the world's (-1, 1) at device (100, 0).
void ChartMapping(KRecordingDC& dc) {
  dc.SetMapMode(KMapMode::Isotropic);
  dc.SetWindowOrg({-1, 1});
  dc.SetWindowExt({2, -2});
  dc.SetViewportOrg({100, 0});
  dc.SetViewportExt({400, 200});
}

// Mapped coordinates pass through floating-point arithmetic, so they are compared within 1e-9.
void ExpectPoint(KPointF actual, KPointF expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(RecordingDC, RecordsDeviceCoordinatesAndResolvedAttributes) {
  KRecordingDC dc(800, 600);
  ChartMapping(dc);
  dc.SelectPen({KPenStyle::Dash, 0.02, {255, 0, 0}, false});
  const std::vector<KPointF> line = {{-1, -1}, {0, 0}, {1, 0.5}};
  dc.Polyline(line);
  // MoveTo and LineTo record a second two-point polyline, while CurrentPosition stays in logical
  // units.
  dc.MoveTo({0, 1});
  dc.LineTo({0, -1});

  const auto polylines = dc.OfKind(KDrawKind::Polyline);
  ASSERT_EQ(polylines.size(), 2U);
  ASSERT_EQ(polylines[0]->points.size(), 3U);
  // x maps to 100 + (x + 1)·100 and y to (1 − y)·100: (−1, −1) lands on (100, 200) and (1, 0.5) on
  // (300, 50).
  ExpectPoint(polylines[0]->points[0], {100, 200});
  ExpectPoint(polylines[0]->points[1], {200, 100});
  ExpectPoint(polylines[0]->points[2], {300, 50});
  ExpectPoint(polylines[1]->points[0], {200, 0});
  ExpectPoint(polylines[1]->points[1], {200, 200});
  ExpectPoint(dc.CurrentPosition(), {0, -1});

  const auto& pen = polylines[0]->state.pen;
  EXPECT_EQ(pen.style, KPenStyle::Dash);
  EXPECT_NEAR(pen.width, 2.0, 1e-9);  // 0.02 units at 100 pixels per unit
  EXPECT_EQ(pen.colour, (quill::KColour{255, 0, 0}));
  EXPECT_FALSE(pen.antialias);

  // A null pen draws no lines, but the current position still moves.
  dc.SelectPen({KPenStyle::Null, 0, {}, true});
  dc.LineTo({1, 1});
  EXPECT_EQ(dc.OfKind(KDrawKind::Polyline).size(), 2U);
  ExpectPoint(dc.CurrentPosition(), {1, 1});

  // The bounding box joins both polylines: x from 100 to 300, and y from 0 to 200 taken from the
  // vertical line.
  const auto box = dc.BoundingBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(*box, (KRectF{100, 0, 300, 200}));
}

TEST(RecordingDC, ClipStaysOnTheDeviceAndSavedStatesComeBack) {
  KRecordingDC dc(800, 600);
  ChartMapping(dc);
  // The clip is given in y-up order, with top 0.5 above bottom −0.5; in device terms it becomes
  // 150..250 by 50..150.
  dc.SetClipRect({-0.5, 0.5, 0.5, -0.5});
  const KRectF deviceClip{150, 50, 250, 150};
  ASSERT_TRUE(dc.ClipRect().has_value());
  // ClipRect reports the clip in logical units of the current mapping, so mapping it back gives
  // the device rectangle.
  EXPECT_EQ(dc.LPtoDP(*dc.ClipRect()), deviceClip);

  const int level = dc.SaveDC();
  EXPECT_EQ(level, 1);
  dc.SelectPen({KPenStyle::Solid, 0, {0, 0, 255}, true});
  // In Text mode with both origins at 0, logical units are device pixels, so the intersection with
  // 0..200 by 0..100 gives 150..200 by 50..100.
  dc.SetMapMode(KMapMode::Text);  // the renderer's pixel mode
  dc.SetWindowOrg({0, 0});
  dc.SetViewportOrg({0, 0});
  dc.IntersectClipRect({0, 0, 200, 100});
  dc.Rectangle({0, 0, 10, 10});
  EXPECT_EQ(dc.Records().back().clip, (KRectF{150, 50, 200, 100}));

  // Restoring level 1 brings back the mapping, pen and clip from before the save; with nothing
  // left saved, RestoreDC() and RestoreDC(0) both fail.
  EXPECT_TRUE(dc.RestoreDC(level));
  EXPECT_FALSE(dc.RestoreDC());  // nothing saved any more
  EXPECT_FALSE(dc.RestoreDC(0));
  dc.Rectangle({-1, 1, 1, -1});
  const auto& r = dc.Records().back();
  EXPECT_EQ(r.rect, (KRectF{100, 0, 300, 200}));
  EXPECT_EQ(r.clip, deviceClip);
  // The blue pen chosen after the save is gone, and the default black returns.
  EXPECT_EQ(r.state.pen.colour, quill::kBlack);
  // The clip cuts the bounding box of what was drawn.
  EXPECT_EQ(*dc.BoundingBox(), (KRectF{150, 50, 250, 150}));

  dc.ClearClip();
  EXPECT_FALSE(dc.ClipRect().has_value());
  // With no clip, GetClipBox is the whole 800 by 600 device in logical units.
  EXPECT_EQ(dc.GetClipBox(), dc.DPtoLP(KRectF{0, 0, 800, 600}));
}

TEST(RecordingDC, LinesAreCutAtTheDeviceLimitAndBrokenAtNonFinitePoints) {
  KRecordingDC dc;
  // The NaN point ends the first piece, and the point at 1e12 is cut at the device limit, which
  // gives three polylines.
  const std::vector<KPointF> line = {{0, 0},   {10, 10},   {NAN, 5}, {20, 20},
                                     {30, 30}, {30, 1e12}, {40, 40}};
  dc.Polyline(line);
  const auto polylines = dc.OfKind(KDrawKind::Polyline);
  ASSERT_EQ(polylines.size(), 3U);
  EXPECT_EQ(polylines[0]->points, (std::vector<KPointF>{{0, 0}, {10, 10}}));
  ASSERT_EQ(polylines[1]->points.size(), 3U);
  ExpectPoint(polylines[1]->points[2], {30, quill::KDC::kDeviceLimit});
  // The way back down from far away starts at the limit, on the true segment.
  ASSERT_EQ(polylines[2]->points.size(), 2U);
  EXPECT_NEAR(polylines[2]->points[0].y, quill::KDC::kDeviceLimit, 1e-6);
  // The segment from (30, 1e12) down to (40, 40) crosses the limit very near its far end, so x
  // falls just short of 40.
  EXPECT_GT(polylines[2]->points[0].x, 39.9999);
  EXPECT_LT(polylines[2]->points[0].x, 40.0);
  ExpectPoint(polylines[2]->points[1], {40, 40});
}

TEST(RecordingDC, ArcAnglesFollowTheMappingDirection) {
  struct Case {
    double windowExtY;
    double start, sweep;
    double deviceStart, deviceSweep;
  };
  // y up: a quarter from 0 to 90 degrees runs anticlockwise on the device too; y down
  // mirrors it.
  for (const Case c : {Case{-100, 0, 90, 0, 90}, Case{-100, 90, -180, 90, -180},
                       Case{100, 0, 90, 0, -90}, Case{100, 90, 45, -90, -45}}) {
    KRecordingDC dc;
    dc.SetMapMode(KMapMode::Isotropic);
    dc.SetWindowExt({100, c.windowExtY});
    dc.SetViewportExt({100, 100});
    dc.Arc({-10, -10, 10, 10}, c.start, c.sweep);
    const auto arcs = dc.OfKind(KDrawKind::Arc);
    ASSERT_EQ(arcs.size(), 1U);
    EXPECT_NEAR(arcs[0]->startDeg, c.deviceStart, 1e-9);
    EXPECT_NEAR(arcs[0]->sweepDeg, c.deviceSweep, 1e-9);
    // The recorded end point is the logical end point mapped.
    const double a = (c.start + c.sweep) * std::numbers::pi / 180;
    ExpectPoint(arcs[0]->points[1], dc.LPtoDP(KPointF{10 * std::cos(a), 10 * std::sin(a)}));
  }
}

TEST(RecordingDC, TextIsMeasuredAndPlacedByItsAlignment) {
  KRecordingDC dc;
  dc.SetMapMode(KMapMode::Anisotropic);
  dc.SetWindowExt({100, 100});
  dc.SetViewportExt({200, 200});  // two pixels per unit
  KFontDescription font;
  font.height = 10;  // 20 pixels
  font.weight = 700;
  font.italic = 1;
  dc.SelectFont(font);

  const KSizeF ext = dc.GetTextExtent("abcd");
  EXPECT_NEAR(ext.cx, 4 * 0.6 * 10, 1e-9);  // logical units again
  EXPECT_NEAR(ext.cy, 10, 1e-9);
  const auto tm = dc.GetTextMetrics();
  // Ascent and descent come to 0.8 and 0.2 of the font height.
  EXPECT_NEAR(tm.ascent, 8, 1e-9);
  EXPECT_NEAR(tm.descent, 2, 1e-9);

  struct Case {
    KHAlign h;
    KVAlign v;
    KRectF box;  // device box of "abcd" (48 x 20 pixels) anchored at device (100, 100)
  };
  // Logical (50, 50) is device (100, 100). Centre/Baseline puts x at 100 ± 24, and the 16-pixel
  // ascent above the baseline gives a top of 84 and the 4-pixel descent a bottom of 104.
  for (const Case c : {Case{KHAlign::Left, KVAlign::Top, {100, 100, 148, 120}},
                       Case{KHAlign::Centre, KVAlign::Baseline, {76, 84, 124, 104}},
                       Case{KHAlign::Right, KVAlign::Bottom, {52, 80, 100, 100}}}) {
    dc.SetTextAlign({c.h, c.v});
    dc.TextOut({50, 50}, "abcd");
    const auto& r = dc.Records().back();
    EXPECT_EQ(r.text, "abcd");
    EXPECT_NEAR(r.rect.left, c.box.left, 1e-9);
    EXPECT_NEAR(r.rect.top, c.box.top, 1e-9);
    EXPECT_NEAR(r.rect.right, c.box.right, 1e-9);
    EXPECT_NEAR(r.rect.bottom, c.box.bottom, 1e-9);
    EXPECT_EQ(r.state.font.weight, 700);
    EXPECT_TRUE(r.state.font.italic);
    // A height of 10 units at 2 pixels per unit is 20 pixels.
    EXPECT_NEAR(r.state.font.pixelSize, 20, 1e-9);
  }

  // Rotated by 90 degrees the text reads upwards from its anchor.
  font.escapement = 900;
  dc.SelectFont(font);
  dc.SetTextAlign({KHAlign::Left, KVAlign::Baseline});
  dc.TextOut({50, 50}, "abcd");
  const KRectF up = dc.Records().back().rect;
  // The 48-pixel length runs upward from the anchor, with the 16-pixel ascent to its left and the
  // 4-pixel descent to its right.
  EXPECT_NEAR(up.left, 100 - 16, 1e-9);
  EXPECT_NEAR(up.right, 100 + 4, 1e-9);
  EXPECT_NEAR(up.top, 100 - 48, 1e-9);
  EXPECT_NEAR(up.bottom, 100, 1e-9);

  // Texts lists each TextOut in call order: three aligned ones, then the rotated one.
  EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"abcd", "abcd", "abcd", "abcd"}));
}

TEST(RecordingDC, ShapesCarryPenBrushAndRasterOp) {
  KRecordingDC dc;
  dc.SelectBrush(KBrush::SolidBrush({128, 128, 128}));
  dc.SetRasterOp(quill::KRasterOp::NotXor);
  const std::vector<KPointF> tri = {{0, 0}, {10, 0}, {5, 8}};
  dc.Polygon(tri);
  dc.Ellipse({0, 0, 20, 10});
  dc.SetPixel({3, 4}, {192, 192, 192});
  dc.FillRect({1, 2, 3, 4}, {1, 2, 3});
  // Polygon, Ellipse, SetPixel and FillRect each add one record. SetPixel and FillRect keep their
  // own colour in the record rather than one taken from the pen or brush.
  ASSERT_EQ(dc.Records().size(), 4U);
  for (const auto& r : dc.Records())
    EXPECT_EQ(r.state.rasterOp, quill::KRasterOp::NotXor);
  EXPECT_EQ(dc.Records()[0].state.brush, KBrush::SolidBrush({128, 128, 128}));
  EXPECT_EQ(dc.Records()[1].rect, (KRectF{0, 0, 20, 10}));
  EXPECT_EQ(dc.Records()[2].colour, (quill::KColour{192, 192, 192}));
  EXPECT_EQ(dc.Records()[3].colour, (quill::KColour{1, 2, 3}));
}

}  // namespace
