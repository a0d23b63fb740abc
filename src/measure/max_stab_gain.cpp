/*
 * Computes the maximum stable gain of a two-port at each point of its S sweep, as a real value. It
 * is a power quantity, so dB uses 10·log10, and it is labelled MSG. Validation accepts only 2×2
 * sources. Streams the word 1 before the base fields.
 */
#include "measure/max_stab_gain.h"

#include "measure/measurement_name.h"
#include "netmath/gain_figures.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

KMaxStabGain::KMaxStabGain(std::string sourceName, int32_t /*complexModifier*/, int32_t dbFlag)
    : TRealMeasurement(std::move(sourceName), dbFlag) {
  SetKind(false, TOutputData::kNone, true);
  SetLabel(quill::measure::BuildLabel("MSG", {}, 0, DbFlag(), false));
}

bool KMaxStabGain::ValidateSource(const KComplexMatrix& first) {
  return CheckTwoPort(first, "MSG can only be computed for two-port data files");
}

double KMaxStabGain::ValueAt(const KComplexMatrix& m) const {
  return MSG(m);
}

void KMaxStabGain::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TRealMeasurement::Write(out);
}

void KMaxStabGain::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TRealMeasurement::Read(in, version);
}
