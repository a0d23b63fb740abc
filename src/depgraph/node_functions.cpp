/*
 * Implements the per-source actions a node applies as it lets go of its sources: leaving each
 * source's dependents, or invalidating or disconnecting the sources it keeps.
 */
#include "depgraph/node_functions.h"

#include "depgraph/bi_graph_node.h"

TBiGraphNodeFunctionObject::~TBiGraphNodeFunctionObject() = default;

void TDisconnectParentFunction::operator()(TBiGraphNode& source) {
  source.RemoveDependent(node_);
}

void TDisconnectNodeFunction::operator()(TBiGraphNode& source) {
  if (node_.KeepsSources(source)) source.Invalidate(true);
}

// A kept source is disconnected in the same removal mode as the node that holds it.
void TDisconnectNodeFullFunction::operator()(TBiGraphNode& source) {
  if (node_.KeepsSources(source)) source.Disconnect(mode_);
}
