#pragma once
// Maximum stable gain of a 2-port (linear power ratio).

#include "measure/real_measurement.h"

class KMaxStabGain : public TRealMeasurement {
 public:
  /// The empty object the stream reader fills.
  KMaxStabGain() = default;
  /// complexModifier is ignored: the value is real.
  KMaxStabGain(std::string sourceName, int32_t complexModifier, int32_t dbFlag);

  std::string StreamableName() const override { return "KMaxStabGain"; }
  bool ValidateSource(const KComplexMatrix& first) override;
  double ValueAt(const KComplexMatrix& m) const override;

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;
};
