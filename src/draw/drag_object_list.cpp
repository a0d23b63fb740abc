/*
 * Keeps the top-level objects in a vector of owning pointers, bottom first. Ordinals are the index
 * plus first_: with first_ = 3, ordinal 3 is the bottom object. Every add ignores a null object,
 * and Detach hands ownership back to the caller.
 */
#include "draw/drag_object_list.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace quill {

TDragObject* TDragObjectList::Object(std::int32_t ordinal) const {
  const std::int32_t index = ordinal - first_;
  // Ordinals are checked against both ends, so any ordinal below first_ or at first_ + Size or
  // above throws.
  if (index < 0 || index >= Size()) throw std::out_of_range("drawing object ordinal");
  return objects_[static_cast<std::size_t>(index)].get();
}

void TDragObjectList::Add(std::unique_ptr<TDragObject> object) {
  if (object) objects_.push_back(std::move(object));
}

void TDragObjectList::AddAtBack(std::unique_ptr<TDragObject> object) {
  // Inserting at the front raises the ordinal of every object already in the list by one.
  if (object) objects_.insert(objects_.begin(), std::move(object));
}

void TDragObjectList::AddAt(std::unique_ptr<TDragObject> object, std::int32_t ordinal) {
  if (!object) return;
  // The ordinal is clamped into the list: with first_ = 1 and four objects, ordinal 9 becomes
  // index 4 (the top), and ordinal -2 becomes index 0.
  const auto at = static_cast<std::ptrdiff_t>(std::clamp(ordinal - first_, 0, Size()));
  objects_.insert(objects_.begin() + at, std::move(object));
}

std::unique_ptr<TDragObject> TDragObjectList::Detach(TDragObject* object) {
  const auto found = std::find_if(objects_.begin(), objects_.end(),
                                  [&](const auto& o) { return o.get() == object; });
  // Matches by pointer identity; an object that is not found leaves the list unchanged.
  if (found == objects_.end()) return nullptr;
  auto taken = std::move(*found);
  objects_.erase(found);
  return taken;
}

}  // namespace quill
