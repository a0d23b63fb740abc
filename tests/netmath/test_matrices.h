#pragma once
// Helpers shared by the network-maths tests: small literal matrices and seeded random
// ones, and element-wise comparison with a relative tolerance and an absolute floor.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <random>
#include <string>

#include "netmath/complex.h"
#include "netmath/complex_matrix.h"

namespace netmath_test {

/// A square matrix from its rows.
inline KComplexMatrix Square(std::initializer_list<std::initializer_list<complex>> rows) {
  const auto n = static_cast<unsigned>(rows.size());
  KComplexMatrix m(n, n);
  unsigned i = 1;
  for (const auto& row : rows) {
    unsigned j = 1;
    for (const auto& value : row)
      m(i, j++) = value;
    ++i;
  }
  return m;
}

/// A random n x n S-matrix of a passive-looking network: entries of modulus below 0.9/sqrt(n).
inline KComplexMatrix RandomS(unsigned n, std::mt19937_64& rng, bool reciprocal = false) {
  std::uniform_real_distribution<double> mag(0.0, 0.9 / std::sqrt(static_cast<double>(n)));
  std::uniform_real_distribution<double> phase(-3.14159, 3.14159);
  KComplexMatrix s(n, n);
  for (unsigned i = 1; i <= n; ++i) {
    for (unsigned j = 1; j <= n; ++j) {
      if (reciprocal && j < i) {
        s(i, j) = s(j, i);
      } else {
        s(i, j) = polar(mag(rng), phase(rng));
      }
    }
  }
  return s;
}

/// |a - b| <= rel * max(|a|, |b|) + floor.
inline ::testing::AssertionResult Near(const complex& a, const complex& b, double rel,
                                       double floor) {
  const double tol = rel * std::fmax(abs(a), abs(b)) + floor;
  if (abs(a - b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.real() << ", " << a.imag() << ") vs ("
                                       << b.real() << ", " << b.imag() << "), tolerance " << tol;
}

inline ::testing::AssertionResult MatricesNear(const KComplexMatrix& a, const KComplexMatrix& b,
                                               double rel, double floor) {
  if (a.Rows() != b.Rows() || a.Cols() != b.Cols()) {
    return ::testing::AssertionFailure() << "dimensions differ";
  }
  for (unsigned i = 1; i <= a.Rows(); ++i) {
    for (unsigned j = 1; j <= a.Cols(); ++j) {
      auto r = Near(a(i, j), b(i, j), rel, floor);
      if (!r) return r << " at (" << i << ", " << j << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

/// Bit-for-bit equality.
inline ::testing::AssertionResult MatricesIdentical(const KComplexMatrix& a,
                                                    const KComplexMatrix& b) {
  return MatricesNear(a, b, 0.0, 0.0);
}

/// Runs f and returns the TEvalError message, or "" when nothing was thrown.
template <class F>
std::string EvalErrorOf(F&& f) {
  try {
    f();
  } catch (const TEvalError& e) {
    return e.what();
  }
  return {};
}

}  // namespace netmath_test
