/*
 * Declares the S-parameter measurement: a port parameter whose value at each point is one element
 * of the point's matrix, streamed under the name TSParMeas.
 */
#pragma once
// S-parameter S[i][j].

#include "measure/port_parameter.h"

class TSParMeas : public TPortParameter {
 public:
  /// The empty object the stream reader fills.
  TSParMeas() = default;
  TSParMeas(std::string sourceName, int32_t port1, int32_t port2, int32_t complexModifier,
            int32_t dbFlag);

  std::string StreamableName() const override { return "TSParMeas"; }
  bool ValidateSource(const KComplexMatrix& first) override;
  complex ValueAt(const KComplexMatrix& m) const override;

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;
};
