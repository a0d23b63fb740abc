#pragma once
// The general object container: any number of top-level objects, owned, in painting
// order.

#include <memory>
#include <vector>

#include "draw/drag_doc_implement_base.h"

namespace quill {

class TDragDocImplement : public TDragDocImplementBase {
 public:
  using TDragDocImplementBase::TDragDocImplementBase;
  ~TDragDocImplement() override;

  std::int32_t Count() const override { return static_cast<std::int32_t>(objects_.size()); }
  TDragObject* Object(std::int32_t ordinal) const override;
  void AddObject(std::unique_ptr<TDragObject> object) override;
  void AddObjectAtBack(std::unique_ptr<TDragObject> object) override;
  void AddObjectAt(std::unique_ptr<TDragObject> object, std::int32_t ordinal) override;
  std::unique_ptr<TDragObject> DetachObject(TDragObject* object) override;
  /// Empties the selection and destroys every object.
  void Clear() override;

 private:
  std::vector<std::unique_ptr<TDragObject>> objects_;
};

}  // namespace quill
