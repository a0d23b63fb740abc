#pragma once
// Edwards-Sinsky stability measure MU2 of a 2-port (the source side).

#include "measure/real_measurement.h"

class KMu2Meas : public TRealMeasurement {
 public:
  /// The empty object the stream reader fills.
  KMu2Meas() = default;
  /// complexModifier is ignored: the value is real.
  KMu2Meas(std::string sourceName, int32_t complexModifier, int32_t dbFlag);

  std::string StreamableName() const override { return "KMu2Meas"; }
  bool ValidateSource(const KComplexMatrix& first) override;
  double ValueAt(const KComplexMatrix& m) const override;

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;
};
