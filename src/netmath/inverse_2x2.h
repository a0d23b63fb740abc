#pragma once
// The 2-port inverse of the conversions' fast path. It takes every decision of the LU
// kernel (row scaling, pivot choice with its greater-or-equal rule, the 1e-60 pivot
// test) with the same floating-point expressions in the same order, so it throws
// exactly where the kernel throws; only the inverse is then formed in closed form from
// the factors, which differs from the kernel's substitutions by rounding alone.

#include <cmath>

#include "netmath/complex.h"
#include "netmath/lu_kernel.h"
#include "platform/errors.h"

namespace netmath_detail {

/// 1 / (largest modulus of the row), or TEvalError "Singular matrix" for a zero row.
inline double RowScale2(const complex& x, const complex& y) {
  double big = 0.0;
  const double nx = norm(x);
  if (nx > big) big = nx;
  const double ny = norm(y);
  if (ny > big) big = ny;
  const double root = std::sqrt(big);
  if (root == 0.0) throw TEvalError("Singular matrix");
  return 1.0 / root;
}

/// The pivot test of the kernel.
inline void TestPivot2(double p) {
  if (!(p > kTinyPivot)) throw TEvalError(p != 0.0 ? "Nearly singular matrix" : "Singular matrix");
}

/// Replaces m (0-based 2 x 2) by its inverse.
inline void Invert2x2(complex m[2][2]) {
  const double scale1 = RowScale2(m[0][0], m[0][1]);
  const double scale2 = RowScale2(m[1][0], m[1][1]);

  // Column 1: the candidates need no elimination yet.
  double big = 0.0;
  double p = -1.0;
  bool swapped = false;
  const double m1 = abs(m[0][0]);
  const double c1 = scale1 * m1;
  if (c1 >= big) {
    big = c1;
    p = m1;
  }
  const double m2 = abs(m[1][0]);
  const double c2 = scale2 * m2;
  if (c2 >= big) {
    swapped = true;
    p = m2;
  }
  const complex* top = swapped ? m[1] : m[0];
  const complex* bottom = swapped ? m[0] : m[1];
  if (p < 0.0) p = abs(top[0]);
  TestPivot2(p);
  const complex d1 = complex(1.0) / top[0];
  complex l = bottom[0];
  l *= d1;

  // Column 2: u12 is the top row's element; u22 after one elimination step.
  const complex u12 = top[1];
  complex u22 = bottom[1];
  u22 -= l * u12;
  TestPivot2(abs(u22));
  const complex d2 = complex(1.0) / u22;

  // inverse = U^-1 L^-1, columns exchanged back when the rows were.
  const complex w12 = -u12 * d2 * d1;
  const complex w11 = d1 - w12 * l;
  const complex w21 = -l * d2;
  const complex w22 = d2;
  if (swapped) {
    m[0][0] = w12;
    m[0][1] = w11;
    m[1][0] = w22;
    m[1][1] = w21;
  } else {
    m[0][0] = w11;
    m[0][1] = w12;
    m[1][0] = w21;
    m[1][1] = w22;
  }
}

}  // namespace netmath_detail
