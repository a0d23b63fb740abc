#pragma once
// The drawing's own clipboard: copies of the objects cut or copied last, shared by
// every drawing document of the program.

#include <memory>
#include <vector>

#include "draw/drag_object.h"

namespace quill {

class TDragClipboard {
 public:
  static TDragClipboard& Global();

  /// Destroys the objects.
  void Clear() { objects_.clear(); }
  void Append(std::unique_ptr<TDragObject> object) {
    if (object) objects_.push_back(std::move(object));
  }
  bool IsEmpty() const { return objects_.empty(); }
  const std::vector<std::unique_ptr<TDragObject>>& Objects() const { return objects_; }

 private:
  std::vector<std::unique_ptr<TDragObject>> objects_;
};

}  // namespace quill
