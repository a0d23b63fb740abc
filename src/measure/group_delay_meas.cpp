/*
 * Turns the phase of an inner measurement over the sweep into group delay in nanoseconds. The base
 * class gathers phase and angular frequency and then calls Finish. Finish unwraps the phase,
 * differentiates it by gradient or by the slope over the aperture, and scales the result by -1e9.
 * A negative aperture is rejected. The aperture appears in the label and in the stream.
 */
#include "measure/group_delay_meas.h"

#include "netmath/phase_math.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace {
constexpr int32_t kErrorLevel = 3;
}  // namespace

KGroupDelayMeas::KGroupDelayMeas(std::string sourceName, const std::string& innerName,
                                 int32_t port1, int32_t port2, int32_t aperture)
    : TPhaseSweepMeas(std::move(sourceName), innerName, port1, port2), aperture_(aperture) {
  Relabel();
}

std::string KGroupDelayMeas::MakeLabel() const {
  // With inner label S[2,1], aperture 3 gives GD(S[2,1],3) and aperture 0 gives GD(S[2,1]).
  return "GD(" + InnerLabel() + (aperture_ != 0 ? "," + std::to_string(aperture_) : "") + ")";
}

bool KGroupDelayMeas::ValidateSource(const KComplexMatrix& /*first*/) {
  if (aperture_ >= 0) return true;
  SetError(kErrorLevel, "Group delay aperture below 0 in '" + GetSourceName() + "'");
  return false;
}

std::string KGroupDelayMeas::TooFewPointsMessage() const {
  return "Group delay needs at least two frequency points in '" + GetSourceName() + "'";
}

void KGroupDelayMeas::Finish(std::span<const double> phase, std::span<const double> omega,
                             std::span<double> values) const {
  // Unwraps a copy so the caller's phase is left untouched; without unwrapping, each 2π jump would
  // show up as a spike in the delay.
  std::vector<double> unwrapped(phase.begin(), phase.end());
  UnwrapPhase(unwrapped);
  if (aperture_ == 0)
    PhaseGradient(unwrapped, omega, values);
  else
    PhaseSlopeOverAperture(unwrapped, omega, aperture_, values);
  // Negates the slope and turns seconds into ns: a slope of -2e-9 becomes 2.
  for (double& v : values)
    v *= -1e9;
}

void KGroupDelayMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TPhaseSweepMeas::Write(out);
  // The aperture follows the base fields, which is the order Read expects.
  out.WriteInt32(aperture_);
}

void KGroupDelayMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (!ReadBaseVersion(in)) return;
  TPhaseSweepMeas::Read(in, version);
  aperture_ = in.ReadInt32();
}
