/*
 * Computes one G-parameter of a two-port from its source's admittance sweep. Sources that are not
 * 2×2, or whose element CheckElement refuses, are rejected. Each point converts Y at the chosen
 * row and column. Streams the format word 1 before the base port-parameter fields.
 */
#include "measure/g_par_meas.h"

#include "netmath/conversions.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

TgParMeas::TgParMeas(std::string sourceName, int32_t port1, int32_t port2, int32_t complexModifier,
                     int32_t dbFlag)
    : TPortParameter("G", std::move(sourceName), port1, port2, complexModifier, dbFlag) {
  SetKind(true, TOutputData::kNone, false);
}

bool TgParMeas::ValidateSource(const KComplexMatrix& first) {
  return CheckTwoPort(first, "G-parameters can only be computed for two-port data files") &&
         CheckElement(first);
}

complex TgParMeas::ValueAt(const KComplexMatrix& m) const {
  return YToG(m, Row(), Col());
}

void TgParMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TPortParameter::Write(out);
}

void TgParMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TPortParameter::Read(in, version);
}
