/*
 * Turns the node registry into the error report tree. Each attached node whose error level is 3 or
 * more becomes a root, and its dependents with a nonzero level hang beneath it, recursively.
 * ItemOf copies one node's description, icon, level, name and message into an item.
 * AddDependentErrors walks the dependents depth first and keeps the nodes of the current path in a
 * set.
 */
#include "depgraph/error_report_tree.h"

#include <unordered_set>

#include "depgraph/bi_graph_node.h"
#include "depgraph/node_registry.h"

namespace {

TErrorReportItem ItemOf(const TBiGraphNode& node) {
  TErrorReportItem item;
  item.text = node.GetDescription();
  item.icon = ErrorReportIcon(node.GetErrorLevel());
  item.level = node.GetErrorLevel();
  item.source = node.GetName();
  if (const TBaseException* error = node.GetError()) item.message = error->what();
  return item;
}

// Dependents are acyclic by construction; `path` still guards the recursion.
void AddDependentErrors(const TBiGraphNode& node, TErrorReportItem& item,
                        std::unordered_set<const TBiGraphNode*>& path) {
  for (const TBiGraphNode* dependent : node.GetDependents()) {
    // Skips dependents without an error and any dependent already on the current path, where
    // insert's second member is false. Erasing it after the recursion lets a dependent reachable
    // along two branches appear under each.
    if (dependent->GetErrorLevel() == 0 || !path.insert(dependent).second) continue;
    TErrorReportItem child = ItemOf(*dependent);
    AddDependentErrors(*dependent, child, path);
    path.erase(dependent);
    item.children.push_back(std::move(child));
  }
}

}  // namespace

int ErrorReportIcon(std::int32_t level) {
  // Level 1 gives icon 2 and level 2 gives icon 1; levels 0, 3 and 4 all give icon 0.
  if (level == 1) return 2;
  if (level == 2) return 1;
  return 0;
}

std::vector<TErrorReportItem> BuildErrorReportTree() {
  std::vector<TErrorReportItem> tree;
  const TNodeRegistry& registry = TNodeRegistry::Instance();
  // With no error recorded since the last reset, the registry is not walked at all.
  if (registry.GetGlobalErrorLevel() == 0) return tree;
  for (const TBiGraphNode* node : registry.Nodes()) {
    // Level 2 marks an error inherited from a source; the sources are the roots.
    if (node->GetErrorLevel() < 3 || !node->IsAttached()) continue;
    TErrorReportItem item = ItemOf(*node);
    // The root starts on the path, so a dependent leading back to it is not listed under it.
    std::unordered_set<const TBiGraphNode*> path{node};
    AddDependentErrors(*node, item, path);
    tree.push_back(std::move(item));
  }
  return tree;
}
