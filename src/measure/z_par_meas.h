#pragma once
// Z-parameter: element [i][j] of the inverse of Y (ohms).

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

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;

 private:
  mutable KComplexMatrix work_;  // the inverse of the point's Y, reused across points
};
