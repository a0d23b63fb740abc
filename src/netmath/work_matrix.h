#pragma once
// Square work matrices for the conversions. Up to eight ports they live on the stack
// (a conversion runs once per frequency point, so allocation would dominate); larger
// ones use the heap. Either way they feed the same LU kernel as the matrix classes.

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "netmath/complex.h"
#include "netmath/lu_kernel.h"

namespace netmath_detail {

/// Storage of capacity Cap ports; Cap = 0 means heap storage of any size.
template <unsigned Cap>
struct WorkStorage {
  explicit WorkStorage(unsigned /*n*/) {}
  std::array<complex, std::size_t{Cap} * Cap + 1> block{};
  std::array<complex*, Cap + 1> rows{};
  std::array<complex, Cap + 1> e{};
  std::array<int, Cap + 1> perm{};
  std::array<double, Cap + 1> scale{};
};
template <>
struct WorkStorage<0> {
  explicit WorkStorage(unsigned n)
      : block(std::size_t{n} * n + 1),
        rows(std::size_t{n} + 1),
        e(std::size_t{n} + 1),
        perm(std::size_t{n} + 1),
        scale(std::size_t{n} + 1) {}
  std::vector<complex> block;
  std::vector<complex*> rows;
  std::vector<complex> e;
  std::vector<int> perm;
  std::vector<double> scale;
};

/// An n x n complex work matrix, 1-based through a row table.
template <unsigned Cap>
class WorkMatrix {
 public:
  explicit WorkMatrix(unsigned n) : n_(n), s_(n) {
    s_.rows[0] = s_.block.data();
    for (std::size_t i = 1; i <= n; ++i)
      s_.rows[i] = s_.block.data() + (i - 1) * n;
  }
  WorkMatrix(const WorkMatrix&) = delete;
  WorkMatrix& operator=(const WorkMatrix&) = delete;

  complex** Rows() { return s_.rows.data(); }
  complex* operator[](unsigned i) { return s_.rows[i]; }

  /// Replaces the matrix by its inverse (TEvalError when singular).
  void Invert() {
    WorkStorage<Cap> w(n_);
    complex** wr = w.rows.data();
    for (std::size_t i = 1; i <= n_; ++i)
      wr[i] = w.block.data() + (i - 1) * n_;
    LuInvert(Rows(), n_, s_.perm.data(), s_.scale.data(), wr, s_.e.data());
  }

 private:
  unsigned n_;
  WorkStorage<Cap> s_;
};

/// Calls f with the smallest fitting capacity as an integral constant.
template <class F>
decltype(auto) WithCapacity(unsigned n, F&& f) {
  if (n <= 2) return std::forward<F>(f)(std::integral_constant<unsigned, 2>{});
  if (n <= 4) return std::forward<F>(f)(std::integral_constant<unsigned, 4>{});
  if (n <= 8) return std::forward<F>(f)(std::integral_constant<unsigned, 8>{});
  return std::forward<F>(f)(std::integral_constant<unsigned, 0>{});
}

}  // namespace netmath_detail
