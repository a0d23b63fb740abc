/*
 * Stretches a legend as one undoable step: SaveState keeps the legend's shape, Apply stretches it
 * by the handle and offset within the container's constraint, and Restore puts the kept shape
 * back. Both redraw the union of the old and new bounds.
 */
#include "graph/legend_stretch_command.h"

#include "draw/drag_codes.h"
#include "draw/drag_doc_implement_base.h"

namespace quill {

KLegendDragRect* TStretchLegendCommand::Legend() const {
  // Null when the target is not a legend; every step then does nothing.
  return dynamic_cast<KLegendDragRect*>(Target());
}

void TStretchLegendCommand::SaveState() {
  if (const KLegendDragRect* legend = Legend()) before_ = legend->Shape();
}

void TStretchLegendCommand::Apply() {
  KLegendDragRect* legend = Legend();
  if (legend == nullptr || container_ == nullptr) return;
  const TRect old = legend->GetBoundingRect();
  legend->LegendStretch(handle_, offset_, container_->Constrain());
  container_->InvalidateRect(old.Union(legend->GetBoundingRect()));
  Notify(vnDragAutoScroll, 1);
}

void TStretchLegendCommand::Restore() {
  KLegendDragRect* legend = Legend();
  if (legend == nullptr || container_ == nullptr) return;
  const TRect old = legend->GetBoundingRect();
  legend->SetShape(before_);
  container_->InvalidateRect(old.Union(legend->GetBoundingRect()));
}

}  // namespace quill
