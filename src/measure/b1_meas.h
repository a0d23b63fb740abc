#pragma once
// Auxiliary stability factor B1 of a 2-port.

#include "measure/real_measurement.h"

class TB1Meas : public TRealMeasurement {
 public:
  /// The empty object the stream reader fills.
  TB1Meas() = default;
  /// complexModifier is ignored: the value is real.
  TB1Meas(std::string sourceName, int32_t complexModifier, int32_t dbFlag);

  std::string StreamableName() const override { return "TB1Meas"; }
  bool ValidateSource(const KComplexMatrix& first) override;
  double ValueAt(const KComplexMatrix& m) const override;

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;
};
