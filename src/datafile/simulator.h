#pragma once
// TSimulator: a source of per-frequency network matrices for measurements. Measurements
// find theirs by name ("FIL:" + data file name) and ask it for the S or Y sweep.

#include <string>
#include <vector>

#include "netmath/base_vector.h"
#include "netmath/s_matrix.h"
#include "netmath/y_matrix.h"
#include "platform/huge_page_allocator.h"
#include "project/depgraph/bi_graph_node.h"

/// A 1-based array of matrices, one per frequency point.
template <class M>
class KMatrixArray {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  /// Matrix i, 1 <= i <= Count().
  M& operator[](int i) { return items_.at(static_cast<std::size_t>(i - 1)); }
  const M& operator[](int i) const { return items_.at(static_cast<std::size_t>(i - 1)); }
  /// count matrices of n x n. Kept (to be overwritten) when count and n already match;
  /// emptied when n is 0; rebuilt otherwise.
  void Shape(int count, int n) {
    if (n <= 0 || count <= 0) {
      items_.clear();
      return;
    }
    const auto un = static_cast<unsigned>(n);
    if (Count() == count && items_.front().Rows() == un) return;
    items_.assign(static_cast<std::size_t>(count), M(un));
  }

 private:
  std::vector<M, quill::HugePageAllocator<M>> items_;
};

using KSMatrixArray = KMatrixArray<SMatrix>;
using KYMatrixArray = KMatrixArray<YMatrix>;

class TSimulator : public TBiGraphNode {
 public:
  using TBiGraphNode::TBiGraphNode;

  /// The S sweep, brought up to date first; null when there is none.
  virtual const KSMatrixArray* GetS() = 0;
  /// The Y sweep derived from S; null when it cannot be had.
  virtual const KYMatrixArray* GetY() = 0;
  virtual int FrequencyCount() = 0;
  /// Frequency i in Hz (1-based).
  virtual double FrequencyAt(int i) = 0;

  /// "Simulator : " and the error text.
  std::string GetDescription() const override {
    return "Simulator : " + TGraphNode::GetDescription();
  }
};

/// A simulator of a linear network given by matrices.
class TLinearSimulator : public TSimulator {
 public:
  using TSimulator::TSimulator;
};
