#pragma once
// Small node and container kinds for exercising the dependency graph.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "depgraph/bi_graph_node.h"
#include "depgraph/graph_node_container.h"
#include "depgraph/node_functions.h"

/// A node that holds its sources in a list, as measurements and graphs do.
class TTestNode : public TBiGraphNode {
 public:
  using TBiGraphNode::TBiGraphNode;
  void ForEachSource(TBiGraphNodeFunctionObject& fn) override {
    const auto copy = sources;
    for (TBiGraphNode* s : copy)
      fn(*s);
  }
  bool DetachSource(TBiGraphNode& source) override {
    auto it = std::find(sources.begin(), sources.end(), &source);
    if (it == sources.end()) return false;
    sources.erase(it);
    return true;
  }
  /// Links `source` the way a lookup does.
  void Use(TBiGraphNode& source) {
    sources.push_back(&source);
    source.AddDependent(*this);
  }
  /// Finds a source by name along the container chain and keeps it.
  TBiGraphNode* Resolve(const std::string& name) {
    TBiGraphNode* found = LookupSource(name, true);
    if (found != nullptr) sources.push_back(found);
    return found;
  }
  std::vector<TBiGraphNode*> sources;
};

/// A container that owns its items by name.
class TTestContainer : public TGraphNodeContainer {
 public:
  using TGraphNodeContainer::TGraphNodeContainer;
  TBiGraphNode* FindItem(const std::string& name, bool create) override {
    for (auto& item : items) {
      if (item->GetName() == name) return item.get();
    }
    if (create && !createPrefix.empty() && name.rfind(createPrefix, 0) == 0) return &Add(name);
    return nullptr;
  }
  TTestNode& Add(const std::string& name) {
    items.push_back(std::make_unique<TTestNode>(name));
    Adopt(*items.back());
    return *items.back();
  }
  std::string createPrefix;  ///< names with this prefix are created on demand
  std::vector<std::unique_ptr<TTestNode>> items;
};
