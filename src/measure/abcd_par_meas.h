#pragma once
// Chain parameter of a 2-port from Y: (1,1) A, (1,2) B, (2,1) C, (2,2) D.

#include "measure/port_parameter.h"

class TABCDParMeas : public TPortParameter {
 public:
  /// The empty object the stream reader fills.
  TABCDParMeas() = default;
  TABCDParMeas(std::string sourceName, int32_t port1, int32_t port2, int32_t complexModifier,
               int32_t dbFlag);

  std::string StreamableName() const override { return "TABCDParMeas"; }
  bool ValidateSource(const KComplexMatrix& first) override;
  complex ValueAt(const KComplexMatrix& m) const override;

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;
};
