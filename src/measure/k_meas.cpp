/*
 * Computes the stability factor K of a two-port at each point of its S sweep, as a real value. It
 * is marked as a power quantity so that dB uses 10·log10, and it is labelled K. Any source that is
 * not 2×2 is rejected.
 */
#include "measure/k_meas.h"

#include "measure/measurement_name.h"
#include "netmath/gain_figures.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

TKMeas::TKMeas(std::string sourceName, int32_t /*complexModifier*/, int32_t dbFlag)
    : TRealMeasurement(std::move(sourceName), dbFlag) {
  SetKind(false, TOutputData::kNone, true);
  SetLabel(quill::measure::BuildLabel("K", {}, 0, DbFlag(), false));
}

bool TKMeas::ValidateSource(const KComplexMatrix& first) {
  return CheckTwoPort(first, "K can only be computed for two-port data files");
}

double TKMeas::ValueAt(const KComplexMatrix& m) const {
  return StabilityK(m);
}

void TKMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TRealMeasurement::Write(out);
}

void TKMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TRealMeasurement::Read(in, version);
}
