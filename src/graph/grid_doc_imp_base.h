#pragma once
// The drawing container of a graph page: always one plot-area object and one legend
// object (ordinals 1 and 2), then any further drawing objects.

#include <memory>
#include <vector>

#include "draw/drag_doc_implement.h"
#include "draw/drag_object.h"
#include "graph/grid_drag_rect.h"
#include "graph/legend_drag_rect.h"

namespace quill {

class TGridDocImpBase : public TDragDocImplement {
 public:
  /// Where the plot area and the legend start before the graph lays them out.
  static constexpr TRect kInitialRect{1, 1, 10, 10};

  /// Makes the plot-area and legend objects at kInitialRect.
  explicit TGridDocImpBase(TDragObjectDocument* owner = nullptr);
  ~TGridDocImpBase() override;

  /// The plot area and the legend; the further objects as the general container has
  /// them: added just above those two, never below them, and the only ones detached and
  /// destroyed by Clear.
  TDragObject* Object(std::int32_t ordinal) const override;
  /// The plot area, the legend, the count of further objects, the objects.
  void Write(KObjectStreamWriter& out) const override;
  void Read(KObjectStreamReader& in) override;
  /// The drawing's list with Format Graph first.
  std::vector<std::int32_t> GetDefaultPopupCommands() const override;

  KGridDragRect& PlotArea() const { return *plotArea_; }
  KLegendDragRect& Legend() const { return *legend_; }
  /// The graph the plot area and the legend draw for; kept across reads.
  void AttachDocument(TOutputDocument* document);

 private:
  std::unique_ptr<KGridDragRect> plotArea_;
  std::unique_ptr<KLegendDragRect> legend_;
  TOutputDocument* document_ = nullptr;
};

}  // namespace quill
