/*
 * Drawing objects form a singly linked chain through an owned next pointer, and a group is an
 * object followed by the run of objects with a higher level. Descendants, parent pointers,
 * attaching and detaching children all derive from those levels, so a change of level must be
 * followed by RebuildParents. Geometry operations apply to an object and its descendants with one
 * pivot. Streaming writes the fields and then, unless the chain is not stored, a reference to the
 * next object; reading clamps coordinates and level, resets transient state and rebuilds parents.
 */
#include "draw/drag_object.h"

#include <algorithm>
#include <utility>

#include "draw/move_command.h"
#include "draw/orientation.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

namespace {
std::int32_t ClampCoordinate(std::int32_t v) {
  // Keeps read coordinates within the same limit on both sides of zero.
  return std::clamp(v, -TDragObject::kReadCoordinateLimit, TDragObject::kReadCoordinateLimit);
}
}  // namespace

TDragObject::~TDragObject() {
  // Long chains are released one by one rather than by nested destructors.
  std::unique_ptr<TDragObject> chain = std::move(next_);
  // Each step moves the next link into chain, destroying the previous head while its own next
  // pointer is already empty, so A->B->C is freed as A, then B, then C without recursion.
  while (chain)
    chain = std::move(chain->next_);
}

// The chain link, parent and selection state are left out of the copy; the graphic gets its own
// clone.
TDragObject::TDragObject(const TDragObject& other)
    : KStreamable(other),
      bounds_(other.bounds_),
      origin_(other.origin_),
      flags_(other.flags_),
      level_(other.level_),
      graphic_(other.graphic_ ? other.graphic_->Clone() : nullptr),
      orientation_(other.orientation_),
      editState_(other.editState_),
      priority_(other.priority_) {}

std::unique_ptr<TDragObject> TDragObject::CloneSelf() const {
  // Copies this object alone, without its chain.
  return std::unique_ptr<TDragObject>(new TDragObject(*this));
}

std::unique_ptr<TDragObject> TDragObject::Clone() const {
  std::unique_ptr<TDragObject> head = CloneSelf();
  TDragObject* tail = head.get();
  // Follows next to the end of the chain, not just this object's descendants, and skips each
  // object flagged kDragSkipOnClone.
  for (const TDragObject* o = next_.get(); o != nullptr; o = o->next_.get()) {
    if (o->HasFlag(kDragSkipOnClone)) continue;
    tail->next_ = o->CloneSelf();
    tail = tail->next_.get();
  }
  // Levels are copied unchanged, so parents are rebuilt from them over the new chain.
  head->RebuildParents();
  return head;
}

std::unique_ptr<TCommand> TDragObject::CreateMouseCommand(std::uint32_t /*keyFlags*/, TPoint point,
                                                          float tolerance) {
  // Keyboard flags play no part; any hit starts a move at the pointer.
  if (!HitTest(point, tolerance)) return nullptr;
  return std::make_unique<TMoveCommand>(point);
}

std::unique_ptr<TCommand> TDragObject::CreateEditCommand(TPoint /*point*/, float /*tolerance*/) {
  return nullptr;
}

std::vector<std::int32_t> TDragObject::GetPopupCommands(std::uint32_t /*keyFlags*/, TPoint point,
                                                        float tolerance) const {
  // The three view commands are offered only for a selected object under the pointer.
  if (selected_ && HitTest(point, tolerance)) return {kCmdViewArea, kCmdZoomOut, kCmdViewAll};
  return {};
}

std::int32_t TDragObject::GetCursor(TPoint point, float tolerance) const {
  return selected_ && HitTest(point, tolerance) ? kCursorMove : kCursorDefault;
}

// --- Geometry -------------------------------------------------------------------------

void TDragObject::PlaceAt(TPoint point, std::int32_t orientation) {
  // Moves first so the origin lands on point, then turns about the new origin by the difference;
  // for example, if OrientationTurns gives 3 for the wanted orientation and 1 for the current one,
  // it turns 2 quarter turns.
  OffsetAll(point - GetOrigin());
  const std::int32_t turns = OrientationTurns(orientation) - OrientationTurns(orientation_);
  if (turns != 0) RotateAll(turns, GetOrigin());
}

