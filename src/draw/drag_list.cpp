/*
 * Finds and removes object pointers by linear search, never owning them; removal keeps the order
 * of the remaining items, and an index out of range is ignored.
 */
#include "draw/drag_list.h"

#include <algorithm>

namespace quill {

std::int32_t KDragList::Find(const TDragObject* object) const {
  const auto found = std::find(items_.begin(), items_.end(), object);
  return found == items_.end() ? -1 : static_cast<std::int32_t>(found - items_.begin());
}

void KDragList::RemoveAt(std::int32_t i) {
  if (i < 0 || i >= Count()) return;
  items_.erase(items_.begin() + i);
}

bool KDragList::Remove(const TDragObject* object) {
  const std::int32_t i = Find(object);
  if (i < 0) return false;
  RemoveAt(i);
  return true;
}

}  // namespace quill
