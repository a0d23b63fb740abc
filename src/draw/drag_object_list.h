#pragma once
// The owned top-level objects of a drawing container, in painting order (bottom first),
// addressed by ordinal. A container that keeps fixed objects of its own below the list
// (a graph page's plot area and legend) starts the list's ordinals after them.

#include <cstdint>
#include <memory>
#include <vector>

#include "draw/drag_object.h"

namespace quill {

class TDragObjectList {
 public:
  using const_iterator = std::vector<std::unique_ptr<TDragObject>>::const_iterator;

  /// firstOrdinal: the ordinal of the list's bottom object.
  explicit TDragObjectList(std::int32_t firstOrdinal = 1) : first_(firstOrdinal) {}

  std::int32_t Size() const { return static_cast<std::int32_t>(objects_.size()); }
  /// The object of that ordinal; throws std::out_of_range for one outside the list.
  TDragObject* Object(std::int32_t ordinal) const;
  /// On top; a null object is ignored, as by the other adds.
  void Add(std::unique_ptr<TDragObject> object);
  /// At the bottom of the list.
  void AddAtBack(std::unique_ptr<TDragObject> object);
  /// So that it gets that ordinal, held between the list's bottom and just above its top.
  void AddAt(std::unique_ptr<TDragObject> object, std::int32_t ordinal);
  /// Takes the object out; null when it is not in the list.
  std::unique_ptr<TDragObject> Detach(TDragObject* object);
  /// Destroys every object.
  void Clear() { objects_.clear(); }

  const_iterator begin() const { return objects_.begin(); }
  const_iterator end() const { return objects_.end(); }

 private:
  std::int32_t first_;
  std::vector<std::unique_ptr<TDragObject>> objects_;
};

}  // namespace quill
