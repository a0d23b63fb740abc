/*
 * Holds a node's error and change marks and spreads the marks to its dependents. SetError records
 * the error, raises the registry's global level and then marks the node changed, and MarkChanged
 * carries that through the dependents.
 */
#include "depgraph/graph_node.h"

#include "depgraph/bi_graph_node.h"
#include "depgraph/node_registry.h"

TGraphNode::~TGraphNode() = default;

std::int32_t TGraphNode::GetErrorLevel() const {
  return errorLevel_;
}

const TBaseException* TGraphNode::GetError() const {
  return error_.get();
}

std::string TGraphNode::GetDescription() const {
  if (error_) return error_->Message();
  return errorLevel_ == 2 ? "dependent error" : "no additional information available";
}

void TGraphNode::MarkChanged(std::uint8_t bits) {
  // Stops when every requested bit is set already: marks 3 with bits 1 end the walk here. Because
  // a node sets its bits before it recurses, revisited and shared paths end as well.
  if ((marks_ & bits) == bits) return;
  marks_ = static_cast<std::uint8_t>(marks_ | bits);
  // A copy: a dependent's reaction must not invalidate the walk.
  const std::vector<TBiGraphNode*> dependents = dependents_;
  for (TBiGraphNode* dependent : dependents)
    dependent->MarkChanged(bits);
}

void TGraphNode::SetError(std::int32_t level, const std::string& message) {
  SetError(level, std::make_unique<TBaseException>(message));
}

void TGraphNode::SetError(std::int32_t level, std::unique_ptr<TBaseException> error) {
  // A lower level is ignored, so a level-2 error never replaces a level-3 one; an equal level
  // replaces the old error.
  if (level >= errorLevel_) {
    error_ = std::move(error);
    errorLevel_ = level;
    TNodeRegistry::Instance().RaiseGlobalErrorLevel(level);
  }
  MarkChanged(kMarkChanged);
}

void TGraphNode::ClearError() {
  // Leaves the marks and the global error level as they are; TNodeRegistry::Reset sets the global
  // level to 0.
  errorLevel_ = 0;
  error_.reset();
}
