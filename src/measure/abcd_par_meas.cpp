/*
 * Computes one ABCD (chain) parameter of a two-port from its source's admittance sweep. The
 * constructor selects the Y sweep. Validation rejects sources that are not 2×2, and those
 * CheckElement refuses. Each point's value is Y converted at the chosen row and column. Streams
 * the format word 1 ahead of the base port-parameter fields.
 */
#include "measure/abcd_par_meas.h"

#include "netmath/conversions.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

TABCDParMeas::TABCDParMeas(std::string sourceName, int32_t port1, int32_t port2,
                           int32_t complexModifier, int32_t dbFlag)
    : TPortParameter("ABCD", std::move(sourceName), port1, port2, complexModifier, dbFlag) {
  SetKind(true, TOutputData::kNone, false);
}

bool TABCDParMeas::ValidateSource(const KComplexMatrix& first) {
  return CheckTwoPort(first, "ABCD parameters can only be computed for two-port data files") &&
         CheckElement(first);
}

complex TABCDParMeas::ValueAt(const KComplexMatrix& m) const {
  return YToABCD(m, Row(), Col());
}

void TABCDParMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TPortParameter::Write(out);
}

void TABCDParMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TPortParameter::Read(in, version);
}
