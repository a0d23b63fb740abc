#pragma once
// Arithmetic of the matrix family: unary minus, sums and differences, products with a
// scalar, with a matrix and with a vector, each with the same or a lower-ranked element
// type. The result has the type of the left matrix and holds no decomposition.

#include <stdexcept>

#include "netmath/complex_matrix.h"
#include "netmath/mixed_types.h"
#include "netmath/real_matrix.h"

namespace netmath_detail {

template <class M>
struct VectorOf;
template <>
struct VectorOf<complex> {
  using type = KComplexVector;
};
template <>
struct VectorOf<double> {
  using type = KRealVector;
};
template <>
struct VectorOf<float> {
  using type = KFloatVector;
};

template <class M, class F>
M MatrixElementwise(const M& a, F op) {
  M r(a);
  r.ResetDecomposition();
  for (unsigned i = 1; i <= r.Rows(); ++i) {
    for (unsigned j = 1; j <= r.Cols(); ++j)
      r(i, j) = op(r(i, j), i, j);
  }
  return r;
}

template <class M, class M2>
void RequireSameShape(const M& a, const M2& b) {
  if (a.Rows() != b.Rows() || a.Cols() != b.Cols()) {
    throw std::invalid_argument("matrix dimensions differ");
  }
}

}  // namespace netmath_detail

template <KMatrixClass M>
M operator-(const M& a) {
  return netmath_detail::MatrixElementwise(a, [](const auto& x, unsigned, unsigned) { return -x; });
}

template <KMatrixClass M, KMatrixClass M2>
requires KAdmitsScalar<M, typename M2::value_type> M operator+(const M& a, const M2& b) {
  netmath_detail::RequireSameShape(a, b);
  return netmath_detail::MatrixElementwise(
      a, [&b](const auto& x, unsigned i, unsigned j) { return x + b(i, j); });
}
template <KMatrixClass M, KMatrixClass M2>
requires KAdmitsScalar<M, typename M2::value_type> M operator-(const M& a, const M2& b) {
  netmath_detail::RequireSameShape(a, b);
  return netmath_detail::MatrixElementwise(
      a, [&b](const auto& x, unsigned i, unsigned j) { return x - b(i, j); });
}

template <KMatrixClass M, class S>
requires KAdmitsScalar<M, S> M operator*(const M& a, const S& s) {
  return netmath_detail::MatrixElementwise(
      a, [&s](const auto& x, unsigned, unsigned) { return x * s; });
}
template <KMatrixClass M, class S>
requires KAdmitsScalar<M, S> M operator*(const S& s, const M& a) {
  return netmath_detail::MatrixElementwise(
      a, [&s](const auto& x, unsigned, unsigned) { return s * x; });
}
template <KMatrixClass M, class S>
requires KAdmitsScalar<M, S> M operator/(const M& a, const S& s) {
  return netmath_detail::MatrixElementwise(
      a, [&s](const auto& x, unsigned, unsigned) { return x / s; });
}

/// Matrix product (see Multiply).
template <KMatrixClass M, KMatrixClass M2>
requires KAdmitsScalar<M, typename M2::value_type> M operator*(const M& a, const M2& b) {
  M r(a.Rows(), b.Cols());
  Multiply(a, b, r);
  return r;
}

/// Matrix times column vector; the result is a vector of the matrix's element type.
template <KMatrixClass M, KVectorClass V>
requires KAdmitsScalar<M, typename V::value_type>
typename netmath_detail::VectorOf<typename M::value_type>::type operator*(const M& a, const V& v) {
  using T = typename M::value_type;
  if (a.Cols() != v.Length()) throw std::invalid_argument("matrix and vector dimensions differ");
  typename netmath_detail::VectorOf<T>::type r(a.Rows());
  for (unsigned i = 1; i <= a.Rows(); ++i) {
    T sum = T(0);
    for (unsigned k = 1; k <= a.Cols(); ++k)
      sum += a(i, k) * v[k];
    r[i] = sum;
  }
  return r;
}
