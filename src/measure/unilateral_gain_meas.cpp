/*
 * Reports Mason's unilateral gain U, computed for each point by UnilateralGainU, and accepts only
 * two-port sources. The label is built once from "U" and the dB flag. Streaming writes a version
 * word of 1 before the real-measurement base.
 */
#include "measure/unilateral_gain_meas.h"

#include "measure/measurement_name.h"
#include "netmath/gain_figures.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

KUnilateralGainMeas::KUnilateralGainMeas(std::string sourceName, int32_t /*complexModifier*/,
                                         int32_t dbFlag)
    : TRealMeasurement(std::move(sourceName), dbFlag) {
  SetKind(false, TOutputData::kNone, true);
  SetLabel(quill::measure::BuildLabel("U", {}, 0, DbFlag(), false));
}

bool KUnilateralGainMeas::ValidateSource(const KComplexMatrix& first) {
  // The message is what CheckTwoPort is given to report when the first matrix is not two-port.
  return CheckTwoPort(first, "U can only be computed for two-port data files");
}

double KUnilateralGainMeas::ValueAt(const KComplexMatrix& m) const {
  return UnilateralGainU(m);
}

void KUnilateralGainMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TRealMeasurement::Write(out);
}

void KUnilateralGainMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TRealMeasurement::Read(in, version);
}
