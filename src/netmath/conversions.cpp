/*
 * Converts network-parameter matrices of one frequency point between the Y, Z, S, hybrid,
 * inverse-hybrid and chain forms. The Y, Z and S conversions fill two n x n work matrices from the
 * input, invert the second and multiply the first by that inverse into the output. The output is
 * resized only after the input has been copied into work storage or locals, so input and output
 * may be the same matrix. Per-port reference impedances add power-wave factors, and a scalar
 * impedance of exactly 50 + 0j takes a null-pointer path that skips them. The 2-port forms use
 * closed formulas.
 */
#include "netmath/conversions.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "netmath/s_matrix.h"
#include "netmath/work_matrix.h"

using netmath_detail::MultiplyRows;
using netmath_detail::WithSize;
using netmath_detail::WorkMatrix;

namespace {

// Returns the port count that the caller sizes its work from; a non-square input throws before
// anything is read or written.
unsigned RequireSquare(const KComplexMatrix& m, const char* what) {
  if (m.Rows() != m.Cols())
    throw std::invalid_argument(std::string(what) + ": matrix is not square");
  return m.Rows();
}

// Exactly one impedance per port is required, so a vector that is too long is refused just as one
// that is too short.
void RequirePorts(const KComplexVector& z, unsigned n, const char* what) {
  if (z.Length() != n) {
    throw std::invalid_argument(std::string(what) + ": one reference impedance per port expected");
  }
}

// A 2-port here means exactly 2 x 2, so larger matrices are refused as well.
void RequireTwoPort(const KComplexMatrix& m, const char* what) {
  if (m.Rows() != 2 || m.Cols() != 2)
    throw std::invalid_argument(std::string(what) + ": 2-port expected");
}

// Drops any stored decomposition because the contents about to be written no longer match it.
void PrepareOutput(KComplexMatrix& out, unsigned n) {
  out.Resize(n, n);
  out.ResetDecomposition();
}

/// out = a x b, then out(i, j) *= f_i / f_j with f_i = 1 / (2 sqrt(Re z_i)) unless z is
/// none (the 50 ohm path, where the factors are all 1).
template <class Size>
void ProductToOutput(WorkMatrix<Size>& a, WorkMatrix<Size>& b, Size n, const KComplexVector* z,
                     KComplexMatrix& out) {
  PrepareOutput(out, n);
  MultiplyRows(a.Rows(), b.Rows(), out.RowTable(), n, n, n);
  if (z == nullptr) return;
  // f is 1-based with slot 0 unused, and the factors are finite only for Re z_i > 0. With one
  // impedance on every port all f_i are computed identically, so each ratio f_i / f_j is exactly
  // 1.
  std::vector<double> f(std::size_t{n} + 1);
  for (unsigned i = 1; i <= n; ++i)
    f[i] = 1.0 / (2.0 * std::sqrt((*z)[i].real()));
  for (unsigned i = 1; i <= n; ++i) {
    for (unsigned j = 1; j <= n; ++j)
      out(i, j) *= f[i] / f[j];
  }
}

/// YToS; z null is the 50 ohm path.
void YToSImpl(const KComplexMatrix& y, KComplexMatrix& s, const KComplexVector* z) {
  const unsigned n = RequireSquare(y, "YToS");
  if (z != nullptr) RequirePorts(*z, n, "YToS");
  WithSize(n, [&](auto size) {
    using Size = decltype(size);
    WorkMatrix<Size> a(size);
    WorkMatrix<Size> b(size);
    for (unsigned i = 1; i <= size; ++i) {
      for (unsigned j = 1; j <= size; ++j) {
        if (z == nullptr) {
          // The 50 ohm path scales by the real 50 instead of a complex 50 + 0j, giving a = I - 50Y
          // and b = I + 50Y.
          a[i][j] = y(i, j) * -50.0;
          b[i][j] = y(i, j) * 50.0;
        } else {
          // The impedance of port i multiplies every element of row i, which forms diag(z) Y and
          // diag(z*) Y.
          a[i][j] = -conj((*z)[i]) * y(i, j);
          b[i][j] = (*z)[i] * y(i, j);
        }
      }
      a[i][i] += 1.0;
      b[i][i] += 1.0;
    }
    // The result is S = a b^-1, with b inverted in place, so a singular I + zY throws here before
    // the output is touched.
    b.Invert();
    ProductToOutput(a, b, size, z, s);
  });
}

/// ZToS; z null is the 50 ohm path.
void ZToSImpl(const KComplexMatrix& zp, KComplexMatrix& s, const KComplexVector* z) {
  const unsigned n = RequireSquare(zp, "ZToS");
  if (z != nullptr) RequirePorts(*z, n, "ZToS");
  WithSize(n, [&](auto size) {
    using Size = decltype(size);
    WorkMatrix<Size> a(size);
    WorkMatrix<Size> b(size);
    for (unsigned i = 1; i <= size; ++i) {
      for (unsigned j = 1; j <= size; ++j)
        a[i][j] = b[i][j] = zp(i, j);
      if (z == nullptr) {
        a[i][i] -= 50.0;
        b[i][i] += 50.0;
      } else {
        a[i][i] -= conj((*z)[i]);
        b[i][i] += (*z)[i];
      }
    }
    b.Invert();
    // Example: a 1-port with Z = 50 at 50 ohm gives a = 0 and b = 100, so S = 0.
    ProductToOutput(a, b, size, z, s);
  });
}

}  // namespace

