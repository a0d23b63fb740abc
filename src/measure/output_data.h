#pragma once
// One computed trace: the frequency of every point and one or two value columns.

#include <cstdint>
#include <span>
#include <vector>

#include "netmath/complex.h"

class TOutputData {
 public:
  /// Data kinds: what the values are, so that readers can map them onto a Smith chart.
  enum : int32_t { kNone = 0, kReflection = 1, kAdmittance = 2, kImpedance = 3 };

  /// All columns sized for pointCount points; dataKind 0, reference impedance 50 ohms.
  TOutputData(int32_t pointCount, int32_t valueColumns);

  int32_t PointCount() const { return pointCount_; }
  int32_t ValueColumnCount() const { return valueColumns_; }
  int32_t Layout() const { return 2; }

  /// Frequency of point k (1 ... n), hertz.
  double X(int32_t k) const { return columns_[0][Index(k)]; }
  /// Value column c (1 or 2) at point k.
  double Value(int32_t k, int32_t c) const { return columns_[Column(c)][Index(k)]; }
  /// All frequencies, and all values of column c (1 or 2), in point order.
  std::span<const double> XColumn() const { return columns_[0]; }
  std::span<const double> ValueColumn(int32_t c) const { return columns_[Column(c)]; }
  void SetX(int32_t k, double x) {
    columns_[0][Index(k)] = x;
    changed_ = true;
  }
  void SetValue(int32_t k, double x, int32_t c) {
    columns_[Column(c)][Index(k)] = x;
    changed_ = true;
  }
  /// A number that names the current contents: it changes whenever a point was set since
  /// it was last asked for, and no two traces of a run share one, so what is worked out
  /// from the points (a drawing summary) can be kept under it.
  uint64_t Stamp() const;

  int32_t DataKind() const { return dataKind_; }
  void SetDataKind(int32_t kind) { dataKind_ = kind; }
  double RefImpedance() const { return refImpedance_; }
  void SetRefImpedance(double ohms) { refImpedance_ = ohms; }

  /// The value at point k as a reflection coefficient (admittance and impedance traces are
  /// mapped through the reference impedance). A one-column trace reads as value + 0j.
  complex ReflectionAt(int32_t k) const;

 private:
  size_t Index(int32_t k) const;
  size_t Column(int32_t c) const;

  int32_t valueColumns_;
  int32_t pointCount_;
  std::vector<std::vector<double>> columns_;  // [0] is x, then the value columns
  int32_t dataKind_ = kNone;
  double refImpedance_ = 50.0;
  mutable uint64_t stamp_ = 0;
  mutable bool changed_ = true;
};
