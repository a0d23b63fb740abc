#pragma once
// A list of drawing objects that does not own them (the selection, commands' object
// lists), in the order they were added.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quill {

class TDragObject;

class KDragList {
 public:
  using const_iterator = std::vector<TDragObject*>::const_iterator;

  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  /// Item i, 0 <= i < Count().
  TDragObject* operator[](std::int32_t i) const { return items_.at(static_cast<std::size_t>(i)); }
  void Append(TDragObject* object) { items_.push_back(object); }
  /// Position of object, or -1.
  std::int32_t Find(const TDragObject* object) const;
  bool Contains(const TDragObject* object) const { return Find(object) >= 0; }
  void RemoveAt(std::int32_t i);
  /// Removes object when present; false otherwise.
  bool Remove(const TDragObject* object);
  void Flush() { items_.clear(); }

  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  std::vector<TDragObject*> items_;
};

}  // namespace quill
