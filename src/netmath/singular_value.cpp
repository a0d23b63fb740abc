#include "netmath/singular_value.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Cyclic Jacobi on the symmetric n x n matrix a (row-major): afterwards its diagonal holds
// the eigenvalues.
void JacobiEigenvalues(std::vector<double>& a, size_t n) {
  auto at = [&](size_t r, size_t c) -> double& { return a[r * n + c]; };
  double total = 0.0;
  for (double v : a)
    total += v * v;
  constexpr int kMaxSweeps = 60;  // quadratic convergence needs far fewer
  for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
    double off = 0.0;
    for (size_t p = 0; p < n; ++p)
      for (size_t q = p + 1; q < n; ++q)
        off += at(p, q) * at(p, q);
    if (off <= 1e-32 * total) return;
    for (size_t p = 0; p < n; ++p) {
      for (size_t q = p + 1; q < n; ++q) {
        const double apq = at(p, q);
        if (apq == 0.0) continue;
        // The rotation that zeroes a(p,q), with the smaller angle. An element too small to
        // change either diagonal element is dropped once the sweeps have settled, and a
        // tiny one against a large difference of the diagonal takes t = a(p,q) / h, so that
        // no quotient overflows.
        const double g = 100.0 * std::fabs(apq);
        if (sweep > 3 && std::fabs(at(p, p)) + g == std::fabs(at(p, p)) &&
            std::fabs(at(q, q)) + g == std::fabs(at(q, q))) {
          at(p, q) = 0.0;
          at(q, p) = 0.0;
          continue;
        }
        const double h = at(q, q) - at(p, p);
        double t = 0.0;
        if (std::fabs(h) + g == std::fabs(h)) {
          t = apq / h;
        } else {
          const double theta = 0.5 * h / apq;
          t = 1.0 / (std::fabs(theta) + std::sqrt(1.0 + theta * theta));
          if (theta < 0.0) t = -t;
        }
        const double c = 1.0 / std::sqrt(1.0 + t * t);
        const double s = t * c;
        for (size_t k = 0; k < n; ++k) {
          const double akp = at(k, p);
          const double akq = at(k, q);
          at(k, p) = c * akp - s * akq;
          at(k, q) = s * akp + c * akq;
        }
        for (size_t k = 0; k < n; ++k) {
          const double apk = at(p, k);
          const double aqk = at(q, k);
          at(p, k) = c * apk - s * aqk;
          at(q, k) = s * apk + c * aqk;
        }
      }
    }
  }
}

}  // namespace

double LargestSingularValue(const KComplexMatrix& m) {
  const unsigned rows = m.Rows();
  const unsigned n = m.Cols();
  if (rows == 0 || n == 0) return 0.0;
  const size_t size = 2 * static_cast<size_t>(n);
  std::vector<double> a(size * size);
  for (unsigned i = 1; i <= n; ++i) {
    for (unsigned j = 1; j <= n; ++j) {
      complex h;
      for (unsigned k = 1; k <= rows; ++k)
        h += conj(m(k, i)) * m(k, j);
      const size_t r = i - 1;
      const size_t c = j - 1;
      a[r * size + c] = h.real();
      a[r * size + c + n] = -h.imag();
      a[(r + n) * size + c] = h.imag();
      a[(r + n) * size + c + n] = h.real();
    }
  }
  JacobiEigenvalues(a, size);
  double largest = 0.0;
  for (size_t i = 0; i < size; ++i)
    largest = std::max(largest, a[i * size + i]);
  return std::sqrt(largest);
}
