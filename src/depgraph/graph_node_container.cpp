/*
 * Gives containers their search and adoption rules. FindItem looks in the container itself and
 * FindInChain asks the linked containers in order; FindNamesakes joins the two. Adopt invalidates
 * those namesakes before it points the node at this container. The destructor walks the registry,
 * so a node that outlives its container is left with a null container.
 */
#include "depgraph/graph_node_container.h"

#include <algorithm>

#include "depgraph/bi_graph_node.h"
#include "depgraph/node_registry.h"

TGraphNodeContainer::TGraphNodeContainer(std::int32_t kind, std::string name, std::uint32_t flags)
    : flags_(flags), name_(std::move(name)), kind_(kind) {}

TGraphNodeContainer::~TGraphNodeContainer() {
  // Items that outlive their container must not point at it.
  for (TBiGraphNode* node : TNodeRegistry::Instance().Nodes()) {
    if (node->container_ == this) node->container_ = nullptr;
  }
}

TBiGraphNode* TGraphNodeContainer::FindItem(const std::string& /*name*/, bool /*create*/) {
  return nullptr;
}

TBiGraphNode* TGraphNodeContainer::FindInChain(const std::string& name, bool create) {
  bool first = true;
  for (TGraphNodeContainer* linked : linked_) {
    // Only the first linked container may create the item: with links A and B and create set, A is
    // asked with true and B with false.
    if (TBiGraphNode* found = linked->FindItem(name, first && create)) return found;
    first = false;
  }
  return nullptr;
}

void TGraphNodeContainer::LinkContainer(TGraphNodeContainer& other) {
  // A container never appears in its own chain.
  if (&other == this) return;
  if (std::find(linked_.begin(), linked_.end(), &other) == linked_.end()) {
    linked_.push_back(&other);
  }
}

void TGraphNodeContainer::UnlinkContainer(TGraphNodeContainer& other) {
  linked_.erase(std::remove(linked_.begin(), linked_.end(), &other), linked_.end());
}

std::vector<TBiGraphNode*> TGraphNodeContainer::FindNamesakes(const std::string& name,
                                                              const TBiGraphNode* except) {
  std::vector<TBiGraphNode*> found;
  if (TBiGraphNode* own = FindItem(name, false); own != nullptr && own != except) {
    found.push_back(own);
  }
  if (TBiGraphNode* chained = FindInChain(name, false); chained != nullptr && chained != except) {
    // FindItem and FindInChain can return the same node, and it is listed once.
    if (std::find(found.begin(), found.end(), chained) == found.end()) found.push_back(chained);
  }
  return found;
}

void TGraphNodeContainer::Adopt(TBiGraphNode& node) {
  // The adopted node is passed as `except`, so only its rivals are invalidated.
  if ((flags_ & kKeepSameNamed) == 0) {
    for (TBiGraphNode* namesake : FindNamesakes(node.GetName(), &node)) {
      namesake->Invalidate(false);
    }
  }
  node.container_ = this;
  // A container that is also a node becomes a dependent, so the adopted node's change marks reach
  // it through MarkChanged. The self check matters because AddDependent raises the use count even
  // when it refuses the link.
  if (auto* asNode = dynamic_cast<TBiGraphNode*>(this); asNode != nullptr && asNode != &node) {
    node.AddDependent(*asNode);
  }
}
