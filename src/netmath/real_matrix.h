#pragma once
// The real matrices: double (the tabular view's cell values) and float (an operand type
// of the mixed operators only).

#include <tuple>

#include "netmath/base_matrix.h"

/// A matrix of T that combines with matrices, vectors and scalars of E1.
template <class T, class N, class E1, class N1>
class KMatxOneExtType : public KBaseMatrix<T, N> {
 public:
  using Extensions = std::tuple<E1>;
  using KBaseMatrix<T, N>::KBaseMatrix;
};

/// A matrix of T that combines only with its own element type.
template <class T, class N>
class KMatxNoExtType : public KBaseMatrix<T, N> {
 public:
  using Extensions = std::tuple<>;
  using KBaseMatrix<T, N>::KBaseMatrix;
};

using KRealMatrix = KMatxOneExtType<double, double, float, float>;
using KFloatMatrix = KMatxNoExtType<float, float>;
