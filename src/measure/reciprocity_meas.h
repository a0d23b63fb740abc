#pragma once
// The largest |S[i,j] - S[j,i]|, 0 for a reciprocal network (any port count).

#include "measure/real_measurement.h"

class KReciprocityMeas : public TRealMeasurement {
 public:
  /// The empty object the stream reader fills.
  KReciprocityMeas() = default;
  /// complexModifier is ignored: the value is real.
  KReciprocityMeas(std::string sourceName, int32_t complexModifier, int32_t dbFlag);

  std::string StreamableName() const override { return "KReciprocityMeas"; }
  bool ValidateSource(const KComplexMatrix& first) override;
  double ValueAt(const KComplexMatrix& m) const override;

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;
};
