/*
 * Measures the voltage standing wave ratio at a single port of a source of any size. The port
 * index is checked against the first matrix and passed to VSWR for each point. It is streamed
 * after the real-measurement base, so Read must take it back in that same position.
 */
#include "measure/vswr_meas.h"

#include "measure/measurement_name.h"
#include "netmath/gain_figures.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

KVSWRMeas::KVSWRMeas(std::string sourceName, int32_t portIndex, int32_t /*complexModifier*/,
                     int32_t dbFlag)
    : TRealMeasurement(std::move(sourceName), dbFlag), portIndex_(portIndex) {
  SetKind(false, TOutputData::kNone, false);
  SetLabel(quill::measure::BuildLabel("VSWR", {portIndex_}, 0, DbFlag(), false));
}

bool KVSWRMeas::ValidateSource(const KComplexMatrix& first) {
  return CheckPorts(first, {portIndex_});
}

double KVSWRMeas::ValueAt(const KComplexMatrix& m) const {
  return VSWR(m, static_cast<unsigned>(portIndex_));
}

void KVSWRMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TRealMeasurement::Write(out);
  out.WriteInt32(portIndex_);
}

void KVSWRMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (!ReadBaseVersion(in)) return;
  TRealMeasurement::Read(in, version);
  // The port index is read last, mirroring Write. When ReadBaseVersion fails, it keeps its default
  // of 1.
  portIndex_ = in.ReadInt32();
}
