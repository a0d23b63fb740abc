/*
 * Defines the destructor of TGraphItemNode out of line.
 */
#include "project/depgraph/graph_item_node.h"

TGraphItemNode::~TGraphItemNode() = default;
