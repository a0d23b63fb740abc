#pragma once
// A container that owns its items by name: the simulator manager and the measurement
// manager are of this kind.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "depgraph/bi_graph_node.h"
#include "depgraph/graph_node_container.h"

/// Owns nodes, finds them by name, creates them on demand through CreateItem, and drops
/// the ones nothing uses any more.
class TOwningNodeContainer : public TGraphNodeContainer {
 public:
  using TGraphNodeContainer::TGraphNodeContainer;
  /// Items are disconnected fully before they are destroyed.
  ~TOwningNodeContainer() override;

  /// The owned item of that name; when none and `create` is set, CreateItem's result,
  /// adopted and owned.
  TBiGraphNode* FindItem(const std::string& name, bool create) override;

  /// Adopts and owns `item`; returns it.
  TBiGraphNode& AddItem(std::unique_ptr<TBiGraphNode> item);
  /// Disconnects the item (kRemoveFull: fully) and destroys it. False when not owned here.
  bool RemoveItem(TBiGraphNode& item, int mode);
  /// Removes with full disconnection every item whose use count is 0, walking again from
  /// the start after each removal. Returns the number removed.
  int PurgeUnused();
  /// Runs after the graphs re-evaluated their slots during an update: the measurement
  /// manager recomputes its changed items here. The base does nothing.
  virtual void UpdateChangedItems() {}

  std::size_t ItemCount() const { return items_.size(); }
  /// Item i, 1-based.
  TBiGraphNode& ItemAt(std::size_t i) const { return *items_.at(i - 1); }

 protected:
  /// A new item of that name, or null when this container does not make such items.
  virtual std::unique_ptr<TBiGraphNode> CreateItem(const std::string& name);

 private:
  std::vector<std::unique_ptr<TBiGraphNode>> items_;
};
