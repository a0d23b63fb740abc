#pragma once
// Storage and factorisation state of the 1-based matrices. Elements live in one
// contiguous block reached through a row-pointer table, so that pivoting exchanges two
// pointers instead of two rows.

#include <cassert>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "netmath/base_vector.h"
#include "netmath/lu_kernel.h"

/// Root of all matrices; it holds no data.
class KGenericMtxBase {
 public:
  virtual ~KGenericMtxBase() = default;

 protected:
  KGenericMtxBase() = default;
  KGenericMtxBase(const KGenericMtxBase&) = default;
  KGenericMtxBase& operator=(const KGenericMtxBase&) = default;
};

/// The storage of a rows x cols matrix of T, indexed (1..rows, 1..cols).
template <class T>
class KBaseMatrixImp : public KGenericMtxBase {
 public:
  using value_type = T;

  KBaseMatrixImp() = default;
  /// A rows x cols matrix (rows x cols = 0 holds no storage).
  KBaseMatrixImp(unsigned rows, unsigned cols) { Allocate(rows, cols); }
  /// Deep copy of the elements as they are addressed (a pivoted row order is flattened).
  KBaseMatrixImp(const KBaseMatrixImp& other) : KGenericMtxBase() {
    Allocate(other.rows_, other.cols_);
    CopyElements(other);
  }
  /// Keeps the row order of a pivoted matrix.
  KBaseMatrixImp(KBaseMatrixImp&& other) noexcept : KGenericMtxBase() { Take(other); }
  /// Copies the elements; a matrix of other dimensions is resized first.
  KBaseMatrixImp& operator=(const KBaseMatrixImp& other) {
    if (this == &other) return *this;
    Resize(other.rows_, other.cols_);
    CopyElements(other);
    return *this;
  }
  KBaseMatrixImp& operator=(KBaseMatrixImp&& other) noexcept {
    if (this != &other) Take(other);
    return *this;
  }
  ~KBaseMatrixImp() override = default;

  unsigned Rows() const noexcept { return rows_; }
  unsigned Cols() const noexcept { return cols_; }

  /// Element (i, j), 1 <= i <= Rows(), 1 <= j <= Cols().
  T& operator()(unsigned i, unsigned j) {
    assert(i >= 1 && i <= rows_ && j >= 1 && j <= cols_);
    return table_[i][j];
  }
  const T& operator()(unsigned i, unsigned j) const {
    assert(i >= 1 && i <= rows_ && j >= 1 && j <= cols_);
    return table_[i][j];
  }

  /// Same dimensions: nothing happens. Otherwise the storage is replaced (contents lost)
  /// and any decomposition is dropped.
  void Resize(unsigned rows, unsigned cols) {
    if (rows == rows_ && cols == cols_) return;
    Allocate(rows, cols);
    ResetDecomposition();
  }
  /// Calls f on every element, row by row.
  template <class F>
  void ForEachElement(F f) {
    for (unsigned i = 1; i <= rows_; ++i) {
      for (unsigned j = 1; j <= cols_; ++j)
        f(table_[i][j]);
    }
  }
  /// Multiplies every element by s.
  void ScaleBy(double s) {
    ForEachElement([s](T& x) { x *= s; });
  }
  /// Divides every element by s.
  void DivideBy(double s) {
    ForEachElement([s](T& x) { x /= s; });
  }
  /// Sets every element to value.
  void Fill(const T& value) {
    for (unsigned i = 1; i <= rows_; ++i) {
      for (unsigned j = 1; j <= cols_; ++j)
        table_[i][j] = value;
    }
  }

  /// Drops a decomposition; the storage alone has none.
  virtual void ResetDecomposition() {}

  /// The row table: RowTable()[i][j] is element (i, j). Null for an empty matrix.
  T** RowTable() noexcept { return table_.Data(); }
  const T* const* RowTable() const noexcept { return table_.Data(); }

 private:
  void Allocate(unsigned rows, unsigned cols) {
    rows_ = rows;
    cols_ = cols;
    const std::size_t count = std::size_t{rows} * cols;
    if (count == 0) {
      block_.Reset(0);
      table_.Reset(0);
      return;
    }
    block_.Reset(count + 1);
    table_.Reset(std::size_t{rows} + 1);
    T* block = block_.Data();
    table_[0] = block;
    for (std::size_t i = 1; i <= rows; ++i)
      table_[i] = block + (i - 1) * cols;
  }
  void Take(KBaseMatrixImp& other) noexcept {
    const T* from = other.block_.Data();
    rows_ = std::exchange(other.rows_, 0U);
    cols_ = std::exchange(other.cols_, 0U);
    block_ = std::move(other.block_);
    table_ = std::move(other.table_);
    // Elements kept inline have been copied: re-point the rows, in their pivoted order.
    T* to = block_.Data();
    if (to == from) return;
    for (std::size_t i = 0; i < table_.Size(); ++i)
      table_[i] = to + (table_[i] - from);
  }
  void CopyElements(const KBaseMatrixImp& other) {
    for (unsigned i = 1; i <= rows_; ++i) {
      for (unsigned j = 1; j <= cols_; ++j)
        table_[i][j] = other.table_[i][j];
    }
  }

