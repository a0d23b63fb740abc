#pragma once
// Operations passed to a node's visit of its sources.

#include <vector>

class TBiGraphNode;

/// Base of the operations that TBiGraphNode::ForEachSource applies to each source.
class TBiGraphNodeFunctionObject {
 public:
  virtual ~TBiGraphNodeFunctionObject();
  /// Called once per source held.
  virtual void operator()(TBiGraphNode& source) = 0;
};

/// Detaches the held node from each visited source (RemoveDependent(source, node)).
class TDisconnectParentFunction : public TBiGraphNodeFunctionObject {
 public:
  explicit TDisconnectParentFunction(TBiGraphNode& node) : node_(node) {}
  void operator()(TBiGraphNode& source) override;

 private:
  TBiGraphNode& node_;
};

/// Ordinary disconnection: each source the node keeps is invalidated with cascade.
class TDisconnectNodeFunction : public TBiGraphNodeFunctionObject {
 public:
  TDisconnectNodeFunction(TBiGraphNode& node, int mode) : node_(node), mode_(mode) {}
  void operator()(TBiGraphNode& source) override;
  int Mode() const { return mode_; }

 private:
  TBiGraphNode& node_;
  int mode_;
};

/// Full disconnection: each source the node keeps is disconnected fully as well.
class TDisconnectNodeFullFunction : public TBiGraphNodeFunctionObject {
 public:
  TDisconnectNodeFullFunction(TBiGraphNode& node, int mode) : node_(node), mode_(mode) {}
  void operator()(TBiGraphNode& source) override;

 private:
  TBiGraphNode& node_;
  int mode_;
};

/// Collects the visited sources, so that an operation can act on a stable list.
class TCollectSourcesFunction : public TBiGraphNodeFunctionObject {
 public:
  void operator()(TBiGraphNode& source) override { sources.push_back(&source); }
  std::vector<TBiGraphNode*> sources;
};
