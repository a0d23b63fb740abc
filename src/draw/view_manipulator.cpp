/*
 * Tracks a press-drag-release rectangle from an anchor to the current point and draws it as a
 * dotted inverting frame. The zoom-area subclass turns automatic scrolling off when started and
 * passes the rectangle to its callback on release. Cancel and MouseUp both clear the active and
 * pressed state and turn automatic scrolling back on.
 */
#include "draw/view_manipulator.h"

#include "draw/drag_codes.h"
#include "platform/kdc.h"

namespace quill {

void DrawRubberRect(KDC& dc, const TRect& r) {
  const int level = dc.SaveDC();
  dc.SelectPen(KPen{KPenStyle::Dot, 0.0, kBlack, false});
  dc.SelectBrush(KBrush::HollowBrush());
  dc.SetRasterOp(KRasterOp::Invert);
  dc.Rectangle(KRectF(r.left, r.top, r.right, r.bottom));
  dc.RestoreDC(level);
}

KViewManipulator::~KViewManipulator() {
  // Calls the base Cancel directly; in a destructor, derived overrides are not reached anyway.
  if (active_) KViewManipulator::Cancel();
}

void KViewManipulator::Cancel() {
  active_ = false;
  pressed_ = false;
  AutoScroll(true);
}

void KViewManipulator::MouseUp() {
  active_ = false;
  pressed_ = false;
  AutoScroll(true);
}

void KViewManipulator::DoubleClick(TPoint point) {
  anchor_ = point;
  // A double click without a press also resets the current point, giving an empty rectangle at the
  // anchor.
  if (!pressed_) current_ = point;
  pressed_ = true;
}

void KViewManipulator::DrawFeedback(KDC& dc) const {
  if (active_ && pressed_) DrawRubberRect(dc, Rectangle());
}

void KZoomAreaVwManip::Start() {
  AutoScroll(false);
  KViewManipulator::Start();
}

void KZoomAreaVwManip::MouseUp() {
  // Reads pressed_ and the rectangle before the base MouseUp clears them, so a release without a
  // press does not zoom.
  const bool zoom = pressed_;
  const TRect r = Rectangle();
  KViewManipulator::MouseUp();
  if (zoom && zoomToRect_) zoomToRect_(r);
}

std::int32_t KZoomAreaVwManip::Cursor() const {
  return kCursorZoomArea;
}

}  // namespace quill
