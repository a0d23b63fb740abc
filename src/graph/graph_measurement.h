#pragma once
// The measurement side of a graph: TMeasurement implements this interface in the
// measurement layer, below the graph.
#include "measure/graph_measurement.h"
