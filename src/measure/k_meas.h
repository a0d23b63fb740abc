#pragma once
// Stability factor K of a 2-port (at most 1000).

#include "measure/real_measurement.h"

class TKMeas : public TRealMeasurement {
 public:
  /// The empty object the stream reader fills.
  TKMeas() = default;
  /// complexModifier is ignored: the value is real.
  TKMeas(std::string sourceName, int32_t complexModifier, int32_t dbFlag);

  std::string StreamableName() const override { return "TKMeas"; }
  bool ValidateSource(const KComplexMatrix& first) override;
  double ValueAt(const KComplexMatrix& m) const override;

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;
};
