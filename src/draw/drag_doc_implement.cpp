/*
 * Builds the general container with its count of fixed objects, and clears the selection before
 * the objects it points into are destroyed.
 */
#include "draw/drag_doc_implement.h"

namespace quill {

TDragDocImplement::TDragDocImplement(TDragObjectDocument* owner, std::int32_t fixedObjects)
    : TDragDocImplementBase(owner), fixed_(fixedObjects), objects_(fixedObjects + 1) {}

TDragDocImplement::~TDragDocImplement() = default;

void TDragDocImplement::Clear() {
  TDragDocImplementBase::Clear();
  objects_.Clear();
}

}  // namespace quill
