#pragma once
// Unwrapped phase of a complex measurement (numpy.unwrap from the first point's principal
// value), in the angle unit (degrees by default).

#include "measure/phase_sweep_meas.h"

class KUnwrappedPhaseMeas : public TPhaseSweepMeas {
 public:
  /// The empty object the stream reader fills.
  KUnwrappedPhaseMeas() = default;
  KUnwrappedPhaseMeas(std::string sourceName, const std::string& innerName, int32_t port1,
                      int32_t port2);

  std::string StreamableName() const override { return "KUnwrappedPhaseMeas"; }
  bool ValidateSource(const KComplexMatrix& /*first*/) override { return true; }

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;

 protected:
  std::string MakeLabel() const override { return "UPH(" + InnerLabel() + ")"; }
  void Finish(std::span<const double> phase, std::span<const double> omega,
              std::span<double> values) const override;
};
