#pragma once
// The project's graph manager: the graph documents in project order.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "depgraph/graph_item_node.h"
#include "depgraph/graph_node_container.h"

/// Container of kind 6 that owns the graphs; adopting never invalidates namesakes.
class TOutDocManager : public TGraphNodeContainer {
 public:
  TOutDocManager();
  ~TOutDocManager() override;

  /// The graph of that name (graphs are never created by lookup).
  TBiGraphNode* FindItem(const std::string& name, bool create) override;

  /// Adopts and owns the graph; false (and the graph is destroyed) when it is null.
  bool AddGraph(std::unique_ptr<TGraphItemNode> graph);
  /// Disconnects the graph (mode 2: fully) and destroys it. False when it is not here.
  bool RemoveGraph(TGraphItemNode& graph, int mode);
  /// The graph of that name, or null.
  TGraphItemNode* FindGraph(const std::string& name) const;

  std::size_t GraphCount() const { return graphs_.size(); }
  /// Graph i, 1-based.
  TGraphItemNode& GraphAt(std::size_t i) const { return *graphs_.at(i - 1); }
  /// The name of graph i, 1-based.
  const std::string& NameAt(std::size_t i) const { return GraphAt(i).GetName(); }
  std::vector<std::string> Names() const;

  /// Every graph expands its measurement entries into records again.
  void RebuildAllRecords();
  /// Every graph re-evaluates its measurement slots (the per-graph update step).
  void UpdateAllSlots();
  /// Sends the view notification to the views of every graph.
  void NotifyAllViews(int event);
  /// Clears every graph's changed mark.
  void ClearChangedMarks();

 private:
  std::vector<std::unique_ptr<TGraphItemNode>> graphs_;
};
