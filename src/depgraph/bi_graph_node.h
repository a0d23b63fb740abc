#pragma once
// A named dependency-graph node that belongs to a container, counts its users and is
// registered process-wide so errors can be gathered into the error report.

#include <cstdint>
#include <string>
#include <vector>

#include "depgraph/graph_node.h"
#include "depgraph/oli_event_handler.h"

class TGraphNodeContainer;
class TBiGraphNodeFunctionObject;

/// Removal modes of Disconnect and of the managers' remove operations.
enum KRemovalMode : int {
  kRemoveOrdinary = 1,  ///< ordinary disconnection; destroyed only when the container owns it
  kRemoveFull = 2,      ///< full disconnection; the item is destroyed
};

/// A named node with a container, a use count and the linking operations.
class TBiGraphNode : public TGraphNode, public KOLIEventHandler {
 public:
  /// Registers the node at the head of the process-wide registry.
  explicit TBiGraphNode(std::string name = "default");
  /// Unlinks the node from every list that still refers to it, then unregisters it.
  ~TBiGraphNode() override;

  /// The name, then " : ", then the error text of TGraphNode::GetDescription.
  std::string GetDescription() const override;
  /// The container's name, or "No Parent".
  virtual std::string GetContainerName() const;
  /// The container that adopted the node, or null.
  virtual TGraphNodeContainer* GetContainer() const;
  /// Calls `fn` once for each source held (none in the base). Implementations must tolerate
  /// `fn` detaching the visited source; the base operations pass a snapshot anyway.
  virtual void ForEachSource(TBiGraphNodeFunctionObject& fn);
  /// When `source` is one of this node's sources: forget it and return true; else false.
  /// The base holds no sources and returns true.
  virtual bool DetachSource(TBiGraphNode& source);
  /// Whether invalidating this node also invalidates `source`; the base returns the
  /// keeps-sources flag.
  virtual bool KeepsSources(const TBiGraphNode& source) const;
  /// Events are forwarded to the container's event handler.
  KOLIEventHandler* GetParentHandler() const override;

  /// The node's name (unique within its container by the containers' rules).
  const std::string& GetName() const { return name_; }
  /// Renames: items of the new name in the container chain are invalidated (unless the
  /// container keeps same-named items), and the node itself when the name changes.
  void SetName(const std::string& newName);
  /// Sets the name without any invalidation (construction and loading).
  void SetNameQuiet(std::string name) { name_ = std::move(name); }

  bool KeepsSourcesFlag() const { return keepsSources_; }
  void SetKeepsSources(bool keep) { keepsSources_ = keep; }
  bool KeepsDependents() const { return keepsDependents_; }
  void SetKeepsDependents(bool keep) { keepsDependents_ = keep; }

  /// The number of times a dependent was attached, less the detachments.
  std::int32_t GetUseCount() const { return useCount_; }
  /// True when the container chain ends at a container that is not itself a node.
  bool IsAttached() const;

  /// Appends `dependent` unless it is listed already, is this node, or would close a cycle;
  /// the use count goes up by one in every case.
  void AddDependent(TBiGraphNode& dependent);
  /// When `dependent` lets go of this node (DetachSource true) it leaves the list and the use
  /// count goes down by one.
  void RemoveDependent(TBiGraphNode& dependent);
  /// Marks changed; with `cascade` invalidates the sources it keeps; detaches from its
  /// sources unless keeps-sources; detaches the dependents that do not keep this node
  /// unless keeps-dependents. Detached dependents find their sources again by name.
  void Invalidate(bool cascade);
  /// Used when a container removes the node: marks changed, invalidates (ordinary) or
  /// disconnects (kRemoveFull) the sources it keeps, detaches every dependent and the other
  /// sources, and leaves the container.
  void Disconnect(int mode);
  /// Finds `name` along this node's container chain (creating it where the container knows
  /// how, when `create`) and records this node as its dependent. Null when nothing is found.
  TBiGraphNode* LookupSource(const std::string& name, bool create);

 private:
  friend class TGraphNodeContainer;
  friend class TNodeRegistry;

  std::vector<TBiGraphNode*> SnapshotSources();
  void DetachDependents(bool onlyThoseNotKeeping);
  void DetachSources(bool onlyThoseNotKept);

  bool keepsSources_ = false;
  bool keepsDependents_ = false;
  std::string name_;
  TGraphNodeContainer* container_ = nullptr;
  std::int32_t useCount_ = 0;
  TBiGraphNode* registryPrev_ = nullptr;
  TBiGraphNode* registryNext_ = nullptr;
};
