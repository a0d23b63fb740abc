#pragma once
// A measurement whose value at a point is complex; the complex modifier reduces it to a
// real value or, with modifier 0, keeps both parts in two value columns.

#include "measure/measurement.h"
#include "netmath/complex.h"

class TComplexMeasurement : public TMeasurement {
 public:
  /// 1 when a modifier reduces the value, else 2.
  int32_t GetValueKind() const override { return ComplexModifier() != 0 ? 1 : 2; }
  bool Compute(TOutputData& data) override;
  /// The kind's value at one point.
  virtual complex ValueAt(const KComplexMatrix& m) const = 0;

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;

 protected:
  using TMeasurement::TMeasurement;

  /// Stores v as point k: reduced by the complex modifier (angles in the angle unit, then
  /// dB when asked), or both parts in two columns with modifier 0.
  void StoreValue(TOutputData& data, int32_t k, const complex& v) const;
};