void TDragObject::SetBounds(const TRect& rect) {
  // Objects without kDragStretchable keep their bounds.
  if (HasFlag(kDragStretchable)) bounds_ = rect.Normalized();
}

void TDragObject::FlipAll(std::int32_t axisFlag, TPoint pivot) {
  // The same pivot is used for every descendant so the group keeps its shape.
  Flip(axisFlag, pivot);
  for (TDragObject* d : Descendants())
    d->Flip(axisFlag, pivot);
}

void TDragObject::OffsetAll(TPoint offset) {
  Offset(offset);
  for (TDragObject* d : Descendants())
    d->Offset(offset);
}

void TDragObject::RotateAll(std::int32_t quarterTurns, TPoint pivot) {
  Rotate(quarterTurns, pivot);
  for (TDragObject* d : Descendants())
    d->Rotate(quarterTurns, pivot);
}

bool TDragObject::HitTest(TPoint point, float /*tolerance*/) const {
  // The base ignores tolerance and tests the bounds alone.
  return bounds_.Contains(point);
}

bool TDragObject::IsInside(const TRect& rect) const {
  return rect.Contains(bounds_);
}

bool TDragObject::Intersects(const TRect& rect) const {
  return GetBoundingRect().Overlaps(rect);
}

TRect TDragObject::GetBoundingRect() const {
  TRect box = GetRect();
  // Widens the object's own rectangle by each descendant's, so a group's box covers all its
  // members.
  for (const TDragObject* d : Descendants())
    box = box.Union(d->GetRect());
  return box;
}

void TDragObject::Offset(TPoint offset) {
  bounds_ = bounds_.Offset(offset);
  origin_ = origin_ + offset;
}

void TDragObject::Rotate(std::int32_t quarterTurns, TPoint pivot) {
  orientation_ = RotateOrientation(orientation_, quarterTurns);
  // Rotating the two corners can swap which one is top-left, so the rectangle is normalized
  // afterwards.
  bounds_ = TRect(RotatePoint(bounds_.TopLeft(), quarterTurns, pivot),
                  RotatePoint(bounds_.BottomRight(), quarterTurns, pivot))
                .Normalized();
  origin_ = RotatePoint(origin_, quarterTurns, pivot);
}

void TDragObject::Flip(std::int32_t axisFlag, TPoint pivot) {
  orientation_ = MirrorOrientation(orientation_, axisFlag);
  // Mirroring likewise swaps corners along the axis, hence the normalization.
  bounds_ = TRect(MirrorPoint(bounds_.TopLeft(), axisFlag, pivot),
                  MirrorPoint(bounds_.BottomRight(), axisFlag, pivot))
                .Normalized();
  origin_ = MirrorPoint(origin_, axisFlag, pivot);
}

std::vector<std::pair<std::int32_t, TPoint>> TDragObject::Handles() const {
  const TRect r = GetRect();
  // Only the four corners, clockwise from top-left; the base offers no edge midpoints.
  return {{kHandleTopLeft, {r.left, r.top}},
          {kHandleTopRight, {r.right, r.top}},
          {kHandleBottomRight, {r.right, r.bottom}},
          {kHandleBottomLeft, {r.left, r.bottom}}};
}

// --- Groups -------------------------------------------------------------------------------

std::vector<TDragObject*> TDragObject::Descendants() const {
  std::vector<TDragObject*> out;
  // Stops at the first object whose level is not greater; for example, levels 0,1,2,1,0 give the
  // first object three descendants.
  for (TDragObject* o = next_.get(); o != nullptr && o->level_ > level_; o = o->next_.get()) {
    out.push_back(o);
  }
  return out;
}

void TDragObject::RebuildParents() {
  // The nearest preceding object with a lower level, kept as a stack of open groups.
  std::vector<TDragObject*> open;
  for (TDragObject* o = this; o != nullptr; o = o->next_.get()) {
    // Open groups of equal or deeper level are closed; for example, levels 0,1,2,1 give parents
    // none, first, second, then first again, since the last object closes both the level-2 and
    // level-1 groups.
    while (!open.empty() && open.back()->level_ >= o->level_)
      open.pop_back();
    o->parent_ = open.empty() ? nullptr : open.back();
    open.push_back(o);
  }
}