  unsigned rows_ = 0;
  unsigned cols_ = 0;
  // Up to kInlinePorts x kInlinePorts elements (plus the unused element 0) inline.
  netmath_detail::SmallBuffer<
      T, std::size_t{netmath_detail::kInlinePorts} * netmath_detail::kInlinePorts + 1>
      block_;
  netmath_detail::SmallBuffer<T*, netmath_detail::kInlinePorts + 1> table_;
};

/// A matrix with its LU factorisation state; N is the modulus type of T.
template <class T, class N>
class KBaseMatrix : public KBaseMatrixImp<T> {
 public:
  using modulus_type = N;

  KBaseMatrix() = default;
  KBaseMatrix(unsigned rows, unsigned cols) : KBaseMatrixImp<T>(rows, cols) {}
  KBaseMatrix(const KBaseMatrix&) = default;
  KBaseMatrix(KBaseMatrix&&) noexcept = default;
  KBaseMatrix& operator=(KBaseMatrix&&) noexcept = default;
  /// Copies elements, decomposed flag, parity and permutation.
  KBaseMatrix& operator=(const KBaseMatrix& other) {
    if (this == &other) return *this;
    KBaseMatrixImp<T>::operator=(other);
    if (decomposed_ != other.decomposed_) permutation_.Resize(other.decomposed_ ? this->Rows() : 0);
    decomposed_ = other.decomposed_;
    parity_ = other.parity_;
    permutation_ = other.permutation_;
    return *this;
  }
  ~KBaseMatrix() override = default;

  /// Clears the factorisation state: not decomposed, parity 0, empty permutation.
  void ResetDecomposition() override {
    decomposed_ = false;
    parity_ = 0;
    permutation_.Resize(0);
  }

  /// Replaces the elements by their LU decomposition (Crout, implicit scaling, partial
  /// pivoting). Throws TEvalError "Singular matrix" / "Nearly singular matrix", leaving
  /// the matrix partly eliminated; decompose a copy when the original matters.
  /// tolerant = true replaces a zero pivot by 1e-60 instead of throwing.
  void Decompose(bool tolerant = false) {
    const unsigned n = RequireSquare();
    decomposed_ = false;
    permutation_.Resize(n);
    parity_ = 1;
    netmath_detail::SmallBuffer<double, netmath_detail::kInlinePorts + 1> scale(std::size_t{n} + 1);
    parity_ = netmath_detail::CroutDecompose(this->RowTable(), n, permutation_.Data(), scale.Data(),
                                             tolerant);
    decomposed_ = true;
  }

  /// Solves A x = b with the held decomposition; b (length Rows()) becomes x.
  void Solve(KBaseVectorImp<T>& b) const {
    if (!decomposed_) throw std::logic_error("Solve needs a decomposed matrix");
    if (b.Length() != this->Rows()) throw std::invalid_argument("Solve: vector length differs");
    netmath_detail::LuSolve(this->RowTable(), this->Rows(), permutation_.Data(), b.Data());
  }

  /// Replaces a square matrix by its inverse; afterwards it holds no decomposition.
  /// Throws TEvalError as Decompose does.
  void Invert() {
    const unsigned n = RequireSquare();
    ResetDecomposition();
    KBaseMatrixImp<T> work(n, n);
    KBaseVectorImp<T> e(n);
    KIntVector permutation(n);
    netmath_detail::SmallBuffer<double, netmath_detail::kInlinePorts + 1> scale(std::size_t{n} + 1);
    netmath_detail::LuInvert(this->RowTable(), n, permutation.Data(), scale.Data(), work.RowTable(),
                             e.Data());
  }

  bool IsDecomposed() const noexcept { return decomposed_; }
  /// +1 or -1 after a decomposition, 0 otherwise.
  int Parity() const noexcept { return parity_; }
  /// permutation[j] is the row exchanged with row j at step j (empty unless decomposed).
  const KIntVector& Permutation() const noexcept { return permutation_; }

 private:
  unsigned RequireSquare() const {
    if (this->Rows() != this->Cols()) throw std::invalid_argument("matrix is not square");
    return this->Rows();
  }

  KIntVector permutation_;
  bool decomposed_ = false;
  int parity_ = 0;
};

/// R = A x B (sums from 0 in increasing k). R is resized to A.Rows() x B.Cols() when
/// needed and must be distinct from A and B.
template <class TA, class TB, class TR>
void Multiply(const KBaseMatrixImp<TA>& a, const KBaseMatrixImp<TB>& b, KBaseMatrixImp<TR>& r) {
  if (a.Cols() != b.Rows()) throw std::invalid_argument("Multiply: inner dimensions differ");
  if (static_cast<const void*>(&r) == static_cast<const void*>(&a) ||
      static_cast<const void*>(&r) == static_cast<const void*>(&b)) {
    throw std::invalid_argument("Multiply: result aliases an operand");
  }
  r.Resize(a.Rows(), b.Cols());
  netmath_detail::MultiplyRows(a.RowTable(), b.RowTable(), r.RowTable(), a.Rows(), a.Cols(),
                               b.Cols());
}
