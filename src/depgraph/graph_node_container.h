#pragma once
// Containers of dependency-graph nodes: the project's managers and data file documents.

#include <cstdint>
#include <string>
#include <vector>

class TBiGraphNode;
class KOLIEventHandler;

/// Container kinds used by the project.
enum KContainerKind : std::int32_t {
  kContainerDataFiles = 3,   ///< data file manager and data file documents
  kContainerSimulators = 4,  ///< simulator manager
  kContainerMeasurements = 5,
  kContainerGraphs = 6,  ///< graph manager
};

/// A container that adopts nodes and finds items by name along a chain of linked containers.
class TGraphNodeContainer {
 public:
  static constexpr std::uint32_t kKeepSameNamed = 1;  ///< adopting does not invalidate namesakes

  explicit TGraphNodeContainer(std::int32_t kind, std::string name = "NodeContainer",
                               std::uint32_t flags = 0);
  /// Nodes it adopted become free (their container is cleared).
  virtual ~TGraphNodeContainer();
  TGraphNodeContainer(const TGraphNodeContainer&) = delete;
  TGraphNodeContainer& operator=(const TGraphNodeContainer&) = delete;

  /// This container's own item of that name, creating it when `create` is set and the
  /// container knows how. The base finds nothing.
  virtual TBiGraphNode* FindItem(const std::string& name, bool create);
  /// Asks the linked containers in order: the first with `create`, the later ones without;
  /// the first item found ends the search.
  virtual TBiGraphNode* FindInChain(const std::string& name, bool create);
  /// The container's name ("NodeContainer" unless the subclass sets one).
  virtual const std::string& ContainerName() const { return name_; }
  /// The handler events are reported to (the project's), or none.
  virtual KOLIEventHandler* GetEventHandler() const { return eventHandler_; }

  void SetEventHandler(KOLIEventHandler* handler) { eventHandler_ = handler; }
  std::int32_t GetKind() const { return kind_; }
  std::uint32_t GetFlags() const { return flags_; }
  void SetFlags(std::uint32_t flags) { flags_ = flags; }
  void SetContainerName(std::string name) { name_ = std::move(name); }

  /// Appends a container searched after this one (no duplicates).
  void LinkContainer(TGraphNodeContainer& other);
  /// Removes a linked container.
  void UnlinkContainer(TGraphNodeContainer& other);
  const std::vector<TGraphNodeContainer*>& GetLinkedContainers() const { return linked_; }

  /// Makes this the node's container. Unless kKeepSameNamed is set, items of the node's name
  /// here and along the chain are invalidated first. When this container is itself a node,
  /// it becomes a dependent of the adopted node.
  void Adopt(TBiGraphNode& node);
  /// The items other than `except` that carry `name` here or along the chain (no creation).
  std::vector<TBiGraphNode*> FindNamesakes(const std::string& name, const TBiGraphNode* except);

 private:
  KOLIEventHandler* eventHandler_ = nullptr;
  std::uint32_t flags_;
  std::string name_;
  std::int32_t kind_;
  std::vector<TGraphNodeContainer*> linked_;
};
