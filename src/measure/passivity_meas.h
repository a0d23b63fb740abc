#pragma once
// The largest singular value of S, at most 1 for a passive network (any port count).

#include "measure/real_measurement.h"

class KPassivityMeas : public TRealMeasurement {
 public:
  /// The empty object the stream reader fills.
  KPassivityMeas() = default;
  /// complexModifier is ignored: the value is real.
  KPassivityMeas(std::string sourceName, int32_t complexModifier, int32_t dbFlag);

  std::string StreamableName() const override { return "KPassivityMeas"; }
  bool ValidateSource(const KComplexMatrix& first) override;
  double ValueAt(const KComplexMatrix& m) const override;

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;
};
