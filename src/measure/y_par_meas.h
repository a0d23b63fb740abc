/*
 * Declares the Y-parameter measurement: a port parameter whose value at each point is one element
 * of the matrix it is handed, streamed under the name TYParMeas.
 */
#pragma once
// Y-parameter Y[i][j] (siemens).

#include "measure/port_parameter.h"

class TYParMeas : public TPortParameter {
 public:
  /// The empty object the stream reader fills.
  TYParMeas() = default;
  TYParMeas(std::string sourceName, int32_t port1, int32_t port2, int32_t complexModifier,
            int32_t dbFlag);

  std::string StreamableName() const override { return "TYParMeas"; }
  bool ValidateSource(const KComplexMatrix& first) override;
  complex ValueAt(const KComplexMatrix& m) const override;

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;
};
