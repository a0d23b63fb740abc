/*
 * Implements the behaviour shared by every drawing container on top of the derived class's Count,
 * Object, AddObject and DetachObject, with ordinals running 1 to Count from the bottom. The
 * selection is a non-owning list kept in step with each object's selected flag: inserting, taking
 * out and clearing objects each update both. Changes to the selection's geometry or order repaint
 * through InvalidateRect, which, like the handle toggles, reaches the views only through NotifyAll
 * and so does nothing without an owner. ChangeState turns command-stack reasons into the owner's
 * dirty flag and the container's own modified flag.
 */
#include "draw/drag_doc_implement_base.h"

#include <utility>

#include "draw/drag_object_document.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

void TDragDocImplementBase::NotifyAll(const TDragNotice& notice) {
  if (owner_ != nullptr) owner_->NotifyDragViews(notice);
}

// Starts empty so the first box is taken as is; each later box widens the union, and an empty
// selection yields none.
std::optional<TRect> TDragDocImplementBase::SelectionArea() const {
  std::optional<TRect> area;
  for (const TDragObject* o : selection_) {
    const TRect box = o->GetBoundingRect();
    area = area ? area->Union(box) : box;
  }
  return area;
}

template <class F>
void TDragDocImplementBase::ChangeSelection(F&& change) {
  // The area is repainted where the objects were and where they are now.
  if (const auto before = SelectionArea()) InvalidateRect(before);
  for (TDragObject* o : selection_)
    change(*o);
  if (const auto after = SelectionArea()) InvalidateRect(after);
}

void TDragDocImplementBase::MoveSelection(TPoint offset) {
  ChangeSelection([&](TDragObject& o) { o.OffsetAll(offset); });
}

void TDragDocImplementBase::RotateSelection(std::int32_t quarterTurns, TPoint pivot) {
  ChangeSelection([&](TDragObject& o) {
    // A flagged object stays where it is, but its area is still repainted with the rest.
    if (!o.HasFlag(kDragIgnoreRotate)) o.RotateAll(quarterTurns, pivot);
  });
}

void TDragDocImplementBase::FlipSelection(std::int32_t axisFlag, TPoint pivot) {
  ChangeSelection([&](TDragObject& o) {
    if (!o.HasFlag(kDragIgnoreFlip)) o.FlipAll(axisFlag, pivot);
  });
}

void TDragDocImplementBase::BringToFront() {
  if (selection_.IsEmpty()) return;
  // Only the first selected object changes place; the raw pointer stays valid because the object
  // is moved between owners, not destroyed, and DetachObject returning null leaves everything
  // unchanged.
  TDragObject* first = selection_[0];
  if (auto taken = DetachObject(first)) {
    AddObject(std::move(taken));
    InvalidateObject(*first);
  }
}

void TDragDocImplementBase::SendToBack() {
  if (selection_.IsEmpty()) return;
  TDragObject* first = selection_[0];
  if (auto taken = DetachObject(first)) {
    AddObjectAtBack(std::move(taken));
    InvalidateObject(*first);
  }
}

TRect TDragDocImplementBase::GetExtent() const {
  // Object(1) seeds the union so the empty default rectangle never widens a real extent.
  if (Count() == 0) return kEmptyExtent;
  TRect extent = Object(1)->GetBoundingRect();
  for (std::int32_t i = 2; i <= Count(); ++i)
    extent = extent.Union(Object(i)->GetBoundingRect());
  return extent;
}

void TDragDocImplementBase::Clear() {
  // Flags are cleared before Flush because the list holds the only pointers to the selected
  // objects; no handle notice is sent here.
  for (TDragObject* o : selection_)
    o->SetSelected(false);
  selection_.Flush();
  modified_ = true;
}

void TDragDocImplementBase::Write(KObjectStreamWriter& out) const {
  // The count is written first so Read knows how many references follow.
  out.WriteInt32(Count());
  for (std::int32_t i = 1; i <= Count(); ++i)
    out.WriteObjectRef(Object(i));
}

void TDragDocImplementBase::Read(KObjectStreamReader& in) {
  // Each entry takes at least its one-byte reference tag.
  const std::uint32_t count = in.ReadCount32(1);
  // Stops early once the stream has failed; an object that CanInsert refuses is destroyed by
  // InsertObject and the loop goes on.
  for (std::uint32_t i = 0; i < count && !in.Failed(); ++i) {
    if (auto object = in.ReadOwned<TDragObject>()) InsertObject(std::move(object));
  }
  // None repaints the whole window, since read objects can lie anywhere.
  InvalidateRect(std::nullopt);
}

TPoint TDragDocImplementBase::SetGridSpacing(TPoint spacing) {
  return std::exchange(gridSpacing_, spacing);
}

std::vector<std::int32_t> TDragDocImplementBase::GetDefaultPopupCommands() const {
  return {kCmdRotate, kCmdFlip, kCmdViewArea, kCmdZoomOut, kCmdViewAll};
}

void TDragDocImplementBase::ChangeState(std::int32_t reason) {
  // For example, reason 2 from a push marks the owner dirty and sets modified; 8 marks it clean
  // and sets modified; 7 marks it clean and leaves modified as it was.
  const bool clean = reason == 0 || reason == 7 || reason == 8;
  if (owner_ != nullptr) owner_->SetDirty(!clean);
  if (reason != 7) modified_ = true;
}

// --- Inserting and removing ----------------------------------------------------------------------

