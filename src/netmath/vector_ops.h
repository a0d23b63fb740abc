/*
 * Element-wise vector operators built on two helpers that copy the left operand and overwrite each
 * element, indexed 1 to Length(), with op applied to it and to the scalar or the matching element
 * of the right vector. The constraints admit a right operand whose element type is the left's own
 * or one listed in its Extensions, so a complex vector takes a double one but not the reverse.
 */
#pragma once
// Element-wise arithmetic of the vector family, with a scalar or with a vector of the
// same or a lower-ranked element type. The result has the type of the left operand.

#include <stdexcept>

#include "netmath/mixed_types.h"

namespace netmath_detail {

template <class V, class W, class F>
V VectorVector(const V& a, const W& b, F op) {
  // Lengths are checked before any copy, so a mismatch throws invalid_argument and builds nothing.
  if (a.Length() != b.Length()) throw std::invalid_argument("vector lengths differ");
  V r(a);
  for (unsigned i = 1; i <= r.Length(); ++i)
    r[i] = op(r[i], b[i]);
  return r;
}

template <class V, class F>
V VectorScalar(const V& a, F op) {
  V r(a);
  for (unsigned i = 1; i <= r.Length(); ++i)
    r[i] = op(r[i]);
  return r;
}

}  // namespace netmath_detail

template <KVectorClass V>
V operator-(const V& a) {
  return netmath_detail::VectorScalar(a, [](const auto& x) { return -x; });
}

template <KVectorClass V, KVectorClass W>
requires KAdmitsScalar<V, typename W::value_type> V operator+(const V& a, const W& b) {
  return netmath_detail::VectorVector(a, b, [](const auto& x, const auto& y) { return x + y; });
}
template <KVectorClass V, KVectorClass W>
requires KAdmitsScalar<V, typename W::value_type> V operator-(const V& a, const W& b) {
  return netmath_detail::VectorVector(a, b, [](const auto& x, const auto& y) { return x - y; });
}
template <KVectorClass V, KVectorClass W>
requires KAdmitsScalar<V, typename W::value_type> V operator*(const V& a, const W& b) {
  return netmath_detail::VectorVector(a, b, [](const auto& x, const auto& y) { return x * y; });
}
template <KVectorClass V, KVectorClass W>
requires KAdmitsScalar<V, typename W::value_type> V operator/(const V& a, const W& b) {
  return netmath_detail::VectorVector(a, b, [](const auto& x, const auto& y) { return x / y; });
}

// A vector never matches these scalar overloads as S, because KAdmitsScalar accepts only the
// element type or a listed extension; addition and subtraction take the scalar on the right only.
template <KVectorClass V, class S>
requires KAdmitsScalar<V, S> V operator+(const V& a, const S& s) {
  return netmath_detail::VectorScalar(a, [&s](const auto& x) { return x + s; });
}
template <KVectorClass V, class S>
requires KAdmitsScalar<V, S> V operator-(const V& a, const S& s) {
  return netmath_detail::VectorScalar(a, [&s](const auto& x) { return x - s; });
}
template <KVectorClass V, class S>
requires KAdmitsScalar<V, S> V operator*(const V& a, const S& s) {
  return netmath_detail::VectorScalar(a, [&s](const auto& x) { return x * s; });
}
// Only multiplication also takes the scalar on the left, and it keeps the order s * x.
template <KVectorClass V, class S>
requires KAdmitsScalar<V, S> V operator*(const S& s, const V& a) {
  return netmath_detail::VectorScalar(a, [&s](const auto& x) { return s * x; });
}
template <KVectorClass V, class S>
requires KAdmitsScalar<V, S> V operator/(const V& a, const S& s) {
  return netmath_detail::VectorScalar(a, [&s](const auto& x) { return x / s; });
}
