#pragma once
// An S-parameter matrix with one reference impedance per port.

#include "netmath/base_vector.h"
#include "netmath/complex.h"
#include "netmath/complex_matrix.h"

/// The reference impedance the system stores every point at.
inline constexpr complex kReferenceImpedance50{50.0, 0.0};

/// An n x n S-parameter matrix with its per-port reference impedances (ohms).
class SMatrix : public KComplexMatrix {
 public:
  SMatrix() = default;
  /// An n-port matrix (elements zero) with z on every port.
  explicit SMatrix(unsigned ports, const complex& z = kReferenceImpedance50)
      : KComplexMatrix(ports, ports), z_(ports) {
    z_.Fill(z);
  }

  unsigned Ports() const noexcept { return Rows(); }
  /// Reference impedances, one per port.
  const KComplexVector& ReferenceImpedance() const noexcept { return z_; }
  const complex& ReferenceImpedance(unsigned port) const { return z_[port]; }
  /// Sets every port's reference impedance to z.
  void SetReferenceImpedance(const complex& z) { z_.Fill(z); }
  void SetReferenceImpedance(unsigned port, const complex& z) { z_[port] = z; }

  /// Also keeps one impedance per port when the port count changes (new ports get 50 ohm).
  void ResetDecomposition() override {
    KComplexMatrix::ResetDecomposition();
    if (z_.Length() != Rows()) {
      z_.Resize(Rows());
      z_.Fill(kReferenceImpedance50);
    }
  }

 private:
  KComplexVector z_;
};
