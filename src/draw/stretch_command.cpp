/*
 * Stretches one stretchable selected object near the press point by a handle. Do picks that object
 * into objects_[0], where Target() reads it. Mouse moves track an offset from the press point. The
 * release saves the object's control points and then applies the stretch. If the stretched object
 * is no longer valid, it is taken out of the container and held until Restore reinserts it. Undo
 * puts the saved points back, and Redo applies the same handle and offset again.
 */
#include "draw/stretch_command.h"

#include <cstdlib>
#include <utility>

#include "draw/drag_codes.h"
#include "draw/drag_doc_implement_base.h"
#include "draw/drag_stretch.h"

namespace quill {

// Both tolerance components size the pick box, while only tolerance_.x serves as the hit-test
// radius.
TStretchCommand::TStretchCommand(TPoint start, std::int32_t handle, TPoint tolerance)
    : start_(start), handle_(handle), tolerance_(tolerance) {
  readoutLevel_ = 3;
  name_ = "Stretch Object";
}

TStretchCommand::~TStretchCommand() = default;

TDragStretch* TStretchCommand::Target() const {
  // Null when nothing was picked or the first object is not a TDragStretch.
  return objects_.IsEmpty() ? nullptr : dynamic_cast<TDragStretch*>(objects_[0]);
}

void TStretchCommand::Do() {
  // Picks at most one object: the first selected stretchable one that meets the tolerance box or
  // passes the hit test.
  objects_.Flush();
  if (container_ != nullptr) {
    const TRect box{start_.x - tolerance_.x, start_.y - tolerance_.y, start_.x + tolerance_.x,
                    start_.y + tolerance_.y};
    const auto tolerance = static_cast<float>(tolerance_.x);
    for (TDragObject* o : container_->Selection()) {
      auto* stretch = dynamic_cast<TDragStretch*>(o);
      if (stretch == nullptr || !stretch->HasFlag(kDragStretchable)) continue;
      if (stretch->Intersects(box) || stretch->HitTest(start_, tolerance)) {
        objects_.Append(o);
        break;
      }
    }
  }
  // active_ is set even when nothing was picked; MouseMove then returns early on the null Target.
  active_ = true;
  SetStatus(start_, start_, 2);
}

TPoint TStretchCommand::OffsetAt(TPoint point) const {
  TPoint d = point - start_;
  if (CanSnap()) d = SnapToGrid(d, GetGridSpacing());
  const TDragStretch* target = Target();
  // While constraining, the larger component wins and the smaller is zeroed, unless the handle
  // axis keeps it (axis 1 keeps y, axis 2 keeps x). For example, d (30,5) on axis 0 becomes
  // (30,0).
  if (container_ != nullptr && container_->Constrain() && target != nullptr) {
    const std::int32_t axis = target->GetHandleAxis(handle_);
    if (std::abs(d.x) > std::abs(d.y)) {
      if (axis != 1) d.y = 0;
    } else if (axis != 2) {
      d.x = 0;
    }
    // For a negative handle the axis zeroes one component whichever way the drag leans: axis 2
    // drops y and axis 1 drops x.
    if (handle_ < 0) {
      if (axis == 2) d.y = 0;
      if (axis == 1) d.x = 0;
    }
  }
  return d;
}

void TStretchCommand::MouseMove(TPoint point, bool force) {
  if (!active_ || Target() == nullptr) return;
  const TPoint d = OffsetAt(point);
  if (container_ != nullptr && container_->Constrain()) {
    const std::int32_t axis = Target()->GetHandleAxis(handle_);
    // Ties count as horizontal, because vertical needs a strictly larger y.
    const bool vertical = std::abs(d.x) < std::abs(d.y);
    if (vertical && axis != 2) Notify(vnDragSetCursor, kCursorSizeNs);
    if (!vertical && axis != 1) Notify(vnDragSetCursor, kCursorSizeWe);
  }
  if (d == offset_ && !force) return;
  offset_ = d;
  feedbackShown_ = true;
  SetStatus(start_, start_ + offset_, 2);
  FeedbackChanged();
}

void TStretchCommand::DrawFeedback(KDC& dc) const {
  if (feedbackShown_ && Target() != nullptr)
    Target()->DrawStretchFeedback(dc, handle_, offset_, container_ && container_->Constrain());
}

bool TStretchCommand::MouseUp(TPoint /*point*/) {
  feedbackShown_ = false;
  FeedbackChanged();
  // A zero offset or no target leaves the object untouched, and a zero offset also makes
  // IsUndoable false.
  if (offset_ != TPoint{} && Target() != nullptr) {
    // SaveState must come before Apply so that savedPoints_ holds the shape from before the
    // stretch. It relies on the non-null Target checked just above.
    SaveState();
    Apply();
  }
  Notify(vnDragSetCursor, kCursorDefault);
  ClearStatus();
  active_ = false;
  return true;
}

void TStretchCommand::SaveState() {
  const TDragStretch* target = Target();
  savedPoints_.clear();
  // Points are numbered from 1 through GetPointCount().
  for (std::int32_t i = 1; i <= target->GetPointCount(); ++i)
    savedPoints_.push_back(target->GetPoint(i));
}

void TStretchCommand::Apply() {
  TDragStretch* target = Target();
  if (target == nullptr || container_ == nullptr) return;
  // The old and new bounds are unioned so that the repaint covers both shapes.
  const TRect before = target->GetBoundingRect();
  target->StretchBy(handle_, offset_, container_->Constrain());
  target->EndStretch();
  const TRect after = target->GetBoundingRect();
  // An object that is invalid after the stretch is deselected and taken out. removedObject_ owns
  // it, while objects_ still points at it for Target.
  if (!target->IsValidAfterStretch()) {
    removed_ = true;
    container_->DeselectAll();
    removedObject_ = container_->TakeObject(target);
  }
  container_->InvalidateRect(before.Union(after));
}

void TStretchCommand::Restore() {
  TDragStretch* target = Target();
  if (target == nullptr || container_ == nullptr) return;
  const TRect before = target->GetBoundingRect();
  // Reinserts the held object before the saved points are put back on the target.
  if (removed_ && removedObject_) {
    container_->InsertObject(std::move(removedObject_));
    removed_ = false;
  }
  // The saved control points give back exactly the shape before the stretch.
  target->SetPoints(savedPoints_);
  container_->InvalidateRect(before.Union(target->GetBoundingRect()));
}

void TStretchCommand::Undo() {
  // Without a container nothing changes, and done_ keeps its value.
  if (container_ == nullptr) return;
  container_->DeselectAll();
  if (TDragStretch* target = Target()) target->SetEditState(1);
  Restore();
  done_ = false;
}

void TStretchCommand::Redo() {
  if (container_ != nullptr) container_->DeselectAll();
  // The saved points from the first release are kept and not taken again, so a later Undo restores
  // the original shape.
  Apply();
  done_ = true;
}

}  // namespace quill