void YToS(const KComplexMatrix& y, KComplexMatrix& s, const complex& z) {
  // Only an exact 50 + 0j takes the real-scaling path. Any other scalar is spread over a vector
  // whose equal factors leave the scaling at 1.
  if (z == kReferenceImpedance50) return YToSImpl(y, s, nullptr);
  KComplexVector ports(y.Rows());
  ports.Fill(z);
  YToSImpl(y, s, &ports);
}

void YToS(const KComplexMatrix& y, KComplexMatrix& s, const KComplexVector& z) {
  YToSImpl(y, s, &z);
}

void ZToS(const KComplexMatrix& z_params, KComplexMatrix& s, const complex& z) {
  if (z == kReferenceImpedance50) return ZToSImpl(z_params, s, nullptr);
  KComplexVector ports(z_params.Rows());
  ports.Fill(z);
  ZToSImpl(z_params, s, &ports);
}

void ZToS(const KComplexMatrix& z_params, KComplexMatrix& s, const KComplexVector& z) {
  ZToSImpl(z_params, s, &z);
}

void HToS(const KComplexMatrix& h, KComplexMatrix& s) {
  RequireTwoPort(h, "HToS");
  // Normalises h11 (ohms) and h22 (siemens) to 50 ohm so every element is dimensionless. All four
  // inputs are read before the output is resized, so s may be h.
  const complex h11 = h(1, 1) / 50.0;
  const complex h22 = 50.0 * h(2, 2);
  const complex h12 = h(1, 2);
  const complex h21 = h(2, 1);
  const complex h12h21 = h12 * h21;
  // Example: a through line has h = [[0, 1], [-1, 0]], so delta = 1 - (-1) = 2, S11 = (-1 + 1) / 2
  // = 0 and S21 = 2 / 2 = 1.
  const complex delta = (h11 + 1.0) * (h22 + 1.0) - h12h21;
  PrepareOutput(s, 2);
  s(1, 1) = ((h11 - 1.0) * (h22 + 1.0) - h12h21) / delta;
  s(1, 2) = 2.0 * h12 / delta;
  s(2, 1) = -2.0 * h21 / delta;
  s(2, 2) = ((1.0 + h11) * (1.0 - h22) + h12h21) / delta;
}

void GToS(const KComplexMatrix& g, KComplexMatrix& s) {
  RequireTwoPort(g, "GToS");
  // The inverse of the inverse-hybrid matrix is the hybrid matrix, so this is HToS of g^-1,
  // computed on a copy that leaves g unchanged.
  KComplexMatrix h(g);
  h.ResetDecomposition();
  h.Invert();
  HToS(h, s);
}

