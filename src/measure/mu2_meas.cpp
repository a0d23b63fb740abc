/*
 * Computes MU2 of two-port data as one real value per matrix. The complex modifier argument is
 * dropped, and streaming writes a version word before the base data.
 */
#include "measure/mu2_meas.h"

#include "measure/measurement_name.h"
#include "netmath/gain_figures.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

KMu2Meas::KMu2Meas(std::string sourceName, int32_t /*complexModifier*/, int32_t dbFlag)
    : TRealMeasurement(std::move(sourceName), dbFlag) {
  SetKind(false, TOutputData::kNone, true);
  // With no ports and no modifier wrap, the label is "MU2", or "DB(MU2)" when dbFlag is 1.
  SetLabel(quill::measure::BuildLabel("MU2", {}, 0, DbFlag(), false));
}

bool KMu2Meas::ValidateSource(const KComplexMatrix& first) {
  return CheckTwoPort(first, "MU2 can only be computed for two-port data files");
}

double KMu2Meas::ValueAt(const KComplexMatrix& m) const {
  return StabilityMu2(m);
}

void KMu2Meas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TRealMeasurement::Write(out);
}

void KMu2Meas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TRealMeasurement::Read(in, version);
}
