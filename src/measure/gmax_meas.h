#pragma once
// Maximum available gain of a 2-port (linear power ratio).

#include "measure/real_measurement.h"

class TGMaxMeas : public TRealMeasurement {
 public:
  /// The empty object the stream reader fills.
  TGMaxMeas() = default;
  /// complexModifier is ignored: the value is real.
  TGMaxMeas(std::string sourceName, int32_t complexModifier, int32_t dbFlag);

  std::string StreamableName() const override { return "TGMaxMeas"; }
  bool ValidateSource(const KComplexMatrix& first) override;
  double ValueAt(const KComplexMatrix& m) const override;

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;
};