void RenormalizeS(const KComplexMatrix& s, const KComplexVector* from, const KComplexVector* to,
                  KComplexMatrix& out) {
  const unsigned n = RequireSquare(s, "RenormalizeS");
  // The test is on pointer identity only, so two different vectors with equal values take the full
  // transform below. The copy is skipped when out is s itself.
  if ((from == nullptr && to == nullptr) || from == to) {
    if (&out != &s) {
      PrepareOutput(out, n);
      for (unsigned i = 1; i <= n; ++i) {
        for (unsigned j = 1; j <= n; ++j)
          out(i, j) = s(i, j);
      }
    }
    return;
  }
  if (from != nullptr) RequirePorts(*from, n, "RenormalizeS");
  if (to != nullptr) RequirePorts(*to, n, "RenormalizeS");
  std::vector<complex> gamma(std::size_t{n} + 1);
  std::vector<complex> a(std::size_t{n} + 1);
  for (unsigned i = 1; i <= n; ++i) {
    // A null side stands for 50 + 0j on every port.
    const complex f = from != nullptr ? (*from)[i] : kReferenceImpedance50;
    const complex t = to != nullptr ? (*to)[i] : kReferenceImpedance50;
    // Example: renormalising from 50 to 100 ohm gives gamma = 50 / 150 = 1/3, m = sqrt(8/9) ≈
    // 0.943 and a = 0.943 (2/3) / (2/3) ≈ 0.943.
    gamma[i] = (t - f) / (t + conj(f));
    // The fabs keeps the root real when |gamma| exceeds 1.
    const double m = std::sqrt(std::fabs(1.0 - norm(gamma[i])));
    a[i] = m * (1.0 - conj(gamma[i])) / abs(1.0 - gamma[i]);
  }
  WithSize(n, [&](auto size) {
    using Size = decltype(size);
    WorkMatrix<Size> p(size);
    WorkMatrix<Size> q(size);
    // p = S - diag(conj gamma) and q = I - diag(gamma) S; the new S is p q^-1 before the per-port
    // scaling.
    for (unsigned i = 1; i <= size; ++i) {
      for (unsigned j = 1; j <= size; ++j) {
        p[i][j] = s(i, j);
        q[i][j] = s(i, j) * -gamma[i];
      }
      p[i][i] -= conj(gamma[i]);
      q[i][i] += 1.0;
    }
    q.Invert();
    // The output is resized only after p and q have copied s, so out may be s.
    PrepareOutput(out, size);
    MultiplyRows(p.Rows(), q.Rows(), out.RowTable(), size, size, size);
  });
  // Element (i, j) is scaled by conj(a_j) / a_i, which is 1 when every gamma is the same real
  // value.
  for (unsigned i = 1; i <= n; ++i) {
    for (unsigned j = 1; j <= n; ++j)
      out(i, j) = out(i, j) * conj(a[j]) / a[i];
  }
}

void RenormalizeS(const KComplexMatrix& s, const complex& from, const complex& to,
                  KComplexMatrix& out) {
  KComplexVector from_ports;
  KComplexVector to_ports;
  const KComplexVector* f = nullptr;
  const KComplexVector* t = nullptr;
  // Only an exact 50 + 0j leaves a side null, so 50 to 50 ends in the copy path. Two equal non-50
  // impedances build two separate vectors and go through the full transform with gamma = 0.
  if (from != kReferenceImpedance50) {
    from_ports.Resize(s.Rows());
    from_ports.Fill(from);
    f = &from_ports;
  }
  if (to != kReferenceImpedance50) {
    to_ports.Resize(s.Rows());
    to_ports.Fill(to);
    t = &to_ports;
  }
  RenormalizeS(s, f, t, out);
}

