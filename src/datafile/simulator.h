#pragma once
// TSimulator: a source of per-frequency network matrices for measurements. Measurements
// find theirs by name ("FIL:" + data file name) and ask it for the S or Y sweep.

#include <stdexcept>
#include <string>
#include <vector>

#include "datafile/data_file_reader.h"
#include "depgraph/bi_graph_node.h"
#include "netmath/base_vector.h"
#include "netmath/mixed_mode.h"
#include "netmath/s_matrix.h"
#include "netmath/y_matrix.h"
#include "platform/huge_page_allocator.h"

/// A 1-based array of n x n matrices, one per frequency point. The elements of all points
/// lie in one block, row by row: a sweep of a million points holds its numbers and
/// nothing else per point, and measurements take each point's matrix into one working
/// matrix of the full type as they go (Get).
template <class M>
class KMatrixArray {
 public:
  int Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  /// The matrices' order n (0 when empty).
  unsigned Ports() const { return ports_; }

  /// The n x n elements of matrix i (1 <= i <= Count()), row by row.
  complex* Elements(int i) { return elements_.data() + Offset(i); }
  const complex* Elements(int i) const { return elements_.data() + Offset(i); }

  /// Matrix i into m, which becomes n x n with no decomposition; whatever else m holds
  /// (an S matrix's reference impedances) stays.
  void Get(int i, M& m) const {
    const complex* e = Elements(i);
    m.Resize(ports_, ports_);
    m.ResetDecomposition();
    for (unsigned r = 1; r <= ports_; ++r) {
      for (unsigned c = 1; c <= ports_; ++c)
        m(r, c) = *e++;
    }
  }
  /// Matrix i as a matrix of its own.
  M operator[](int i) const {
    M m(ports_);
    Get(i, m);
    return m;
  }
  /// Stores an n x n matrix as matrix i.
  void Set(int i, const KComplexMatrix& m) {
    if (m.Rows() != ports_ || m.Cols() != ports_) throw std::invalid_argument("matrix order");
    complex* e = Elements(i);
    for (unsigned r = 1; r <= ports_; ++r) {
      for (unsigned c = 1; c <= ports_; ++c)
        *e++ = m(r, c);
    }
  }

  /// count matrices of n x n. Kept (to be overwritten) when count and n already match;
  /// emptied when n is 0; zeroed otherwise.
  void Shape(int count, int n) {
    if (n <= 0 || count <= 0) {
      elements_.clear();
      count_ = 0;
      ports_ = 0;
      return;
    }
    const auto un = static_cast<unsigned>(n);
    if (count_ == count && ports_ == un) return;
    count_ = count;
    ports_ = un;
    elements_.assign(static_cast<std::size_t>(count) * un * un, complex());
  }

 private:
  std::size_t Offset(int i) const {
    if (i < 1 || i > count_) throw std::out_of_range("matrix array index");
    return static_cast<std::size_t>(i - 1) * ports_ * ports_;
  }

  int count_ = 0;
  unsigned ports_ = 0;
  std::vector<complex, quill::HugePageAllocator<complex>> elements_;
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
  /// Why the last GetY gave nothing although S was there ("Error in Y-Parameter
  /// conversion -> ..."), or empty. Such a failure belongs to the measurements that need Y,
  /// so it is not recorded on the simulator, whose S measurements stay good.
  virtual std::string YError() const { return {}; }
  /// The S sweep at the display reference impedances (the data file's setting); the S
  /// sweep itself when they are 50 ohm. Null when it cannot be had: DisplayError says why,
  /// and like YError that failure belongs to the measurements that need it.
  virtual const KSMatrixArray* GetDisplayS() { return GetS(); }
  virtual std::string DisplayError() const { return {}; }
  /// How the data file's ports pair into the logical ports of mixed-mode measurements.
  virtual KPortPairing PortPairing() { return kPairAdjacent; }
  /// The noise points of the data file (2-ports), ascending by frequency; null or empty
  /// without noise data.
  virtual const std::vector<KNoiseRecord>* GetNoise() { return nullptr; }
  /// The impedance noise figures are taken at and the optimum reflection is shown at: the
  /// display reference of port 1.
  virtual double NoiseReference() { return 50.0; }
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
