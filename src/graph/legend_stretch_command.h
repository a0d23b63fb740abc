#pragma once
// Stretching the legend: the new rectangle re-arranges the entries and sets the text
// height; undo puts back the legend's whole shape.

#include "draw/stretch_command.h"
#include "graph/legend_drag_rect.h"

namespace quill {

class TStretchLegendCommand : public TStretchCommand {
 public:
  using TStretchCommand::TStretchCommand;

 protected:
  void SaveState() override;
  void Apply() override;
  void Restore() override;

 private:
  KLegendDragRect* Legend() const;

  KLegendShape before_;
};

}  // namespace quill
