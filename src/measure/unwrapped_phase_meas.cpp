/*
 * Turns a sweep of phases into a continuous curve in the angle unit. Finish copies the wrapped
 * phases into the output, removes the jumps in place, then divides each value by the unit's
 * factor. The constructor calls Relabel so the label reflects the inner measurement. Streaming
 * adds a version word of 1 around the phase-sweep base.
 */
#include "measure/unwrapped_phase_meas.h"

#include <algorithm>

#include "netmath/phase_math.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"
#include "units/units.h"

KUnwrappedPhaseMeas::KUnwrappedPhaseMeas(std::string sourceName, const std::string& innerName,
                                         int32_t port1, int32_t port2)
    : TPhaseSweepMeas(std::move(sourceName), innerName, port1, port2) {
  Relabel();
}

void KUnwrappedPhaseMeas::Finish(std::span<const double> phase, std::span<const double> /*omega*/,
                                 std::span<double> values) const {
  // values must be at least as long as phase; copying first lets UnwrapPhase work in place on the
  // output.
  std::copy(phase.begin(), phase.end(), values.begin());
  UnwrapPhase(values);
  const double angleScale = UnitFactor(kUnitAngle);
  for (double& v : values)
    v /= angleScale;
}

void KUnwrappedPhaseMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TPhaseSweepMeas::Write(out);
}

void KUnwrappedPhaseMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TPhaseSweepMeas::Read(in, version);
}
