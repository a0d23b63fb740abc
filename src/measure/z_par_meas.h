#pragma once
// Z-parameter (ohms): element [i][j] of Z = 50 (I + S)(I - S)^-1, the inverse of Y taken
// straight from the point's S so that a nearly singular Y (a near open) costs no digits.

#include "measure/port_parameter.h"

class TZParMeas : public TPortParameter {
 public:
  /// The empty object the stream reader fills.
  TZParMeas() = default;
  TZParMeas(std::string sourceName, int32_t port1, int32_t port2, int32_t complexModifier,
            int32_t dbFlag);

  std::string StreamableName() const override { return "TZParMeas"; }
  bool ValidateSource(const KComplexMatrix& first) override;
  complex ValueAt(const KComplexMatrix& m) const override;
  /// Z is taken from S at 50 ohm, whatever impedances S is shown at.
  bool UsesDisplayReference() const override { return false; }

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;

 private:
  mutable KComplexMatrix work_;  // the point's Z, reused across points
};
