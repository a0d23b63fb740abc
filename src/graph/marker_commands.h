#pragma once
// Placing, moving and removing a graph's markers as steps of the graph's undo history: each
// step keeps the marker list before and after it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/command.h"
#include "draw/geometry.h"
#include "graph/marker.h"

namespace quill {

class TOutputDocument;

/// Where a marker is drawn on the page (page units), or nothing when it has no value.
std::optional<KPointF> MarkerPagePoint(TOutputDocument& graph, const KMarkerReading& reading);

/// The marker drawn nearest to page point p within `radius` page units; 0 for none.
std::int32_t MarkerAt(TOutputDocument& graph, KPointF p, double radius);

/// A step that replaces the marker list.
class KMarkerListCommand : public TCommand {
 public:
  KMarkerListCommand(TOutputDocument& graph, std::vector<KMarker> after, std::string name);
  void Do() override;
  void Undo() override;
  void Redo() override;
  bool IsUndoable() const override { return true; }
  bool SelectsTarget() const override { return false; }
  std::string Name() const override { return name_; }

 private:
  TOutputDocument& graph_;
  std::vector<KMarker> before_;
  std::vector<KMarker> after_;
  std::string name_;
};

/// "Add Marker": on the trace nearest to page point p, or without a point at the maximum of
/// the graph's first trace that has data. Null when there is no trace; `problem` then says
/// why (also when the graph holds its 16 markers already).
std::unique_ptr<TCommand> AddMarkerCommand(TOutputDocument& graph, std::optional<KPointF> p,
                                           std::string* problem);
/// "Delete Marker": the marker of that number; null when there is none.
std::unique_ptr<TCommand> DeleteMarkerCommand(TOutputDocument& graph, std::int32_t number);
/// "Delete All Markers"; null when the graph has none.
std::unique_ptr<TCommand> DeleteAllMarkersCommand(TOutputDocument& graph);

/// Dragging a marker along its trace: it follows the point of the trace nearest to the
/// mouse; releasing it is one step (none when it did not move). A dragged search marker
/// stops tracking: it stays where it was put.
class KMarkerDragCom : public TMouseCommand {
 public:
  KMarkerDragCom(TOutputDocument& graph, std::int32_t number, TPoint start);
  void Do() override;
  void Undo() override;
  void Redo() override;
  bool IsUndoable() const override { return moved_; }
  bool SelectsTarget() const override { return false; }
  bool CanSnap() const override { return false; }
  void MouseMove(TPoint point, bool force) override;
  bool MouseUp(TPoint point) override;
  TPoint StartPoint() const override { return start_; }

 private:
  TOutputDocument& graph_;
  std::int32_t number_;
  TPoint start_;
  std::int32_t record_ = 0;
  std::vector<KMarker> before_;
  std::vector<KMarker> after_;
  bool moved_ = false;
};

}  // namespace quill
