/*
 * Runs the four clipboard commands on a drawing container and one global clipboard. Copy and Cut
 * fill the clipboard with clones. Cut and Delete take objects out of the container and hold them
 * in held_ until Undo puts them back at their recorded ordinals. Paste inserts clones of the
 * clipboard's objects and then moves those objects on by a clamped grid offset.
 */
#include "draw/clipboard_commands.h"

#include <algorithm>
#include <utility>

#include "draw/drag_clipboard.h"
#include "draw/drag_doc_implement_base.h"
#include "draw/drag_object.h"

namespace quill {

namespace {

// Only level-0 objects count, and only those without the given flag: Copy passes kDragSkipOnClone
// and Cut passes kDragNeverCut.
std::vector<TDragObject*> SelectedTopLevel(const TDragDocImplementBase& container,
                                           std::uint32_t excluded) {
  std::vector<TDragObject*> out;
  for (TDragObject* o : container.Selection()) {
    if (o->Level() == 0 && !o->HasFlag(excluded)) out.push_back(o);
  }
  return out;
}

// Starts from the first box and unions the rest into it; with no objects the result is a default
// TRect.
TRect BoundsOf(const std::vector<TDragObject*>& objects) {
  TRect box;
  for (std::size_t i = 0; i < objects.size(); ++i)
    box = i == 0 ? objects[i]->GetBoundingRect() : box.Union(objects[i]->GetBoundingRect());
  return box;
}

/// Puts the object held in `held` back into the drawing at ordinal; returns it.
TDragObject* PutBack(TDragDocImplementBase& container,
                     std::vector<std::unique_ptr<TDragObject>>& held, TDragObject* object,
                     std::int32_t ordinal) {
  // Returns null and inserts nothing when held has no object at that address, as when TakeObject
  // gave nothing back; otherwise ownership passes from held to the container.
  const auto found =
      std::find_if(held.begin(), held.end(), [&](const auto& h) { return h.get() == object; });
  if (found == held.end()) return nullptr;
  std::unique_ptr<TDragObject> owned = std::move(*found);
  held.erase(found);
  return container.InsertObjectAt(std::move(owned), ordinal);
}

/// The objects with the ordinals they have now, taken out top first so that putting
/// them back bottom first restores the order.
std::vector<std::pair<TDragObject*, std::int32_t>> WithOrdinals(
    const TDragDocImplementBase& container, const std::vector<TDragObject*>& objects) {
  std::vector<std::pair<TDragObject*, std::int32_t>> out;
  for (TDragObject* o : objects)
    out.emplace_back(o, container.OrdinalOf(o));
  // Example: objects at ordinals 2 and 5 become (5, 2). Taking 5 first leaves 2 where it is, and
  // putting back 2 then 5 gives both their old ordinals.
  std::sort(out.begin(), out.end(),
            [](const auto& a, const auto& b) { return a.second > b.second; });
  return out;
}

}  // namespace

// --- Copy ---------------------------------------------------------------------------------

void TCopyCommand::Do() {
  if (container_ == nullptr) return;
  TDragClipboard& clipboard = TDragClipboard::Global();
  // The clipboard is emptied even when nothing is selected, so Copy with no selection leaves it
  // empty.
  clipboard.Clear();
  const std::vector<TDragObject*> objects = SelectedTopLevel(*container_, kDragSkipOnClone);
  bounds_ = BoundsOf(objects);
  // The copies sit one grid step from the originals, with the step reduced so the shifted bounds
  // stay within kCommandLimit.
  const TPoint offset = ClampOffset(container_->GetGridSpacing(), bounds_);
  for (TDragObject* o : objects) {
    std::unique_ptr<TDragObject> copy = o->Clone();
    copy->OffsetAll(offset);
    clipboard.Append(std::move(copy));
  }
}

// --- Cut ----------------------------------------------------------------------------------

TCutCommand::~TCutCommand() = default;

void TCutCommand::TakeOut() {
  TDragClipboard& clipboard = TDragClipboard::Global();
  clipboard.Clear();
  // The clones reach the clipboard before the objects leave the container, and they replace
  // whatever it held; Redo does this again.
  for (TDragObject* o : cut_)
    clipboard.Append(o->Clone());
  ordinals_ = WithOrdinals(*container_, cut_);
  for (const auto& [o, ordinal] : ordinals_) {
    if (auto taken = container_->TakeObject(o)) held_.push_back(std::move(taken));
  }
}

void TCutCommand::Do() {
  if (container_ == nullptr) return;
  cut_ = SelectedTopLevel(*container_, kDragNeverCut);
  bounds_ = BoundsOf(cut_);
  if (!cut_.empty()) TakeOut();
}

void TCutCommand::Undo() {
  if (container_ == nullptr) return;
  for (auto it = ordinals_.rbegin(); it != ordinals_.rend(); ++it)
    PutBack(*container_, held_, it->first, it->second);
  done_ = false;
}

void TCutCommand::Redo() {
  if (container_ == nullptr) return;
  TakeOut();
  done_ = true;
}

// --- Delete -------------------------------------------------------------------------------

TDeleteCommand::~TDeleteCommand() = default;

void TDeleteCommand::Do() {
  if (container_ == nullptr) return;
  // The entry list is built only on the first run. Redo calls Do again and reuses it, so it
  // removes the same objects, not the current selection.
  if (deleted_.empty()) {
    // Group members go from their group; objects that cannot be removed (attached
    // without a group, as a graph's page objects) stay.
    for (TDragObject* o : container_->Selection()) {
      if (!o->HasFlag(kDragAttached))
        deleted_.push_back({o, nullptr});
      else if (o->Parent() != nullptr)
        deleted_.push_back({o, o->Parent()});
    }
  }
  std::vector<TDragObject*> topLevel;
  for (const TEntry& e : deleted_) {
    if (e.parent == nullptr) topLevel.push_back(e.object);
  }
  ordinals_ = WithOrdinals(*container_, topLevel);
  for (const auto& [o, ordinal] : ordinals_) {
    if (auto taken = container_->TakeObject(o)) held_.push_back(std::move(taken));
  }
  for (const TEntry& e : deleted_) {
    if (e.parent == nullptr) continue;
    // The area is taken before detaching, so the region the member covered is repainted after it
    // leaves its group.
    const TRect area = e.object->GetBoundingRect();
    if (e.object->IsSelected()) container_->Deselect(e.object);
    if (auto taken = e.parent->DetachChild(e.object)) held_.push_back(std::move(taken));
    container_->InvalidateRect(area);
  }
}

void TDeleteCommand::Undo() {
  if (container_ == nullptr) return;
  // Only reattached group members are selected again; restored top-level objects come back
  // unselected.
  container_->DeselectAll();
  for (auto it = ordinals_.rbegin(); it != ordinals_.rend(); ++it)
    PutBack(*container_, held_, it->first, it->second);
  for (const TEntry& e : deleted_) {
    if (e.parent == nullptr) continue;
    // PutBack has already moved the top-level objects out of held_, so only detached members are
    // found here.
    const auto found = std::find_if(held_.begin(), held_.end(),
                                    [&](const auto& h) { return h.get() == e.object; });
    if (found == held_.end()) continue;
    std::unique_ptr<TDragObject> owned = std::move(*found);
    held_.erase(found);
    e.parent->AttachChild(std::move(owned));
    container_->Select(e.object);
    container_->InvalidateObject(*e.object);
  }
  done_ = false;
}

void TDeleteCommand::Redo() {
  Do();
  done_ = true;
}

// --- Paste --------------------------------------------------------------------------------

TPasteCommand::~TPasteCommand() = default;

void TPasteCommand::Do() {
  if (container_ == nullptr) return;
  container_->DeselectAll();
  TDragClipboard& clipboard = TDragClipboard::Global();
  std::vector<TDragObject*> sources;
  for (const auto& o : clipboard.Objects())
    sources.push_back(o.get());
  bounds_ = BoundsOf(sources);
  const TPoint offset = ClampOffset(container_->GetGridSpacing(), bounds_);
  for (TDragObject* source : sources) {
    if (source->HasFlag(kDragNeverPasted)) continue;
    // The clone lands where its source is now. A failed insert skips the object and leaves its
    // source unmoved, as does kDragNeverPasted.
    TDragObject* inserted = container_->InsertObject(source->Clone());
    if (inserted == nullptr) continue;
    container_->Select(inserted);
    pasted_.push_back(inserted);
    // Moving the source only after cloning keeps this paste at the source's old place.
    source->OffsetAll(offset);
  }
}

void TPasteCommand::Undo() {
  if (container_ == nullptr) return;
  for (TDragObject* o : pasted_) {
    if (auto taken = container_->TakeObject(o)) held_.push_back(std::move(taken));
  }
  done_ = false;
}

void TPasteCommand::Redo() {
  if (container_ == nullptr) return;
  container_->DeselectAll();
  for (TDragObject* o : pasted_) {
    // Ordinal Count() + 1 appends each object after the last one, in the order they were pasted.
    if (TDragObject* back = PutBack(*container_, held_, o, container_->Count() + 1))
      container_->Select(back);
  }
  done_ = true;
}

}  // namespace quill