TDragObject* TDragDocImplementBase::InsertObject(std::unique_ptr<TDragObject> object) {
  // Count() + 1 is always beyond the last ordinal, so InsertObjectAt takes the AddObject branch.
  return InsertObjectAt(std::move(object), Count() + 1);
}

std::int32_t TDragDocImplementBase::OrdinalOf(const TDragObject* object) const {
  for (std::int32_t i = 1; i <= Count(); ++i) {
    if (Object(i) == object) return i;
  }
  return 0;
}

TDragObject* TDragDocImplementBase::InsertObjectAt(std::unique_ptr<TDragObject> object,
                                                   std::int32_t ordinal) {
  if (!object || !CanInsert(*object)) return nullptr;
  // Kept before the move so the object can still be reached once the container owns it.
  TDragObject* raw = object.get();
  if (ordinal > Count())
    AddObject(std::move(object));
  else
    AddObjectAt(std::move(object), ordinal);
  // An object arriving marked selected is deselected so its flag and the selection list agree.
  if (raw->IsSelected() || selection_.Contains(raw)) Deselect(raw);
  InvalidateRect(raw->GetBoundingRect());
  return raw;
}

std::unique_ptr<TDragObject> TDragDocImplementBase::TakeObject(TDragObject* object) {
  // Attached group children are refused here, and so are objects that DetachObject does not know
  // as its own.
  if (object == nullptr || object->HasFlag(kDragAttached)) return nullptr;
  const TRect area = object->GetBoundingRect();
  auto taken = DetachObject(object);
  if (!taken) return nullptr;
  if (taken->IsSelected() || selection_.Contains(taken.get())) Deselect(taken.get());
  InvalidateRect(area);
  return taken;
}

bool TDragDocImplementBase::RemoveObject(TDragObject* object) {
  // The taken object is destroyed when the temporary returned by TakeObject goes out of scope.
  return TakeObject(object) != nullptr;
}

void TDragDocImplementBase::InvalidateObject(const TDragObject& object) {
  InvalidateRect(object.GetBoundingRect());
}

void TDragDocImplementBase::InvalidateRect(const std::optional<TRect>& rect) {
  NotifyAll({vnDragInvalidate, rect, 0});
}

// --- Selection -----------------------------------------------------------------------------

void TDragDocImplementBase::Select(TDragObject* object) {
  if (object == nullptr) return;
  // The two handle notices bracket the change, so the views take the handles off before the
  // selection changes and put them back after.
  NotifyAll({vnDragToggleHandles, std::nullopt, 0});
  // The object's own selected descendants are dropped because selecting the object covers them.
  for (TDragObject* d : object->Descendants()) {
    if (d->IsSelected()) {
      d->SetSelected(false);
      selection_.Remove(d);
    }
  }
  TDragObject* target = object;
  // With kDragSelectParent the parent is marked and listed instead, when there is one.
  if (object->HasFlag(kDragSelectParent) && object->Parent() != nullptr) target = object->Parent();
  target->SetSelected(true);
  if (!selection_.Contains(target)) selection_.Append(target);
  NotifyAll({vnDragToggleHandles, std::nullopt, 0});
}

void TDragDocImplementBase::Deselect(TDragObject* object) {
  if (object == nullptr) return;
  NotifyAll({vnDragToggleHandles, std::nullopt, 0});
  object->SetSelected(false);
  selection_.Remove(object);
  NotifyAll({vnDragToggleHandles, std::nullopt, 0});
}

void TDragDocImplementBase::DeselectAll() {
  NotifyAll({vnDragToggleHandles, std::nullopt, 0});
  for (TDragObject* o : selection_)
    o->SetSelected(false);
  selection_.Flush();
}

void TDragDocImplementBase::SelectInRect(const TRect& rect) {
  for (std::int32_t i = 1; i <= Count(); ++i) {
    TDragObject* top = Object(i);
    const std::int32_t topLevel = top->Level();
    TDragObject* o = top;
    // Walks this top-level object's chain for as long as levels stay above its own; for example,
    // with levels 0,1,2,1 and the level-1 object inside rect, that object is selected, the level-2
    // one is skipped, and the walk resumes at the next level-1 object.
    while (o != nullptr && (o == top || o->Level() > topLevel)) {
      if (o->IsInside(rect) && !o->HasFlag(kDragExclusive)) {
        o->SetSelected(true);
        if (!selection_.Contains(o)) selection_.Append(o);
        // Its own descendants are covered by it.
        const std::int32_t level = o->Level();
        o = o->Next();
        while (o != nullptr && o->Level() > level)
          o = o->Next();
      } else {
        o = o->Next();
      }
    }
  }
  NotifyAll({vnDragToggleHandles, std::nullopt, 0});
}

TDragObject* TDragDocImplementBase::ObjectAt(TPoint point, float tolerance) const {
  // Searches from the top ordinal down, so the object painted last wins an overlap.
  for (std::int32_t i = Count(); i >= 1; --i) {
    if (Object(i)->HitTest(point, tolerance)) return Object(i);
  }
  return nullptr;
}

TDragObject* TDragDocImplementBase::SelectedObjectAt(TPoint point, float tolerance) const {
  TDragObject* best = nullptr;
  for (TDragObject* o : selection_) {
    // The comparison is strict, so on equal priority the earlier object in the selection is kept.
    if (o->HitTest(point, tolerance) && (best == nullptr || o->Priority() > best->Priority())) {
      best = o;
    }
  }
  return best;
}

}  // namespace quill
