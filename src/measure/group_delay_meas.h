#pragma once
// Group delay -d(phase)/d(omega) of a complex measurement, in ns: GD(S[2,1]) by
// numpy.gradient's differences, GD(S[2,1],N) as the slope over N points each side.

#include "measure/phase_sweep_meas.h"

class KGroupDelayMeas : public TPhaseSweepMeas {
 public:
  /// The empty object the stream reader fills.
  KGroupDelayMeas() = default;
  /// aperture 0: the gradient; N > 0: the slope over N points each side.
  KGroupDelayMeas(std::string sourceName, const std::string& innerName, int32_t port1,
                  int32_t port2, int32_t aperture);

  std::string StreamableName() const override { return "KGroupDelayMeas"; }
  bool ValidateSource(const KComplexMatrix& first) override;
  int32_t Aperture() const { return aperture_; }
  /// Held in ns so that graphs, tables and markers read nanoseconds; eval prints seconds.
  std::string ValueUnitName() const override { return "ns"; }
  double ValueUnitToSi() const override { return 1e-9; }

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;

 protected:
  std::string MakeLabel() const override;
  void Finish(std::span<const double> phase, std::span<const double> omega,
              std::span<double> values) const override;
  int32_t MinimumPoints() const override { return 2; }
  std::string TooFewPointsMessage() const override;

 private:
  int32_t aperture_ = 0;
};
