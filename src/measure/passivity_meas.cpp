/*
 * Computes the passivity figure as the largest singular value of each point's matrix, accepting
 * any source whose first matrix has rows. It streams a version word ahead of the real-measurement
 * data.
 */
#include "measure/passivity_meas.h"

#include "measure/measurement_name.h"
#include "netmath/singular_value.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

KPassivityMeas::KPassivityMeas(std::string sourceName, int32_t /*complexModifier*/, int32_t dbFlag)
    : TRealMeasurement(std::move(sourceName), dbFlag) {
  SetKind(false, TOutputData::kNone, false);
  SetLabel(quill::measure::BuildLabel("PASS", {}, 0, DbFlag(), false));
}

bool KPassivityMeas::ValidateSource(const KComplexMatrix& first) {
  return first.Rows() > 0;
}

double KPassivityMeas::ValueAt(const KComplexMatrix& m) const {
  return LargestSingularValue(m);
}

void KPassivityMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TRealMeasurement::Write(out);
}

void KPassivityMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  // Base data is read only when ReadBaseVersion accepts the leading word that Write puts out.
  if (ReadBaseVersion(in)) TRealMeasurement::Read(in, version);
}
