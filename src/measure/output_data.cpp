/*
 * Implements trace storage: construction with dimension checks, 1-based bounds-checked access, the
 * change stamp, and mapping a point to a reflection coefficient.
 */
#include "measure/output_data.h"

#include <atomic>
#include <stdexcept>

TOutputData::TOutputData(int32_t pointCount, int32_t valueColumns)
    : valueColumns_(valueColumns), pointCount_(pointCount) {
  if (pointCount < 0 || valueColumns < 1 || valueColumns > 2)
    throw std::invalid_argument("TOutputData: bad dimensions");
  columns_.resize(static_cast<size_t>(valueColumns) + 1);
  for (std::vector<double>& column : columns_)
    column.resize(static_cast<size_t>(pointCount));
}

// One counter shared by all traces hands out stamps. A new stamp is drawn only when asked after a
// change, so calls with no SetX or SetValue in between return the same value.
uint64_t TOutputData::Stamp() const {
  static std::atomic<uint64_t> last{0};
  if (changed_) {
    stamp_ = ++last;
    changed_ = false;
  }
  return stamp_;
}

size_t TOutputData::Index(int32_t k) const {
  if (k < 1 || k > pointCount_) throw std::out_of_range("TOutputData: point index");
  return static_cast<size_t>(k - 1);
}

size_t TOutputData::Column(int32_t c) const {
  if (c < 1 || c > valueColumns_) throw std::out_of_range("TOutputData: value column");
  return static_cast<size_t>(c);
}

complex TOutputData::ReflectionAt(int32_t k) const {
  const complex z(Value(k, 1), valueColumns_ > 1 ? Value(k, 2) : 0.0);
  const double z0 = refImpedance_;
  switch (dataKind_) {
    case kAdmittance:
      // An admittance y maps as (1 - y·z0)/(1 + y·z0). For example, y = 0.02 S with z0 = 50 gives
      // 0.
      return (1.0 - z * z0) / (1.0 + z * z0);
    case kImpedance:
      return (z - z0) / (z + z0);
    default:
      return z;
  }
}
