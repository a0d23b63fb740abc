#pragma once
// Edwards-Sinsky stability measure MU1 of a 2-port (the load side; > 1: unconditionally stable).

#include "measure/real_measurement.h"

class KMu1Meas : public TRealMeasurement {
 public:
  /// The empty object the stream reader fills.
  KMu1Meas() = default;
  /// complexModifier is ignored: the value is real.
  KMu1Meas(std::string sourceName, int32_t complexModifier, int32_t dbFlag);

  std::string StreamableName() const override { return "KMu1Meas"; }
  bool ValidateSource(const KComplexMatrix& first) override;
  double ValueAt(const KComplexMatrix& m) const override;

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;
};
