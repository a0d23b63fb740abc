#pragma once
// Mason's unilateral power gain U of a 2-port (a power ratio: 10 log10 in dB).

#include "measure/real_measurement.h"

class KUnilateralGainMeas : public TRealMeasurement {
 public:
  /// The empty object the stream reader fills.
  KUnilateralGainMeas() = default;
  /// complexModifier is ignored: the value is real.
  KUnilateralGainMeas(std::string sourceName, int32_t complexModifier, int32_t dbFlag);

  std::string StreamableName() const override { return "KUnilateralGainMeas"; }
  bool ValidateSource(const KComplexMatrix& first) override;
  double ValueAt(const KComplexMatrix& m) const override;

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;
};
