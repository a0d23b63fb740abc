#pragma once
// Square work matrices for the conversions. Up to eight ports they live on the stack
// (a conversion runs once per frequency point, so allocation would dominate); larger
// ones use the heap. Up to four ports the size is a compile-time constant, so the
// compiler unrolls the kernel's loops. Either way they feed the same LU kernel as the
// matrix classes: the same arithmetic, the same errors in the same cases.

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "netmath/complex.h"
#include "netmath/inverse_2x2.h"
#include "netmath/lu_kernel.h"

namespace netmath_detail {

/// A port count known at compile time.
template <unsigned N>
struct FixedSize : std::integral_constant<unsigned, N> {
  static constexpr unsigned kCapacity = N;
};
/// A port count known at run time, with the capacity of its storage (0: heap).
template <unsigned Cap>
struct DynamicSize {
  static constexpr unsigned kCapacity = Cap;
  unsigned value;
  constexpr operator unsigned() const noexcept { return value; }
};

/// Storage for capacity Cap ports; Cap = 0 means heap storage of any size.
template <unsigned Cap>
struct WorkStorage {
  explicit WorkStorage(unsigned /*n*/) {}
  std::array<complex, std::size_t{Cap} * Cap + 1> block;
  std::array<complex*, Cap + 1> rows;
  std::array<complex, Cap + 1> e;
  std::array<complex, Cap + 1> reciprocal;
  std::array<int, Cap + 1> perm;
  std::array<double, Cap + 1> scale;
};
template <>
struct WorkStorage<0> {
  explicit WorkStorage(unsigned n)
      : block(std::size_t{n} * n + 1),
        rows(std::size_t{n} + 1),
        e(std::size_t{n} + 1),
        reciprocal(std::size_t{n} + 1),
        perm(std::size_t{n} + 1),
        scale(std::size_t{n} + 1) {}
  std::vector<complex> block;
  std::vector<complex*> rows;
  std::vector<complex> e;
  std::vector<complex> reciprocal;
  std::vector<int> perm;
  std::vector<double> scale;
};

/// An n x n complex work matrix, 1-based through a row table.
template <class Size>
class WorkMatrix {
 public:
  explicit WorkMatrix(Size n) : n_(n), s_(n) { SetRows(s_); }
  WorkMatrix(const WorkMatrix&) = delete;
  WorkMatrix& operator=(const WorkMatrix&) = delete;

  complex** Rows() { return s_.rows.data(); }
  complex* operator[](unsigned i) { return s_.rows[i]; }

  /// Replaces the matrix by its inverse (TEvalError exactly where the matrix classes'
  /// Invert throws; values equal to theirs up to rounding).
  void Invert() {
    if constexpr (std::is_same_v<Size, FixedSize<2>>) {
      complex m[2][2] = {{s_.rows[1][1], s_.rows[1][2]}, {s_.rows[2][1], s_.rows[2][2]}};
      Invert2x2(m);
      for (unsigned i = 1; i <= 2; ++i) {
        for (unsigned j = 1; j <= 2; ++j)
          s_.rows[i][j] = m[i - 1][j - 1];
      }
      return;
    }
    WorkStorage<Size::kCapacity> w(n_);
    SetRows(w);
    LuInvertFast(Rows(), n_, s_.perm.data(), s_.scale.data(), w.rows.data(), s_.e.data(),
                 s_.reciprocal.data());
  }

 private:
  void SetRows(WorkStorage<Size::kCapacity>& s) {
    const unsigned n = n_;
    s.rows[0] = s.block.data();
    for (std::size_t i = 1; i <= n; ++i)
      s.rows[i] = s.block.data() + (i - 1) * n;
  }

  Size n_;
  WorkStorage<Size::kCapacity> s_;
};

/// Calls f with n as a FixedSize (up to four ports) or a DynamicSize.
template <class F>
decltype(auto) WithSize(unsigned n, F&& f) {
  switch (n) {
    case 1:
      return std::forward<F>(f)(FixedSize<1>{});
    case 2:
      return std::forward<F>(f)(FixedSize<2>{});
    case 3:
      return std::forward<F>(f)(FixedSize<3>{});
    case 4:
      return std::forward<F>(f)(FixedSize<4>{});
    default:
      if (n <= 8) return std::forward<F>(f)(DynamicSize<8>{n});
      return std::forward<F>(f)(DynamicSize<0>{n});
  }
}

}  // namespace netmath_detail
