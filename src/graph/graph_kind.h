#pragma once
// Codes of the readout options kept in graph settings.

#include <cstdint>

// The graph kinds themselves (kGraphPolar ... kGraphTable) belong to the graph node.
#include "depgraph/graph_item_node.h"

namespace quill {

// Kind of value a graph plots.
enum : std::int32_t {
  kValueEither = 0,
  kValueReal = 1,
  kValueComplex = 2,
};

// Readout format bits.
enum : std::int32_t {
  kReadoutRealImag = 1,
  kReadoutMagAngle = 2,
  kReadoutDbAngle = 4,
};

// Readout system bits.
enum : std::int32_t {
  kReadoutReflection = 1,
  kReadoutImpedance = 2,
  kReadoutAdmittance = 4,
  kReadoutLeftAxis = 8,
  kReadoutRightAxis = 16,
};

// Readout flag bits.
enum : std::int32_t {
  kReadoutShowFrequency = 1,
  kReadoutTransparent = 2,
};

// Legend entry modes.
enum : std::int32_t {
  kLegendDataName = 0,
  kLegendMeasurementName = 1,
  kLegendBoth = 2,
};

}  // namespace quill
