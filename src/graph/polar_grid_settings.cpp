/*
 * Sets the polar grid's angle axis defaults and writes and reads its fields through an object
 * stream. Write and Read list the fields in the same order; the stream carries no field names, so
 * a new field must go at the same place in both.
 */
#include "graph/polar_grid_settings.h"

#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

PolarGridSettings::PolarGridSettings() {
  angleAxis.maximum = 360.0;
  angleAxis.step = 24.0;
}

void PolarGridSettings::Write(KObjectStreamWriter& out) const {
  out.WriteInt32(borderColour);
  out.WriteInt32(divisionColour);
  magnitudeAxis.Write(out);
  angleAxis.Write(out);
  out.WriteInt32(reserved);
  out.WriteInt32(divisionStyle1);
  out.WriteInt32(divisionStyle2);
  out.WriteDouble(spare1);
  out.WriteDouble(spare2);
}

void PolarGridSettings::Read(KObjectStreamReader& in) {
  borderColour = in.ReadIntWord();
  divisionColour = in.ReadIntWord();
  magnitudeAxis.Read(in);
  angleAxis.Read(in);
  reserved = in.ReadIntWord();
  divisionStyle1 = in.ReadIntWord();
  divisionStyle2 = in.ReadIntWord();
  spare1 = in.ReadDouble();
  spare2 = in.ReadDouble();
}

}  // namespace quill
