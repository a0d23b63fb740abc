/*
 * Adds TDragObject and TDragRectangle to the given registry, with one Register call per class.
 */
#include "draw/draw_streamables.h"

#include "draw/drag_object.h"
#include "draw/drag_rectangle.h"

namespace quill {

void RegisterDrawStreamables(KStreamableRegistry& registry) {
  registry.Register<TDragObject>();
  registry.Register<TDragRectangle>();
}

}  // namespace quill
