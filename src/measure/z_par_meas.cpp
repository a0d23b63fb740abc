/*
 * Computes Z-parameter element (Row, Col) for each point by converting that point's S matrix to Z
 * at a 50 ohm reference. The conversion writes into a reused work matrix, and the element is then
 * read from it. Read restores the impedance kind after the base, whatever kind was stored.
 */
#include "measure/z_par_meas.h"

#include "netmath/conversions.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

TZParMeas::TZParMeas(std::string sourceName, int32_t port1, int32_t port2, int32_t complexModifier,
                     int32_t dbFlag)
    : TPortParameter("Z", std::move(sourceName), port1, port2, complexModifier, dbFlag) {
  SetKind(false, TOutputData::kImpedance, false);
}

bool TZParMeas::ValidateSource(const KComplexMatrix& first) {
  return CheckElement(first);
}

complex TZParMeas::ValueAt(const KComplexMatrix& m) const {
  // work_ is overwritten on every call, so the element must be read from it before the next point
  // is converted.
  SToZ(m, complex(50.0), work_);
  return work_(Row(), Col());
}

void TZParMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TPortParameter::Write(out);
}

void TZParMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (!ReadBaseVersion(in)) return;
  TPortParameter::Read(in, version);
  // The sweep is the class's choice: a stored form that asked for Y still computes from S.
  SetKind(false, TOutputData::kImpedance, false);
}
