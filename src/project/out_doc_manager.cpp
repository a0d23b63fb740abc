/*
 * Owns the project's graphs in insertion order, which is the order GraphAt, Names and the bulk
 * update calls follow. Lookups are linear by exact name and return the first match. Removal takes
 * a graph out of the list before disconnecting and destroying it.
 */
#include "project/out_doc_manager.h"

#include <algorithm>

TOutDocManager::TOutDocManager()
    : TGraphNodeContainer(kContainerGraphs, "OutDocManager", kKeepSameNamed) {
  graphs_.reserve(8);
}

TOutDocManager::~TOutDocManager() {
  // Removing from the back each pass ends the loop: RemoveGraph erases the entry it finds, so the
  // vector shrinks by one each time.
  while (!graphs_.empty())
    RemoveGraph(*graphs_.back(), kRemoveFull);
}

TBiGraphNode* TOutDocManager::FindItem(const std::string& name, bool /*create*/) {
  return FindGraph(name);
}

bool TOutDocManager::AddGraph(std::unique_ptr<TGraphItemNode> graph) {
  if (!graph) return false;
  Adopt(*graph);
  graphs_.push_back(std::move(graph));
  return true;
}

bool TOutDocManager::RemoveGraph(TGraphItemNode& graph, int mode) {
  auto it = std::find_if(graphs_.begin(), graphs_.end(),
                         [&](const auto& g) { return g.get() == &graph; });
  if (it == graphs_.end()) return false;
  // The graph leaves the vector before Disconnect runs, so lookups made during disconnection no
  // longer find it; it is destroyed when owned goes out of scope.
  std::unique_ptr<TGraphItemNode> owned = std::move(*it);
  graphs_.erase(it);
  // Any mode other than kRemoveFull is passed on as kRemoveOrdinary.
  owned->Disconnect(mode == kRemoveFull ? kRemoveFull : kRemoveOrdinary);
  return true;
}

TGraphItemNode* TOutDocManager::FindGraph(const std::string& name) const {
  for (const auto& graph : graphs_) {
    if (graph->GetName() == name) return graph.get();
  }
  return nullptr;
}

std::vector<std::string> TOutDocManager::Names() const {
  std::vector<std::string> names;
  for (const auto& graph : graphs_)
    names.push_back(graph->GetName());
  return names;
}

void TOutDocManager::RebuildAllRecords() {
  for (const auto& graph : graphs_)
    graph->RebuildRecords();
}

void TOutDocManager::UpdateAllSlots() {
  for (const auto& graph : graphs_)
    graph->UpdateMeasurementSlots();
}

void TOutDocManager::NotifyAllViews(int event) {
  for (const auto& graph : graphs_)
    graph->NotifyGraphViews(event);
}

void TOutDocManager::ClearChangedMarks() {
  for (const auto& graph : graphs_)
    graph->ClearMarks(TGraphNode::kMarkChanged);
}
