/*
 * Moves the selected objects with the mouse, and places a new object. Do snaps the press point and
 * takes the union of the objects' bounds. Each mouse move turns the distance from that start into
 * an offset and repaints the feedback only when the offset changes. The release moves the
 * container's selection by the final offset, and Undo and Redo reselect the objects and move them
 * by the negated or the same offset. TAddObjectCommand reuses this path for an object it owns
 * until the release: the first move places the object, the release inserts it, and Undo takes it
 * back.
 */
#include "draw/move_command.h"

#include <algorithm>
#include <utility>

#include "draw/drag_codes.h"
#include "draw/drag_doc_implement_base.h"
#include "draw/drag_object.h"
#include "draw/view_manipulator.h"
#include "platform/kdc.h"

namespace quill {

// The start point is not snapped here; Do snaps it.
TMoveCommand::TMoveCommand(TPoint start) : start_(start) {
  readoutLevel_ = 3;
  readoutDelay_ = 500;
  name_ = "Move Object";
}

void TMoveCommand::Do() {
  TMouseCommand::Do();
  Notify(vnDragSetCursor, kCursorMove);
  // Snap the start before the status and the bounds are set, so that every offset is measured from
  // a snapped point.
  start_ = Snapped(start_);
  SetStatus(start_, start_, 2);
  // bounds_ is the selection's extent before the move. OffsetAt clamps against it and DrawFeedback
  // frames it.
  bounds_ = UnionOfBounds(objects_);
}

bool TMoveCommand::CanSnap() const {
  // One moved object that keeps off the grid keeps the whole move off it.
  return TMouseCommand::CanSnap() &&
         std::none_of(objects_.begin(), objects_.end(),
                      [](const TDragObject* o) { return o->HasFlag(kDragNoSnap); });
}

// The delta is taken from the snapped start. For example, start (100,100) and mouse (137,92) give
// (37,-8) before snapping and clamping.
TPoint TMoveCommand::OffsetAt(TPoint point) const {
  TPoint d = point - start_;
  if (CanSnap()) d = SnapToGrid(d, GetGridSpacing());
  return ClampOffset(d, bounds_);
}

void TMoveCommand::MouseMove(TPoint point, bool force) {
  if (!active_) return;
  const TPoint d = OffsetAt(point);
  // Moves that give the same offset cause no repaint unless force is set.
  if (d == offset_ && !force) return;
  offset_ = d;
  feedbackShown_ = true;
  SetStatus(start_, start_ + offset_, 2);
  FeedbackChanged();
}

bool TMoveCommand::MouseUp(TPoint point) {
  offset_ = OffsetAt(point);
  feedbackShown_ = false;
  FeedbackChanged();
  // A zero offset moves nothing, and for the same reason IsUndoable then reports false.
  if (offset_ != TPoint{} && container_ != nullptr) container_->MoveSelection(offset_);
  Notify(vnDragSetCursor, kCursorDefault);
  ClearStatus();
  // With active_ cleared, later MouseMove calls return at once.
  active_ = false;
  return true;
}

void TMoveCommand::DrawFeedback(KDC& dc) const {
  if (!feedbackShown_) return;
  for (const TDragObject* o : objects_)
    o->DrawMoveFeedback(dc, offset_);
  // A single object shows only its own outline.
  if (objects_.Count() < 2) return;
  // Several objects move as one block.
  const TPoint half{GetGridSpacing().x / 2, GetGridSpacing().y / 2};
  const TRect block = TRect(bounds_.left - half.x, bounds_.top - half.y, bounds_.right + half.x,
                            bounds_.bottom + half.y)
                          .Offset(offset_);
  DrawRubberRect(dc, block);
}

// Reselect first, so that MoveSelection acts on the moved objects; the negated offset takes them
// back.
void TMoveCommand::Undo() {
  ReselectObjects();
  if (container_ != nullptr) container_->MoveSelection({-offset_.x, -offset_.y});
  done_ = false;
}

void TMoveCommand::Redo() {
  ReselectObjects();
  if (container_ != nullptr) container_->MoveSelection(offset_);
  done_ = true;
}

// --- TAddObjectCommand ----------------------------------------------------------------------

TAddObjectCommand::TAddObjectCommand(std::unique_ptr<TDragObject> object)
    : TMoveCommand({0, 0}), object_(std::move(object)) {
  // The start stays (0,0) until the first mouse move places the object and sets start_.
  name_ = "Add Object";
}

TAddObjectCommand::~TAddObjectCommand() = default;

void TAddObjectCommand::Do() {
  // objects_ then holds only a raw pointer to the new object, while object_ keeps ownership.
  objects_.Flush();
  if (!object_) return;
  objects_.Append(object_.get());
  // The bounds come from the object itself, because it is not in the container's selection.
  bounds_ = object_->GetBoundingRect();
  if (container_ != nullptr) container_->DeselectAll();
  active_ = true;
  // TMoveCommand::Do is not called, so no start is snapped and no status is set here.
  Notify(vnDragBeginCapture);
  Notify(vnDragSetCursor, kCursorMove);
}

void TAddObjectCommand::MouseMove(TPoint point, bool force) {
  if (!active_ || !object_) return;
  // The first move only puts the object at the snapped mouse and makes that point the start, so
  // the offset begins at zero.
  if (!placed_) {
    object_->PlaceAt(Snapped(point), 1);
    bounds_ = object_->GetBoundingRect();
    start_ = Snapped(point);
    placed_ = true;
    feedbackShown_ = true;
    FeedbackChanged();
    return;
  }
  TMoveCommand::MouseMove(point, force);
}

bool TAddObjectCommand::MouseUp(TPoint point) {
  active_ = false;
  feedbackShown_ = false;
  FeedbackChanged();
  Notify(vnDragSetCursor, kCursorDefault);
  if (!object_ || container_ == nullptr) return true;
  // Only a placed object is shifted by the last offset; an unplaced one is inserted as it is.
  if (placed_) object_->OffsetAll(OffsetAt(point));
  // Ownership passes to the container, leaving object_ empty. inserted_ keeps a raw pointer, which
  // is checked for null before selecting.
  inserted_ = container_->InsertObject(std::move(object_));
  if (inserted_ != nullptr) container_->Select(inserted_);
  return true;
}

void TAddObjectCommand::Undo() {
  if (container_ == nullptr || inserted_ == nullptr) return;
  container_->DeselectAll();
  // Taking the object back restores ownership, so that Redo can insert it again.
  object_ = container_->TakeObject(inserted_);
  done_ = false;
}

void TAddObjectCommand::Redo() {
  if (container_ == nullptr || !object_) return;
  container_->DeselectAll();
  // The offset is not applied again, because OffsetAll already changed the object itself.
  inserted_ = container_->InsertObject(std::move(object_));
  if (inserted_ != nullptr) container_->Select(inserted_);
  done_ = true;
}

}  // namespace quill
