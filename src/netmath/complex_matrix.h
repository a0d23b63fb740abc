#pragma once
// The complex matrix that holds one network-parameter matrix (S, Y, Z, h, g or ABCD) at
// one frequency.

#include <tuple>

#include "netmath/base_matrix.h"
#include "netmath/complex.h"

/// A matrix of T that combines with matrices, vectors and scalars of E1 and E2.
template <class T, class N, class E1, class N1, class E2, class N2>
class KMatxTwoExtType : public KBaseMatrix<T, N> {
 public:
  using Extensions = std::tuple<E1, E2>;
  using KBaseMatrix<T, N>::KBaseMatrix;

  using KBaseMatrixImp<T>::ScaleBy;
  /// Multiplies every element by z.
  void ScaleBy(const T& z) {
    this->ForEachElement([&z](T& x) { x *= z; });
  }
};

/// The complex matrix of every network-parameter matrix.
using KComplexMatrix = KMatxTwoExtType<complex, double, double, double, float, float>;
