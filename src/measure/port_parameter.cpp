/*
 * Builds the port-element label at construction. It streams the two port numbers after the
 * complex-measurement data, behind a version word.
 */
#include "measure/port_parameter.h"

#include "measure/measurement_name.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

TPortParameter::TPortParameter(const std::string& shortName, std::string sourceName, int32_t port1,
                               int32_t port2, int32_t complexModifier, int32_t dbFlag)
    : TComplexMeasurement(std::move(sourceName), complexModifier, dbFlag),
      port1_(port1),
      port2_(port2) {
  SetLabel(
      quill::measure::BuildLabel(shortName, {port1_, port2_}, ComplexModifier(), DbFlag(), true));
}

void TPortParameter::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TComplexMeasurement::Write(out);
  out.WriteInt32(port1_);
  out.WriteInt32(port2_);
}

void TPortParameter::Read(quill::KObjectStreamReader& in, uint32_t version) {
  // Mirrors Write: version word, base data, then port1 and port2 in that order. The label is not
  // rebuilt in this method.
  if (!ReadBaseVersion(in)) return;
  TComplexMeasurement::Read(in, version);
  port1_ = in.ReadInt32();
  port2_ = in.ReadInt32();
}
