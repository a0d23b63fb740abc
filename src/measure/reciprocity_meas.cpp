/*
 * Computes the reciprocity figure from each point's matrix with ReciprocityError and accepts any
 * source whose first matrix has rows. It streams like the other real kinds: a version word, then
 * the base data.
 */
#include "measure/reciprocity_meas.h"

#include "measure/measurement_name.h"
#include "netmath/gain_figures.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

KReciprocityMeas::KReciprocityMeas(std::string sourceName, int32_t /*complexModifier*/,
                                   int32_t dbFlag)
    : TRealMeasurement(std::move(sourceName), dbFlag) {
  // Data kind kNone, so readers do not map these values onto a Smith chart.
  SetKind(false, TOutputData::kNone, false);
  SetLabel(quill::measure::BuildLabel("RECIP", {}, 0, DbFlag(), false));
}

bool KReciprocityMeas::ValidateSource(const KComplexMatrix& first) {
  return first.Rows() > 0;
}

double KReciprocityMeas::ValueAt(const KComplexMatrix& m) const {
  return ReciprocityError(m);
}

void KReciprocityMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TRealMeasurement::Write(out);
}

void KReciprocityMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TRealMeasurement::Read(in, version);
}
