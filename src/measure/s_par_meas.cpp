/*
 * Reports S-parameter element (Row, Col) exactly as the point's matrix holds it, with no
 * conversion. The constructor sets the name prefix and kind. ValidateSource checks that the
 * element exists in the first matrix. Streaming writes a version word of 1 ahead of the
 * port-parameter base.
 */
#include "measure/s_par_meas.h"

#include "netmath/conversions.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

TSParMeas::TSParMeas(std::string sourceName, int32_t port1, int32_t port2, int32_t complexModifier,
                     int32_t dbFlag)
    : TPortParameter("S", std::move(sourceName), port1, port2, complexModifier, dbFlag) {
  SetKind(false, TOutputData::kReflection, false);
}

bool TSParMeas::ValidateSource(const KComplexMatrix& first) {
  return CheckElement(first);
}

complex TSParMeas::ValueAt(const KComplexMatrix& m) const {
  return m(Row(), Col());
}

void TSParMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TPortParameter::Write(out);
}

void TSParMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  // The base fields are read only when ReadBaseVersion succeeds; otherwise the object keeps its
  // defaults.
  if (ReadBaseVersion(in)) TPortParameter::Read(in, version);
}
