/*
 * Implements a named node of a dependency graph that lists the nodes depending on it and registers
 * itself in a global node registry for its lifetime. AddDependent adds edges only when they keep
 * the graph free of cycles, and RemoveDependent removes one after the dependent agrees to let go
 * of its source. Sources are visited through ForEachSource, which does nothing for this class
 * itself. Invalidate and Disconnect mark the node changed and then drop links, with keepsSources_
 * and keepsDependents_ deciding which links stay. The destructor removes the node from every
 * registered node's list.
 */
#include "depgraph/bi_graph_node.h"

#include <algorithm>
#include <unordered_set>

#include "depgraph/graph_node_container.h"
#include "depgraph/node_functions.h"
#include "depgraph/node_registry.h"

namespace {

// True when `target` can be reached from `start` by following dependents lists.
bool Reaches(const TBiGraphNode& start, const TBiGraphNode& target) {
  // This is a depth-first walk over dependents lists. The seen set visits each node once, so
  // shared or looping paths still end.
  std::vector<const TBiGraphNode*> stack{&start};
  std::unordered_set<const TBiGraphNode*> seen{&start};
  while (!stack.empty()) {
    const TBiGraphNode* node = stack.back();
    stack.pop_back();
    if (node == &target) return true;
    for (const TBiGraphNode* next : node->GetDependents()) {
      if (seen.insert(next).second) stack.push_back(next);
    }
  }
  return false;
}

bool Contains(const std::vector<TBiGraphNode*>& list, const TBiGraphNode* node) {
  return std::find(list.begin(), list.end(), node) != list.end();
}

}  // namespace

TBiGraphNode::TBiGraphNode(std::string name) : name_(std::move(name)) {
  TNodeRegistry::Instance().Register(*this);
}

TBiGraphNode::~TBiGraphNode() {
  // Normally a container disconnects an item before destroying it; this keeps the graph free
  // of dangling links when that did not happen.
  TNodeRegistry& registry = TNodeRegistry::Instance();
  // Every registered node is scanned, because a node does not list which nodes hold it as a
  // dependent.
  for (TBiGraphNode* node : registry.Nodes()) {
    auto& list = node->MutableDependents();
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
      list.erase(it);
      if (node->useCount_ > 0) --node->useCount_;
    }
  }
  // The list is copied and cleared first, so that DetachSource calls cannot change it during the
  // loop.
  const std::vector<TBiGraphNode*> dependents = GetDependents();
  MutableDependents().clear();
  for (TBiGraphNode* dependent : dependents)
    dependent->DetachSource(*this);
  registry.Unregister(*this);
}

std::string TBiGraphNode::GetDescription() const {
  return name_ + " : " + TGraphNode::GetDescription();
}

std::string TBiGraphNode::GetContainerName() const {
  // A node without a container reports "No Parent".
  return container_ != nullptr ? container_->ContainerName() : std::string("No Parent");
}

TGraphNodeContainer* TBiGraphNode::GetContainer() const {
  return container_;
}

void TBiGraphNode::ForEachSource(TBiGraphNodeFunctionObject& /*fn*/) {}

bool TBiGraphNode::DetachSource(TBiGraphNode& /*source*/) {
  return true;
}

bool TBiGraphNode::KeepsSources(const TBiGraphNode& /*source*/) const {
  return keepsSources_;
}

KOLIEventHandler* TBiGraphNode::GetParentHandler() const {
  return container_ != nullptr ? container_->GetEventHandler() : nullptr;
}

void TBiGraphNode::SetName(const std::string& newName) {
  if (container_ != nullptr) {
    // Unless the container keeps same-named nodes, the other nodes with the new name are
    // invalidated without cascading.
    if ((container_->GetFlags() & TGraphNodeContainer::kKeepSameNamed) == 0) {
      for (TBiGraphNode* namesake : container_->FindNamesakes(newName, this)) {
        namesake->Invalidate(false);
      }
    }
    // Without a container, the name is only stored and nothing is invalidated.
    if (newName != name_) Invalidate(false);
  }
  name_ = newName;
}

bool TBiGraphNode::IsAttached() const {
  const TGraphNodeContainer* container = container_;
  // Bounded: a container chain that loops back on itself counts as free.
  for (int depth = 0; container != nullptr && depth < 64; ++depth) {
    const auto* asNode = dynamic_cast<const TBiGraphNode*>(container);
    if (asNode == nullptr) return true;
    container = asNode->container_;
  }
  return false;
}

