/*
 * Rotates or mirrors the selection through one drag. After Do, the press fixes a snapped pivot.
 * Moves beyond a grid step let the subclass choose a turn from the direction out of the pivot, and
 * the release applies it. TPivotCommand draws an inverting line from the pivot to the mouse and
 * asks the subclass to outline each object as turned. TRotateCommand keeps 0-3 quarter turns and
 * refuses a turn that would leave the coordinate limit. TFlipCommand keeps the axis and whether a
 * flip took place. Undo and Redo reselect the objects and call Apply again.
 */
#include "draw/turn_commands.h"

#include <cstdlib>

#include "draw/drag_doc_implement_base.h"
#include "draw/drag_object.h"
#include "draw/orientation.h"
#include "platform/kdc.h"
#include "platform/ui_services.h"

namespace quill {

void TPivotCommand::Do() {
  TMouseCommand::Do();
  Notify(vnDragBeginCapture);
  Notify(vnDragSetCursor, kCursorRotate);
  Notify(vnDragAutoScroll, 0);
  // bounds_ is the selection's extent, which rotation checks against the coordinate limit.
  bounds_ = UnionOfBounds(objects_);
}

void TPivotCommand::MouseDown(TPoint point) {
  // The pivot is snapped, and last_ starts there so that the rubber line has no length until the
  // mouse moves.
  pivot_ = last_ = Snapped(point);
  started_ = true;
}

void TPivotCommand::MouseMove(TPoint point, bool /*force*/) {
  if (!started_ || !active_) return;
  last_ = point;
  const TPoint d = point - pivot_;
  const TPoint g = GetGridSpacing();
  // Moves within one grid step of the pivot choose nothing. With grid (10,10), a delta of (8,-9)
  // is ignored.
  if (std::abs(d.x) > g.x || std::abs(d.y) > g.y) {
    if (Choose(d)) Notify(vnDragSetCursor, DragCursor());
    feedbackShown_ = true;
  }
  // Repaints on every move, because the rubber line follows the mouse even without a choice.
  FeedbackChanged();
}

bool TPivotCommand::MouseUp(TPoint /*point*/) {
  // A release before the pivot was pressed is the end of the menu's click.
  if (!started_) return false;
  feedbackShown_ = false;
  FeedbackChanged();
  if (!Apply(false)) Notify(vnDragSetCursor, kCursorDefault);
  // Ends the drag; the auto-scroll notice with 1 matches the one with 0 sent in Do.
  active_ = false;
  Notify(vnDragSetCursor, kCursorDefault);
  Notify(vnDragAutoScroll, 1);
  return true;
}

void TPivotCommand::DrawFeedback(KDC& dc) const {
  if (!started_) return;
  // The line is drawn with an inverting pen inside a saved DC state. Drawing it again erases it,
  // and the pen does not carry over to later drawing.
  const int level = dc.SaveDC();
  dc.SelectPen(KPen{KPenStyle::Solid, 0.0, kBlack, false});
  dc.SetRasterOp(KRasterOp::Invert);
  const KPointF line[2] = {{static_cast<double>(pivot_.x), static_cast<double>(pivot_.y)},
                           {static_cast<double>(last_.x), static_cast<double>(last_.y)}};
  dc.Polyline(line);
  dc.RestoreDC(level);
  if (!feedbackShown_) return;
  for (const TDragObject* o : objects_)
    DrawObjectFeedback(dc, *o);
}

// --- Rotate ---------------------------------------------------------------------------------

bool TRotateCommand::Choose(TPoint d) {
  // The two diagonals through the pivot split the drag into quadrants. Right gives 0 turns and
  // left 2; up (0,-10) makes a true and b false, so 1 turn; down (0,10) gives 3.
  const bool a = d.y < d.x;
  const bool b = -d.y < d.x;
  const std::int32_t turns = !a && !b ? 2 : (a && !b ? 1 : (!a && b ? 3 : 0));
  // Returns false while the quadrant is unchanged, so the cursor is reset only on a change.
  if (turns == turns_) return false;
  turns_ = turns;
  return true;
}

void TRotateCommand::DrawObjectFeedback(KDC& dc, const TDragObject& object) const {
  if (turns_ != 0 && !object.HasFlag(kDragIgnoreRotate))
    object.DrawTurnFeedback(dc, turns_, pivot_);
}

bool TRotateCommand::Apply(bool reverse) {
  // Only 1-3 quarter turns are applied; 0 means no turn or a refused one.
  if (container_ == nullptr || turns_ < 1 || turns_ > 3) return false;
  if (!reverse) {
    // The turned selection must stay inside the coordinate limit.
    const TRect turned = TRect(RotatePoint(bounds_.TopLeft(), turns_, pivot_),
                               RotatePoint(bounds_.BottomRight(), turns_, pivot_))
                             .Normalized();
    if (turned.left < -kCommandLimit || turned.top < -kCommandLimit ||
        turned.right > kCommandLimit || turned.bottom > kCommandLimit) {
      platform::UI().Beep();
      // A refused turn sets turns_ to 0, so IsUndoable is false and a later Apply does nothing.
      turns_ = 0;
      return false;
    }
  }
  // Undo passes the negated count.
  container_->RotateSelection(reverse ? -turns_ : turns_, pivot_);
  return true;
}

void TRotateCommand::Undo() {
  ReselectObjects();
  Apply(true);
  done_ = false;
}

void TRotateCommand::Redo() {
  ReselectObjects();
  Apply(false);
  done_ = true;
}

// --- Flip -------------------------------------------------------------------------------------

bool TFlipCommand::Choose(TPoint d) {
  // A mainly horizontal drag, ties included, gives axis 1, and otherwise axis 0. For example,
  // (10,-10) gives 1.
  const std::int32_t axis = std::abs(d.y) <= std::abs(d.x) ? 1 : 0;
  // The first choice also reports a change, so the cursor is set at least once.
  const bool changed = !chosen_ || axis != axis_;
  axis_ = axis;
  chosen_ = true;
  return changed;
}

void TFlipCommand::DrawObjectFeedback(KDC& dc, const TDragObject& object) const {
  if (chosen_ && !object.HasFlag(kDragIgnoreFlip)) object.DrawFlipFeedback(dc, axis_, pivot_);
}

// reverse is ignored: mirroring twice about the same axis and pivot gives back the original
// points.
bool TFlipCommand::Apply(bool /*reverse*/) {
  if (container_ == nullptr || !chosen_) return false;
  container_->FlipSelection(axis_, pivot_);
  // flipped_ stays true once set, so the command remains undoable across Undo and Redo.
  flipped_ = true;
  return true;
}

void TFlipCommand::Undo() {
  ReselectObjects();
  Apply(true);
  done_ = false;
}

void TFlipCommand::Redo() {
  ReselectObjects();
  Apply(false);
  done_ = true;
}

}  // namespace quill