void TDragObject::AttachChild(std::unique_ptr<TDragObject> child) {
  if (!child) return;
  TDragObject* last = child.get();
  for (TDragObject* o = child.get(); o != nullptr; o = o->next_.get()) {
    // Every object of the child's chain is pushed below this one; for example, at level 1 a chain
    // of levels 0,1 becomes 2,3.
    o->level_ += level_ + 1;
    last = o;
  }
  // The whole child chain is spliced in directly after this object, ahead of its former next
  // object.
  last->next_ = std::move(next_);
  child->parent_ = this;
  child->flags_ |= kDragAttached;
  // Parents inside the child's chain and after it stay as they were.
  next_ = std::move(child);
}

std::unique_ptr<TDragObject> TDragObject::DetachChild(TDragObject* child) {
  // Find the chain link that holds child, among this object's descendants.
  std::unique_ptr<TDragObject>* link = &next_;
  // The search stops at the end of this object's descendants, so a child from elsewhere yields
  // null.
  while (*link && (*link)->level_ > level_ && link->get() != child)
    link = &(*link)->next_;
  if (!*link || link->get() != child) return nullptr;

  std::unique_ptr<TDragObject> detached = std::move(*link);
  // child's own descendants go with it; the rest of the chain closes up.
  TDragObject* last = detached.get();
  while (last->next_ && last->next_->level_ > detached->level_)
    last = last->next_.get();
  *link = std::move(last->next_);
  const std::int32_t shift = level_ + 1;
  for (TDragObject* o = detached.get(); o != nullptr; o = o->next_.get()) {
    // Levels drop by the same shift AttachChild added, clamped at zero.
    o->level_ = std::max(0, o->level_ - shift);
  }
  detached->parent_ = nullptr;
  detached->flags_ &= ~kDragAttached;
  return detached;
}

// --- Streaming -----------------------------------------------------------------------------

void TDragObject::WriteDragObject(KObjectStreamWriter& out) const {
  out.WriteInt32(bounds_.left);
  out.WriteInt32(bounds_.top);
  out.WriteInt32(bounds_.right);
  out.WriteInt32(bounds_.bottom);
  out.WriteInt32(origin_.x);
  out.WriteInt32(origin_.y);
  out.WriteWord(flags_);
  const bool parentKeepsChain = parent_ == nullptr || !parent_->HasFlag(kDragChainNotStored);
  // Under a parent flagged kDragChainNotStored the level is written as 0.
  out.WriteInt32(parentKeepsChain ? level_ : 0);
  out.WriteInt32(orientation_);
  // A flag word tells Read whether a next object reference follows.
  if (next_ && !HasFlag(kDragChainNotStored)) {
    out.WriteWord(1);
    out.WriteObjectRef(next_.get());
  } else {
    out.WriteWord(0);
  }
}

void TDragObject::ReadDragObject(KObjectStreamReader& in) {
  TRect bounds;
  bounds.left = ClampCoordinate(in.ReadInt32());
  bounds.top = ClampCoordinate(in.ReadInt32());
  bounds.right = ClampCoordinate(in.ReadInt32());
  bounds.bottom = ClampCoordinate(in.ReadInt32());
  // Normalized so a stored rectangle with swapped corners still reads as a valid one.
  bounds_ = bounds.Normalized();
  TPoint origin;
  origin.x = ClampCoordinate(in.ReadInt32());
  origin.y = ClampCoordinate(in.ReadInt32());
  flags_ = in.ReadWord32();
  // Level is kept between 0 and the reader's maximum depth.
  level_ = std::clamp(in.ReadInt32(), 0, KObjectStreamReader::kMaxDepth);
  orientation_ = in.ReadInt32();
  next_.reset();
  // The next object is read as owned, so the whole stored chain comes back linked.
  if (in.ReadWord32() != 0) next_ = in.ReadOwned<TDragObject>();

  // Selection, graphic, edit state and priority are not stored and return to their starting
  // values.
  selected_ = false;
  graphic_.reset();
  editState_ = 0;
  priority_ = 1;
  // Parents are rebuilt only once the levels of the read chain are known.
  RebuildParents();
  SetOrigin(origin);
}

void TDragObject::Read(KObjectStreamReader& in, std::uint32_t /*version*/) {
  // The version is not used; every version reads the same fields.
  ReadDragObject(in);
}

}  // namespace quill
