/*
 * Reports Y-parameter element (Row, Col) straight from the matrix ValueAt receives, with no
 * conversion. The constructor sets the name prefix "Y" and the admittance kind. Validation checks
 * that the element exists in the first matrix, and streaming wraps the port-parameter base in a
 * version word of 1.
 */
#include "measure/y_par_meas.h"

#include "netmath/conversions.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

TYParMeas::TYParMeas(std::string sourceName, int32_t port1, int32_t port2, int32_t complexModifier,
                     int32_t dbFlag)
    : TPortParameter("Y", std::move(sourceName), port1, port2, complexModifier, dbFlag) {
  SetKind(true, TOutputData::kAdmittance, false);
}

bool TYParMeas::ValidateSource(const KComplexMatrix& first) {
  return CheckElement(first);
}

complex TYParMeas::ValueAt(const KComplexMatrix& m) const {
  return m(Row(), Col());
}

void TYParMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TPortParameter::Write(out);
}

void TYParMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TPortParameter::Read(in, version);
}
