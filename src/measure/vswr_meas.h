#pragma once
// Voltage standing wave ratio of one port (any port count).

#include "measure/real_measurement.h"

class KVSWRMeas : public TRealMeasurement {
 public:
  /// The empty object the stream reader fills.
  KVSWRMeas() = default;
  /// complexModifier is ignored: the value is real.
  KVSWRMeas(std::string sourceName, int32_t portIndex, int32_t complexModifier, int32_t dbFlag);

  std::string StreamableName() const override { return "KVSWRMeas"; }
  bool ValidateSource(const KComplexMatrix& first) override;
  double ValueAt(const KComplexMatrix& m) const override;
  int32_t PortIndex() const { return portIndex_; }

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;

 private:
  int32_t portIndex_ = 1;
};
