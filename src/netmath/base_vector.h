#pragma once
// The 1-based vector family: element 1 is the first element and element 0 is never
// addressed. The classes share one storage and differ only in element type and in the
// lower-ranked scalar types they combine with in mixed arithmetic (vector_ops.h).

#include <cassert>
#include <cstddef>
#include <tuple>

#include "netmath/complex.h"
#include "netmath/small_buffer.h"

namespace netmath_detail {
/// Matrices and vectors of up to this many ports keep their elements inside the object.
inline constexpr unsigned kInlinePorts = 2;
}  // namespace netmath_detail

/// Storage of a 1-based vector of T. Copies are deep.
template <class T>
class KBaseVectorImp {
 public:
  using value_type = T;

  KBaseVectorImp() = default;
  /// A vector of n elements (n = 0 holds no storage).
  explicit KBaseVectorImp(unsigned n) : data_(n == 0 ? 0 : std::size_t{n} + 1) {}
  KBaseVectorImp(const KBaseVectorImp&) = default;
  KBaseVectorImp(KBaseVectorImp&&) noexcept = default;
  KBaseVectorImp& operator=(KBaseVectorImp&&) noexcept = default;
  /// Copies elements 1..other.Length(); a vector of another length is resized first.
  KBaseVectorImp& operator=(const KBaseVectorImp& other) {
    if (this == &other) return *this;
    Resize(other.Length());
    for (unsigned i = 1; i <= Length(); ++i)
      data_[i] = other.data_[i];
    return *this;
  }

  /// Element 0 is stored but never addressed.
  unsigned Length() const noexcept {
    return data_.Size() == 0 ? 0U : static_cast<unsigned>(data_.Size() - 1);
  }
  /// Keeps the contents when n is the current length; otherwise reallocates and the
  /// contents are lost.
  void Resize(unsigned n) {
    if (n == Length()) return;
    data_.Reset(n == 0 ? 0 : std::size_t{n} + 1);
  }
  /// Sets every element to value.
  void Fill(const T& value) {
    for (unsigned i = 1; i <= Length(); ++i)
      data_[i] = value;
  }

  /// Element i, 1 <= i <= Length().
  T& operator[](unsigned i) {
    assert(i >= 1 && i <= Length());
    return data_[i];
  }
  const T& operator[](unsigned i) const {
    assert(i >= 1 && i <= Length());
    return data_[i];
  }
  /// The storage with element i at Data()[i] (null for an empty vector).
  T* Data() noexcept { return data_.Data(); }
  const T* Data() const noexcept { return data_.Data(); }

 private:
  netmath_detail::SmallBuffer<T, netmath_detail::kInlinePorts + 1> data_;
};

/// A vector whose elements have a modulus of type N.
template <class T, class N>
class KBaseVector : public KBaseVectorImp<T> {
 public:
  using modulus_type = N;
  using KBaseVectorImp<T>::KBaseVectorImp;
};

/// A vector that combines only with its own element type.
template <class T, class N>
class KVectorNoExtType : public KBaseVector<T, N> {
 public:
  using Extensions = std::tuple<>;
  using KBaseVector<T, N>::KBaseVector;
};

/// A vector that also combines with vectors and scalars of E1.
template <class T, class N, class E1, class N1>
class KVectorOneExtType : public KBaseVector<T, N> {
 public:
  using Extensions = std::tuple<E1>;
  using KBaseVector<T, N>::KBaseVector;
};

/// A vector that also combines with vectors and scalars of E1 and E2.
template <class T, class N, class E1, class N1, class E2, class N2>
class KVectorTwoExtType : public KBaseVector<T, N> {
 public:
  using Extensions = std::tuple<E1, E2>;
  using KBaseVector<T, N>::KBaseVector;
};

/// Per-port reference impedances, interpolation columns and work vectors.
using KComplexVector = KVectorTwoExtType<complex, double, double, double, float, float>;
/// Frequency lists.
using KRealVector = KVectorOneExtType<double, double, float, float>;
/// Single-precision work vectors.
using KFloatVector = KVectorNoExtType<float, float>;
/// LU pivot permutations.
using KIntVector = KBaseVectorImp<int>;
