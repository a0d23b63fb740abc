#pragma once
// The drawing container of a graph page: always one plot-area object and one legend
// object (ordinals 1 and 2), then any further drawing objects.

#include <memory>
#include <vector>

#include "draw/drag_doc_implement_base.h"
#include "draw/drag_object.h"
#include "graph/grid_drag_rect.h"
#include "graph/legend_drag_rect.h"

namespace quill {

class TGridDocImpBase : public TDragDocImplementBase {
 public:
  /// Where the plot area and the legend start before the graph lays them out.
  static constexpr TRect kInitialRect{1, 1, 10, 10};

  /// Makes the plot-area and legend objects at kInitialRect.
  explicit TGridDocImpBase(TDragObjectDocument* owner = nullptr);
  ~TGridDocImpBase() override;

  std::int32_t Count() const override { return static_cast<std::int32_t>(objects_.size()) + 2; }
  TDragObject* Object(std::int32_t ordinal) const override;
  void AddObject(std::unique_ptr<TDragObject> object) override;
  /// Further objects go just above the plot area and the legend.
  void AddObjectAtBack(std::unique_ptr<TDragObject> object) override;
  /// Never below the plot area and the legend.
  void AddObjectAt(std::unique_ptr<TDragObject> object, std::int32_t ordinal) override;
  /// The plot area and the legend stay; null for them.
  std::unique_ptr<TDragObject> DetachObject(TDragObject* object) override;
  /// Destroys the further objects; the plot area and the legend stay.
  void Clear() override;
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
  std::vector<std::unique_ptr<TDragObject>> objects_;
};

}  // namespace quill