void TBiGraphNode::AddDependent(TBiGraphNode& dependent) {
  ++useCount_;
  // Self-links and duplicates are not added to the list.
  if (&dependent == this) return;
  if (Contains(GetDependents(), &dependent)) return;
  // If this node can already be reached from dependent, the new edge would close a cycle. For
  // example, with A→B present, B.AddDependent(A) is refused because Reaches(A, B) is true.
  if (Reaches(dependent, *this)) return;  // the edge would close a cycle
  MutableDependents().push_back(&dependent);
}

void TBiGraphNode::RemoveDependent(TBiGraphNode& dependent) {
  // If the dependent refuses to let go of this source, the link stays and the count is unchanged.
  if (!dependent.DetachSource(*this)) return;
  auto& list = MutableDependents();
  list.erase(std::remove(list.begin(), list.end(), &dependent), list.end());
  if (useCount_ > 0) --useCount_;
}

std::vector<TBiGraphNode*> TBiGraphNode::SnapshotSources() {
  // A snapshot is taken so that callers can change links while they loop over the sources.
  TCollectSourcesFunction collect;
  ForEachSource(collect);
  return collect.sources;
}

void TBiGraphNode::DetachDependents(bool onlyThoseNotKeeping) {
  std::size_t i = 0;
  while (i < GetDependents().size()) {
    TBiGraphNode* dependent = GetDependents()[i];
    if (onlyThoseNotKeeping && dependent->KeepsSources(*this)) {
      ++i;
      continue;
    }
    // The list size is compared before and after because RemoveDependent may change the list in
    // any way, so an index cannot be trusted after a removal.
    const std::size_t before = GetDependents().size();
    RemoveDependent(*dependent);
    if (GetDependents().size() < before) {
      i = 0;  // the list changed under us: walk again from the start
    } else if (!onlyThoseNotKeeping) {
      // A node that goes away must not stay listed even when the dependent claims it does
      // not hold it.
      MutableDependents().erase(MutableDependents().begin() + static_cast<std::ptrdiff_t>(i));
      if (useCount_ > 0) --useCount_;
      i = 0;
    } else {
      ++i;
    }
  }
}

void TBiGraphNode::DetachSources(bool onlyThoseNotKept) {
  TDisconnectParentFunction detach(*this);
  // The sources are snapshotted before the loop, since detaching them changes the set being
  // walked.
  for (TBiGraphNode* source : SnapshotSources()) {
    if (onlyThoseNotKept && KeepsSources(*source)) continue;
    detach(*source);
  }
}

void TBiGraphNode::Invalidate(bool cascade) {
  MarkChanged(kMarkChanged);
  if (cascade) {
    for (TBiGraphNode* source : SnapshotSources()) {
      // Cascading reaches only the sources this node keeps.
      if (KeepsSources(*source)) source->Invalidate(cascade);
    }
  }
  // Links are dropped after marking and cascading: all sources unless this node keeps them, and
  // only the dependents that do not keep their sources unless this node keeps its dependents.
  if (!keepsSources_) DetachSources(false);
  if (!keepsDependents_) DetachDependents(true);
}

void TBiGraphNode::Disconnect(int mode) {
  MarkChanged(kMarkChanged);
  const std::vector<TBiGraphNode*> sources = SnapshotSources();
  // kRemoveFull uses the full-disconnect function object on each source, and any other mode uses
  // the plain one.
  if (mode == kRemoveFull) {
    TDisconnectNodeFullFunction fn(*this, mode);
    for (TBiGraphNode* source : sources)
      fn(*source);
  } else {
    TDisconnectNodeFunction fn(*this, mode);
    for (TBiGraphNode* source : sources)
      fn(*source);
  }
  // All dependents are dropped, but sources this node keeps stay linked. The container is cleared
  // last.
  DetachDependents(false);
  DetachSources(true);
  container_ = nullptr;
}

TBiGraphNode* TBiGraphNode::LookupSource(const std::string& name, bool create) {
  if (container_ == nullptr) return nullptr;
  TBiGraphNode* found = container_->FindInChain(name, create);
  // A found node, possibly just created by the container chain, gets this node as a dependent.
  if (found != nullptr) found->AddDependent(*this);
  return found;
}
