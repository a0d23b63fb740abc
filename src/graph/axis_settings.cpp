/*
 * Streams one axis's settings. Read takes the fields back in exactly the order Write puts them, so
 * any field added or moved must change both functions alike, or every later value in the record is
 * misread.
 */
#include "graph/axis_settings.h"

#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

void AxisSettings::Write(KObjectStreamWriter& out) const {
  out.WriteDouble(minimum);
  out.WriteDouble(maximum);
  out.WriteDouble(logMinimum);
  out.WriteDouble(logMaximum);
  out.WriteDouble(step);
  out.WriteInt32(divisions);
  out.WriteBool(autoLimits);
  out.WriteBool(autoDivisions);
  out.WriteBool(logScale);
  out.WriteBool(showDivisions);
  out.WriteBool(showValues);
}

void AxisSettings::Read(KObjectStreamReader& in) {
  minimum = in.ReadDouble();
  maximum = in.ReadDouble();
  logMinimum = in.ReadDouble();
  logMaximum = in.ReadDouble();
  step = in.ReadDouble();
  divisions = in.ReadIntWord();
  autoLimits = in.ReadBool();
  autoDivisions = in.ReadBool();
  logScale = in.ReadBool();
  showDivisions = in.ReadBool();
  showValues = in.ReadBool();
}

}  // namespace quill
