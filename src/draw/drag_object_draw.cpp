// The drawing operations of drawing objects, all through the device context.

#include <cmath>
#include <vector>

#include "draw/drag_object.h"
#include "draw/orientation.h"
#include "platform/kdc.h"

namespace quill {

namespace {
// Widens an integer logical point to the double point that KDC calls take.
KPointF F(TPoint p) {
  return {static_cast<double>(p.x), static_cast<double>(p.y)};
}
}  // namespace

void TDragObject::PrepareDC(KDC& dc) const {
  // The state is saved first so that the single RestoreDC in RestoreDC puts back the pen, brush
  // and background mode together; the two calls must be paired.
  dc.SaveDC();
  dc.SelectPen(KPen{KPenStyle::Solid, 0.0, kBlack});
  dc.SelectBrush(KBrush::HollowBrush());
  dc.SetBackgroundMode(KBackgroundMode::Transparent);
}

void TDragObject::RestoreDC(KDC& dc) const {
  dc.RestoreDC();
}

void TDragObject::Draw(KDC& dc) const {
  PrepareDC(dc);
  // Without a graphic, the base object draws nothing.
  if (graphic_) graphic_->Draw(dc, origin_, 0, orientation_);
  RestoreDC(dc);
}

void TDragObject::DrawOutline(KDC& dc, const TRect& r) const {
  // A flat rectangle (zero width or height) is drawn as one segment rather than as a box whose
  // sides lie on top of each other.
  if (r.top == r.bottom || r.left == r.right) {
    const KPointF line[] = {F(r.TopLeft()), F(r.BottomRight())};
    dc.Polyline(line);
    return;
  }
  // Five points: the last one repeats the first to close the outline.
  const KPointF box[] = {F({r.left, r.top}), F({r.right, r.top}), F({r.right, r.bottom}),
                         F({r.left, r.bottom}), F({r.left, r.top})};
  dc.Polyline(box);
}

void TDragObject::DrawFeedback(KDC& dc, const TRect& rect) const {
  dc.SaveDC();
  // Uses a dotted pen and an inverting raster op, so drawing the same rectangle a second time
  // erases it; callers remove feedback by drawing it again with the same arguments.
  dc.SelectPen(KPen{KPenStyle::Dot, 0.0, kBlack, false});
  dc.SelectBrush(KBrush::HollowBrush());
  dc.SetRasterOp(KRasterOp::Invert);
  DrawOutline(dc, rect);
  dc.RestoreDC();
}

void TDragObject::DrawMoveFeedback(KDC& dc, TPoint offset) const {
  DrawFeedback(dc, GetRect().Offset(offset));
}

void TDragObject::DrawTurnFeedback(KDC& dc, std::int32_t quarterTurns, TPoint pivot) const {
  const TRect r = GetRect();
  // Turned corners may swap order, so Normalized restores left <= right and top <= bottom before
  // drawing.
  DrawFeedback(dc, TRect(RotatePoint(r.TopLeft(), quarterTurns, pivot),
                         RotatePoint(r.BottomRight(), quarterTurns, pivot))
                       .Normalized());
}

void TDragObject::DrawFlipFeedback(KDC& dc, std::int32_t axisFlag, TPoint pivot) const {
  const TRect r = GetRect();
  DrawFeedback(dc, TRect(MirrorPoint(r.TopLeft(), axisFlag, pivot),
                         MirrorPoint(r.BottomRight(), axisFlag, pivot))
                       .Normalized());
}

void TDragObject::DrawFocus(KDC& dc) const {
  const TRect r = GetRect();
  dc.SaveDC();
  dc.SelectPen(KPen{KPenStyle::Dash, 0.0, kBlack, false});
  dc.SelectBrush(KBrush::HollowBrush());
  dc.SetRasterOp(KRasterOp::Invert);
  // Inset by one unit on each side: bounds (100,100,200,200) give a focus box of
  // (101,101,199,199).
  dc.Rectangle(KRectF(r.left + 1.0, r.top + 1.0, r.right - 1.0, r.bottom - 1.0));
  dc.RestoreDC();
}

std::vector<std::pair<std::int32_t, TPoint>> TDragObject::GetHandlePoints(const KDC& dc) const {
  std::vector<std::pair<std::int32_t, TPoint>> out;
  for (const auto& [code, p] : Handles()) {
    // The device point is clamped to plus or minus kDeviceLimit before rounding, so the int32 cast
    // stays in range even at extreme zoom.
    const KPointF d = dc.LPtoDP(F(p));
    const double limit = KDC::kDeviceLimit;
    out.push_back(
        {code,
         {static_cast<std::int32_t>(std::lround(std::fmax(-limit, std::fmin(limit, d.x)))),
          static_cast<std::int32_t>(std::lround(std::fmax(-limit, std::fmin(limit, d.y))))}});
  }
  return out;
}

void TDragObject::DrawHandles(KDC& dc,
                              const std::vector<std::pair<std::int32_t, TPoint>>& device) const {
  // Handles keep their size in pixels whatever the zoom. Filled without an outline, so
  // that every pixel of one is inverted once: an outline drawn over the fill would
  // invert its pixels back and leave only a speck.
  dc.SaveDC();
  // A default mapping makes the half size s a size in pixels, which is why the points passed in
  // must already be device points.
  dc.SetMapping(KDCMapping{});
  dc.SelectPen(KPen{KPenStyle::Null, 0.0, kBlack, false});
  dc.SelectBrush(KBrush::SolidBrush(kBlack));
  // With a black fill, NotXor changes each pixel in a way that a second pass undoes, so calling
  // DrawSelection twice hides the handles.
  dc.SetRasterOp(KRasterOp::NotXor);
  const double s = HandleHalfSize(dc.DeviceInfo());
  for (const auto& [code, p] : device) {
    const double x = p.x;
    const double y = p.y;
    // Codes above zero get a square; zero and negative codes get a diamond. For example, s = 3 at
    // (50,50) gives the square from (47,47) to (53,53).
    if (code > 0) {
      const KPointF square[] = {{x - s, y - s}, {x + s, y - s}, {x + s, y + s}, {x - s, y + s}};
      dc.Polygon(square);
    } else {
      const KPointF diamond[] = {{x - s, y}, {x, y - s}, {x + s, y}, {x, y + s}};
      dc.Polygon(diamond);
    }
  }
  dc.RestoreDC();
}

void TDragObject::DrawSelection(KDC& dc) const {
  DrawHandles(dc, GetHandlePoints(dc));
}

}  // namespace quill
