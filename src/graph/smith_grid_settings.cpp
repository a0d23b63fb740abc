#include "graph/smith_grid_settings.h"

#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

SmithGridSettings::SmithGridSettings() {
  chartAxis.maximum = 1.0;
  chartAxis.step = 1.0;
  chartAxis.autoLimits = false;
  chartAxis.autoDivisions = false;
}

void SmithGridSettings::Write(KObjectStreamWriter& out) const {
  out.WriteInt32(borderColour);
  out.WriteInt32(divisionColour);
  chartAxis.Write(out);
  out.WriteBool(impedanceGrid);
  out.WriteBool(admittanceGrid);
  out.WriteInt32(reserved);
  out.WriteInt32(divisionStyle1);
  out.WriteInt32(divisionStyle2);
  out.WriteDouble(spare1);
  out.WriteDouble(spare2);
}

void SmithGridSettings::Read(KObjectStreamReader& in) {
  borderColour = in.ReadIntWord();
  divisionColour = in.ReadIntWord();
  chartAxis.Read(in);
  impedanceGrid = in.ReadBool();
  admittanceGrid = in.ReadBool();
  reserved = in.ReadIntWord();
  divisionStyle1 = in.ReadIntWord();
  divisionStyle2 = in.ReadIntWord();
  spare1 = in.ReadDouble();
  spare2 = in.ReadDouble();
}

}  // namespace quill
