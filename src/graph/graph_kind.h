#pragma once
// Graph kinds and the codes of the readout options kept in graph settings.

#include <cstdint>

namespace quill {

enum : std::int32_t {
  kGraphPolar = 1,
  kGraphSmith = 2,
  kGraphRect = 3,
  kGraphTable = 4,
};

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
