#pragma once
// The general object container: any number of top-level objects, owned, in painting
// order. A container that keeps objects of its own below them (a graph page's plot area
// and legend) derives from it, answers for those ordinals itself and leaves the rest here.

#include <memory>

#include "draw/drag_doc_implement_base.h"
#include "draw/drag_object_list.h"

namespace quill {

class TDragDocImplement : public TDragDocImplementBase {
 public:
  explicit TDragDocImplement(TDragObjectDocument* owner = nullptr) : TDragDocImplement(owner, 0) {}
  ~TDragDocImplement() override;

  std::int32_t Count() const override { return fixed_ + objects_.Size(); }
  TDragObject* Object(std::int32_t ordinal) const override { return objects_.Object(ordinal); }
  void AddObject(std::unique_ptr<TDragObject> object) override { objects_.Add(std::move(object)); }
  /// At the bottom, above any fixed objects.
  void AddObjectAtBack(std::unique_ptr<TDragObject> object) override {
    objects_.AddAtBack(std::move(object));
  }
  /// Never below the fixed objects.
  void AddObjectAt(std::unique_ptr<TDragObject> object, std::int32_t ordinal) override {
    objects_.AddAt(std::move(object), ordinal);
  }
  /// Null for a fixed object.
  std::unique_ptr<TDragObject> DetachObject(TDragObject* object) override {
    return objects_.Detach(object);
  }
  /// Empties the selection and destroys every object but the fixed ones.
  void Clear() override;

 protected:
  /// A container whose own `fixedObjects` objects take ordinals 1 ... fixedObjects.
  TDragDocImplement(TDragObjectDocument* owner, std::int32_t fixedObjects);
  /// The objects above the fixed ones.
  const TDragObjectList& Objects() const { return objects_; }
  TDragObjectList& Objects() { return objects_; }

 private:
  std::int32_t fixed_;
  TDragObjectList objects_;
};

}  // namespace quill