void SToY(const KComplexMatrix& s, const complex& z, KComplexMatrix& y) {
  const unsigned n = RequireSquare(s, "SToY");
  // Example: a matched 1-port (S = 0) at z = 50 gives a = 1 and b = 50, so Y = 1/50.
  const complex zc = conj(z);
  WithSize(n, [&](auto size) {
    using Size = decltype(size);
    WorkMatrix<Size> a(size);
    WorkMatrix<Size> b(size);
    for (unsigned i = 1; i <= size; ++i) {
      for (unsigned j = 1; j <= size; ++j) {
        a[i][j] = -s(i, j);
        b[i][j] = z * s(i, j);
      }
      a[i][i] += 1.0;
      b[i][i] += zc;
    }
    b.Invert();
    PrepareOutput(y, size);
    MultiplyRows(a.Rows(), b.Rows(), y.RowTable(), size, size, size);
  });
}

void SToZ(const KComplexMatrix& s, const complex& z, KComplexMatrix& zOut) {
  const unsigned n = RequireSquare(s, "SToZ");
  // Example: a 1-port with S = 0 at z = 50 gives a = 50 and b = 1, so Z = 50. With S = 1, b is
  // zero and the inversion throws.
  const complex zc = conj(z);
  WithSize(n, [&](auto size) {
    using Size = decltype(size);
    WorkMatrix<Size> a(size);
    WorkMatrix<Size> b(size);
    for (unsigned i = 1; i <= size; ++i) {
      for (unsigned j = 1; j <= size; ++j) {
        a[i][j] = z * s(i, j);
        b[i][j] = -s(i, j);
      }
      a[i][i] += zc;
      b[i][i] += 1.0;
    }
    // zS + z*I and I - S commute, so the product may take either order.
    b.Invert();
    PrepareOutput(zOut, size);
    MultiplyRows(a.Rows(), b.Rows(), zOut.RowTable(), size, size, size);
  });
}

void YToZ(const KComplexMatrix& y, KComplexMatrix& z) {
  const unsigned n = RequireSquare(y, "YToZ");
  WithSize(n, [&](auto size) {
    using Size = decltype(size);
    // The copy lets z be y itself, because y is read completely before z is resized.
    WorkMatrix<Size> w(size);
    for (unsigned i = 1; i <= size; ++i) {
      for (unsigned j = 1; j <= size; ++j)
        w[i][j] = y(i, j);
    }
    w.Invert();
    PrepareOutput(z, size);
    for (unsigned i = 1; i <= size; ++i) {
      for (unsigned j = 1; j <= size; ++j)
        z(i, j) = w[i][j];
    }
  });
}

namespace {

void RequireElement(const KComplexMatrix& y, unsigned i, unsigned j, const char* what) {
  RequireTwoPort(y, what);
  // Indices are 1-based, so only 1 and 2 are valid.
  if (i < 1 || i > 2 || j < 1 || j > 2)
    throw std::invalid_argument(std::string(what) + ": index out of range");
}

complex DetY(const KComplexMatrix& y) {
  return y(1, 1) * y(2, 2) - y(1, 2) * y(2, 1);
}

}  // namespace

complex YToH(const KComplexMatrix& y, unsigned i, unsigned j) {
  RequireElement(y, i, j, "YToH");
  const complex y11 = y(1, 1);
  // Example: y11 = 0.02 S gives h11 = 1 / 0.02 = 50 ohm.
  if (i == 1) return j == 1 ? 1.0 / y11 : -y(1, 2) / y11;
  return j == 1 ? y(2, 1) / y11 : DetY(y) / y11;
}

complex YToG(const KComplexMatrix& y, unsigned i, unsigned j) {
  RequireElement(y, i, j, "YToG");
  const complex y22 = y(2, 2);
  if (i == 1) return j == 1 ? DetY(y) / y22 : y(1, 2) / y22;
  return j == 1 ? -y(2, 1) / y22 : 1.0 / y22;
}

complex YToABCD(const KComplexMatrix& y, unsigned i, unsigned j) {
  RequireElement(y, i, j, "YToABCD");
  const complex y21 = y(2, 1);
  // Every chain element divides by y21, so y21 = 0 gives infinities or NaN with the division flag
  // raised.
  if (i == 1) return j == 1 ? -y(2, 2) / y21 : -1.0 / y21;
  return j == 1 ? -DetY(y) / y21 : -y(1, 1) / y21;
}
