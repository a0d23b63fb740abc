/*
 * Computes the maximum available gain of a two-port at each point of its S sweep, as a real value.
 * It is marked as a power quantity so that dB uses 10·log10, and it is labelled GMax. Any source
 * that is not 2×2 fails validation.
 */
#include "measure/gmax_meas.h"

#include "measure/measurement_name.h"
#include "netmath/gain_figures.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

TGMaxMeas::TGMaxMeas(std::string sourceName, int32_t /*complexModifier*/, int32_t dbFlag)
    : TRealMeasurement(std::move(sourceName), dbFlag) {
  SetKind(false, TOutputData::kNone, true);
  SetLabel(quill::measure::BuildLabel("GMax", {}, 0, DbFlag(), false));
}

bool TGMaxMeas::ValidateSource(const KComplexMatrix& first) {
  return CheckTwoPort(first, "Gmax can only be computed for two-port data files");
}

double TGMaxMeas::ValueAt(const KComplexMatrix& m) const {
  return GMax(m);
}

void TGMaxMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TRealMeasurement::Write(out);
}

void TGMaxMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TRealMeasurement::Read(in, version);
}
