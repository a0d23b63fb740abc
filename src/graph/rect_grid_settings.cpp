/*
 * Writes and reads the rectangular grid's fields through an object stream, in one fixed order
 * shared by Write and Read. The stream holds no field names, so both methods must change together;
 * booleans go through WriteBool and ReadBool.
 */
#include "graph/rect_grid_settings.h"

#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

void TRectGridSettings::Write(KObjectStreamWriter& out) const {
  out.WriteInt32(borderColour);
  out.WriteInt32(divisionColour);
  xAxis.Write(out);
  leftAxis.Write(out);
  rightAxis.Write(out);
  out.WriteString(xTitle);
  out.WriteString(leftTitle);
  out.WriteString(rightTitle);
  out.WriteBool(leftInUse);
  out.WriteBool(rightInUse);
  out.WriteInt32(reserved);
  out.WriteDouble(shadowPercent);
  out.WriteBool(tickMarks);
  out.WriteInt32(leftDivisionStyle);
  out.WriteInt32(rightDivisionStyle);
  out.WriteInt32(xDivisionStyle);
}

void TRectGridSettings::Read(KObjectStreamReader& in) {
  borderColour = in.ReadIntWord();
  divisionColour = in.ReadIntWord();
  xAxis.Read(in);
  leftAxis.Read(in);
  rightAxis.Read(in);
  xTitle = in.ReadString();
  leftTitle = in.ReadString();
  rightTitle = in.ReadString();
  leftInUse = in.ReadBool();
  rightInUse = in.ReadBool();
  reserved = in.ReadIntWord();
  shadowPercent = in.ReadDouble();
  tickMarks = in.ReadBool();
  leftDivisionStyle = in.ReadIntWord();
  rightDivisionStyle = in.ReadIntWord();
  xDivisionStyle = in.ReadIntWord();
}

}  // namespace quill
