#pragma once
// The one factorisation of the network maths, written once over 1-based row-pointer
// tables so that the matrix classes and the allocation-free work matrices of the
// conversions run exactly the same arithmetic and raise the same errors.

#include <cmath>
#include <utility>

#include "netmath/complex.h"
#include "platform/errors.h"

namespace netmath_detail {

inline double Modulus(const complex& z) {
  return abs(z);
}
inline double Modulus(double x) {
  return std::fabs(x);
}
inline double Modulus(float x) {
  return std::fabs(double{x});
}

/// The largest modulus of row[1..n] (elements that are NaN are passed over). For complex
/// elements this is the root of the largest squared modulus: the same value, since the
/// root is monotonic, for one square root instead of n.
template <class Size>
double RowMaxModulus(const complex* row, Size n) {
  double big = 0.0;
  for (unsigned j = 1; j <= n; ++j) {
    const double m = norm(row[j]);
    if (m > big) big = m;
  }
  return std::sqrt(big);
}
template <class T, class Size>
double RowMaxModulus(const T* row, Size n) {
  double big = 0.0;
  for (unsigned j = 1; j <= n; ++j) {
    const double m = Modulus(row[j]);
    if (m > big) big = m;
  }
  return big;
}

/// Pivots at or below this modulus are refused (or replaced when tolerant).
inline constexpr double kTinyPivot = 1e-60;

/// Crout's method with implicit scaling and partial pivoting, in place on the n x n
/// matrix a[1..n][1..n]. Rows are exchanged by exchanging row pointers. perm[1..n]
/// receives the row exchanged at each step, scale[1..n] is work space. Returns the
/// parity of the row permutation. Size is unsigned or a std::integral_constant, which lets
/// the compiler unroll the loops of the small port counts. Throws TEvalError "Singular matrix" for
/// an all-zero row or a zero pivot and "Nearly singular matrix" for a pivot of modulus in (0,
/// 1e-60].
template <class T, class Size>
int CroutDecompose(T** a, Size n, int* perm, double* scale, bool tolerant,
                   T* reciprocal = nullptr) {
  int parity = 1;
  for (unsigned i = 1; i <= n; ++i) {
    const double big = RowMaxModulus(a[i], n);
    if (big == 0.0) throw TEvalError("Singular matrix");
    scale[i] = 1.0 / big;
  }
  for (unsigned j = 1; j <= n; ++j) {
    for (unsigned i = 1; i < j; ++i) {
      T sum = a[i][j];
      for (unsigned k = 1; k < i; ++k)
        sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
    }
    double big = 0.0;
    double p = -1.0;  // modulus of the pivot
    unsigned imax = j;
    for (unsigned i = j; i <= n; ++i) {
      T sum = a[i][j];
      for (unsigned k = 1; k < j; ++k)
        sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
      // Greater-or-equal: among equal candidates the last row becomes the pivot.
      const double modulus = Modulus(sum);
      const double candidate = scale[i] * modulus;
      if (candidate >= big) {
        big = candidate;
        imax = i;
        p = modulus;
      }
    }
    if (p < 0.0) p = Modulus(a[j][j]);  // every candidate was NaN
    if (imax != j) {
      std::swap(a[imax], a[j]);
      parity = -parity;
      scale[imax] = scale[j];
    }
    perm[j] = static_cast<int>(imax);
    if (!tolerant) {
      if (!(p > kTinyPivot)) {
        throw TEvalError(p != 0.0 ? "Nearly singular matrix" : "Singular matrix");
      }
    } else if (p == 0.0) {
      a[j][j] = T(kTinyPivot);
    }
    if (j < n) {
      const T d = T(1) / a[j][j];
      if (reciprocal != nullptr) reciprocal[j] = d;
      for (unsigned i = j + 1; i <= n; ++i)
        a[i][j] *= d;
    }
  }
  if (reciprocal != nullptr && n > 0) reciprocal[n] = T(1) / a[n][n];
  return parity;
}

inline bool IsNonZero(const complex& z) {
  return z.real() != 0.0 || z.imag() != 0.0;
}
inline bool IsNonZero(double x) {
  return x != 0.0;
}

/// The forward substitution of LuSolve and LuSolveReciprocal: applies the row exchanges of
/// perm to b[1..n] and solves with the unit lower triangle of a. The first nonzero
/// right-hand entry starts the sums.
template <class T, class Size>
void LuForward(const T* const* a, Size n, const int* perm, T* b) {
  unsigned first = 0;
  for (unsigned i = 1; i <= n; ++i) {
    const auto ip = static_cast<unsigned>(perm[i]);
    T sum = b[ip];
    b[ip] = b[i];
    if (first != 0) {
      for (unsigned k = first; k < i; ++k)
        sum -= a[i][k] * b[k];
    } else if (IsNonZero(sum)) {
      first = i;
    }
    b[i] = sum;
  }
}

/// Forward and back substitution with a decomposition from CroutDecompose; b[1..n] is
/// replaced by the solution.
template <class T, class Size>
void LuSolve(const T* const* a, Size n, const int* perm, T* b) {
  LuForward(a, n, perm, b);
  for (unsigned i = n; i >= 1; --i) {
    T sum = b[i];
    for (unsigned k = i + 1; k <= n; ++k)
      sum -= a[i][k] * b[k];
    b[i] = sum / a[i][i];
  }
}

/// Replaces a by its inverse: decompose, solve for each unit column into w, copy w back.
/// w (n x n rows), e[1..n], perm[1..n] and scale[1..n] are work space.
template <class T, class Size>
void LuInvert(T** a, Size n, int* perm, double* scale, T** w, T* e) {
  CroutDecompose(a, n, perm, scale, false);
  for (unsigned c = 1; c <= n; ++c) {
    for (unsigned r = 1; r <= n; ++r)
      e[r] = T(0);
    e[c] = T(1);
    LuSolve(a, n, perm, e);
    for (unsigned r = 1; r <= n; ++r)
      w[r][c] = e[r];
  }
  for (unsigned r = 1; r <= n; ++r) {
    for (unsigned c = 1; c <= n; ++c)
      a[r][c] = w[r][c];
  }
}

/// LuSolve with the back substitution multiplying by the reciprocals of the diagonal
/// instead of dividing by it: n complex divisions per inversion instead of n squared.
/// The decomposition, and so every error, is the one above; values differ from LuSolve
/// by rounding only.
template <class T, class Size>
void LuSolveReciprocal(const T* const* a, Size n, const int* perm, const T* reciprocal, T* b) {
  LuForward(a, n, perm, b);
  for (unsigned i = n; i >= 1; --i) {
    T sum = b[i];
    for (unsigned k = i + 1; k <= n; ++k)
      sum -= a[i][k] * b[k];
    b[i] = sum * reciprocal[i];
  }
}

/// LuInvert with LuSolveReciprocal; reciprocal[1..n] is work space as well.
template <class T, class Size>
void LuInvertFast(T** a, Size n, int* perm, double* scale, T** w, T* e, T* reciprocal) {
  CroutDecompose(a, n, perm, scale, false, reciprocal);
  for (unsigned c = 1; c <= n; ++c) {
    for (unsigned r = 1; r <= n; ++r)
      e[r] = T(0);
    e[c] = T(1);
    LuSolveReciprocal(a, n, perm, reciprocal, e);
    for (unsigned r = 1; r <= n; ++r)
      w[r][c] = e[r];
  }
  for (unsigned r = 1; r <= n; ++r) {
    for (unsigned c = 1; c <= n; ++c)
      a[r][c] = w[r][c];
  }
}

/// r = a x b with a of ar x ac and b of ac x bc; sums start at 0 and run in increasing k.
template <class TA, class TB, class TR, class Size>
void MultiplyRows(const TA* const* a, const TB* const* b, TR** r, Size ar, Size ac, Size bc) {
  for (unsigned i = 1; i <= ar; ++i) {
    for (unsigned j = 1; j <= bc; ++j) {
      TR sum = TR(0);
      for (unsigned k = 1; k <= ac; ++k)
        sum += a[i][k] * b[k][j];
      r[i][j] = sum;
    }
  }
}

}  // namespace netmath_detail
