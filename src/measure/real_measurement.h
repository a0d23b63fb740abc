#pragma once
// A measurement whose value at a point is real (gain and stability figures, VSWR).

#include "measure/measurement.h"

class TRealMeasurement : public TMeasurement {
 public:
  bool Compute(TOutputData& data) override;
  /// The kind's value at one point.
  virtual double ValueAt(const KComplexMatrix& m) const = 0;

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;

 protected:
  TRealMeasurement() = default;
  /// Real kinds ignore the complex modifier.
  TRealMeasurement(std::string sourceName, int32_t dbFlag)
      : TMeasurement(std::move(sourceName), 0, dbFlag) {}
};
