#include "draw/drag_doc_implement.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace quill {

TDragDocImplement::~TDragDocImplement() = default;

TDragObject* TDragDocImplement::Object(std::int32_t ordinal) const {
  if (ordinal < 1 || ordinal > Count()) throw std::out_of_range("drawing object ordinal");
  return objects_[static_cast<std::size_t>(ordinal - 1)].get();
}

void TDragDocImplement::AddObject(std::unique_ptr<TDragObject> object) {
  if (object) objects_.push_back(std::move(object));
}

void TDragDocImplement::AddObjectAtBack(std::unique_ptr<TDragObject> object) {
  if (object) objects_.insert(objects_.begin(), std::move(object));
}

void TDragDocImplement::AddObjectAt(std::unique_ptr<TDragObject> object, std::int32_t ordinal) {
  if (!object) return;
  const auto at = static_cast<std::size_t>(std::clamp(ordinal - 1, 0, Count()));
  objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(at), std::move(object));
}

std::unique_ptr<TDragObject> TDragDocImplement::DetachObject(TDragObject* object) {
  const auto found = std::find_if(objects_.begin(), objects_.end(),
                                  [&](const auto& o) { return o.get() == object; });
  if (found == objects_.end()) return nullptr;
  auto taken = std::move(*found);
  objects_.erase(found);
  return taken;
}

void TDragDocImplement::Clear() {
  TDragDocImplementBase::Clear();
  objects_.clear();
}

}  // namespace quill
