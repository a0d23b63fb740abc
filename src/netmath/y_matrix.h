#pragma once
// An admittance matrix (siemens).

#include "netmath/complex_matrix.h"

/// An n x n admittance-parameter matrix in siemens.
class YMatrix : public KComplexMatrix {
 public:
  YMatrix() = default;
  /// An n-port matrix (elements zero).
  explicit YMatrix(unsigned ports) : KComplexMatrix(ports, ports) {}

  unsigned Ports() const noexcept { return Rows(); }
};
