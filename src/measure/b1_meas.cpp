/*
 * Computes the real stability figure B1 of a two-port at each point of its S sweep. The
 * constructor selects the S sweep, marks the value as a power quantity so that dB uses 10·log10,
 * and labels it B1. Any source that is not 2×2 is rejected with an error.
 */
#include "measure/b1_meas.h"

#include "measure/measurement_name.h"
#include "netmath/gain_figures.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

TB1Meas::TB1Meas(std::string sourceName, int32_t /*complexModifier*/, int32_t dbFlag)
    : TRealMeasurement(std::move(sourceName), dbFlag) {
  SetKind(false, TOutputData::kNone, true);
  SetLabel(quill::measure::BuildLabel("B1", {}, 0, DbFlag(), false));
}

bool TB1Meas::ValidateSource(const KComplexMatrix& first) {
  return CheckTwoPort(first, "B1 can only be computed for two-port data files");
}

double TB1Meas::ValueAt(const KComplexMatrix& m) const {
  return StabilityB1(m);
}

void TB1Meas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TRealMeasurement::Write(out);
}

void TB1Meas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TRealMeasurement::Read(in, version);
}
