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

void KViewManipulator::DrawFeedback(KDC& dc) const {
  if (active_ && pressed_) DrawRubberRect(dc, Rectangle());
}

void KZoomAreaVwManip::MouseUp() {
  const bool zoom = pressed_;
  const TRect r = Rectangle();
  KViewManipulator::MouseUp();
  if (zoom && zoomToRect_) zoomToRect_(r);
}

std::int32_t KZoomAreaVwManip::Cursor() const {
  return kCursorZoomArea;
}

}  // namespace quill
