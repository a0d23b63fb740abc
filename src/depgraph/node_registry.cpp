/*
 * Keeps every live node in a doubly linked list threaded through the nodes' own prev and next
 * pointers, newest at the head, along with the highest error level seen. Register links a node in
 * and Unregister links it out. Nodes returns a copy of the list, and the listener is asked to
 * rebuild the error report when errors go away.
 */
#include "depgraph/node_registry.h"

#include "depgraph/bi_graph_node.h"

KErrorReportListener::~KErrorReportListener() = default;

TNodeRegistry& TNodeRegistry::Instance() {
  // Never destroyed: nodes with static storage may outlive any ordering we could choose.
  static TNodeRegistry* const registry = new TNodeRegistry();
  return *registry;
}

void TNodeRegistry::Register(TBiGraphNode& node) {
  node.registryPrev_ = nullptr;
  node.registryNext_ = head_;
  if (head_ != nullptr) head_->registryPrev_ = &node;
  head_ = &node;
}

void TNodeRegistry::Unregister(TBiGraphNode& node) {
  // A node without a predecessor replaces head_ only when it actually is the head. An unlinked
  // node therefore leaves the list untouched.
  if (node.registryPrev_ != nullptr) {
    node.registryPrev_->registryNext_ = node.registryNext_;
  } else if (head_ == &node) {
    head_ = node.registryNext_;
  }
  if (node.registryNext_ != nullptr) node.registryNext_->registryPrev_ = node.registryPrev_;
  node.registryPrev_ = nullptr;
  node.registryNext_ = nullptr;
  // The report is rebuilt only for a departing node that is not attached and still has an error.
  if (listener_ != nullptr && !node.IsAttached() && node.GetErrorLevel() != 0) {
    listener_->RebuildErrorReport();
  }
}

void TNodeRegistry::Reset() {
  for (TBiGraphNode* node = head_; node != nullptr; node = node->registryNext_)
    node->ClearError();
  // The listener rebuilds after every error is cleared but before the global level drops to 0.
  if (listener_ != nullptr) listener_->RebuildErrorReport();
  globalErrorLevel_ = 0;
}

std::vector<TBiGraphNode*> TNodeRegistry::Nodes() const {
  std::vector<TBiGraphNode*> nodes;
  for (TBiGraphNode* node = head_; node != nullptr; node = node->registryNext_)
    nodes.push_back(node);
  return nodes;
}

void TNodeRegistry::RaiseGlobalErrorLevel(std::int32_t level) {
  // Only ever raises: level 3 followed by 2 keeps 3 until Reset.
  if (level > globalErrorLevel_) globalErrorLevel_ = level;
}
