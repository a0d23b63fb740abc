/*
 * Computes one mixed-mode element per matrix of a data file with an even port count.
 * TakeSourceSettings copies the source's port pairing into pairing_, and ValidateSource checks the
 * first matrix against it. ValueAt passes the stored output and input modes, with Row and Col, to
 * MixedModeElement. Streaming writes a version word in front of the port-parameter data.
 */
#include "measure/mixed_mode_meas.h"

#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace {
constexpr int32_t kErrorLevel = 3;
}  // namespace

KMixedModeMeas::KMixedModeMeas(const char* shortName, KSignalMode outMode, KSignalMode inMode,
                               std::string sourceName, int32_t port1, int32_t port2,
                               int32_t complexModifier, int32_t dbFlag)
    : TPortParameter(shortName, std::move(sourceName), port1, port2, complexModifier, dbFlag),
      out_(outMode),
      in_(inMode) {
  SetKind(false, TOutputData::kReflection, false);
}

bool KMixedModeMeas::ValidateSource(const KComplexMatrix& first) {
  const unsigned ports = first.Rows();
  // An odd count such as 3 ports cannot be split into pairs and is rejected.
  if (ports % 2 != 0) {
    SetError(kErrorLevel, "Mixed-mode parameters need an even number of ports");
    return false;
  }
  for (int32_t p : {Port1(), Port2()}) {
    if (p < 1) {
      SetError(kErrorLevel, "Port index below 1 in '" + GetSourceName() + "'");
      return false;
    }
    // Each logical port must fit the pairing for this matrix size.
    if (!PairedPorts(pairing_, ports, static_cast<unsigned>(p))) {
      SetError(kErrorLevel,
               "Mixed-mode port index exceeds number of port pairs in '" + GetSourceName() + "'");
      return false;
    }
  }
  return true;
}

complex KMixedModeMeas::ValueAt(const KComplexMatrix& m) const {
  return MixedModeElement(m, pairing_, out_, in_, Row(), Col());
}

void KMixedModeMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TPortParameter::Write(out);
}

void KMixedModeMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TPortParameter::Read(in, version);
}
