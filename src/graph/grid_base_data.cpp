/*
 * Sets the defaults for a graph's appearance. SetGraphType switches the readout and font defaults
 * to suit one graph kind. Write and Read carry the stored fields in one fixed order, which is the
 * file layout and not the order the fields are declared in. After Read, legendChanged is false and
 * lastFormatPage is untouched.
 */
#include "graph/grid_base_data.h"

#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

// The legend, label and number fonts start at height 30, weight 400; the title font at height 36,
// weight 700.
KGridBaseData::KGridBaseData()
    : legendFont(MakeFont(30, 400, "Arial")),
      titleFont(MakeFont(36, 700, "Times New Roman")),
      labelFont(MakeFont(30, 400, "Arial")),
      numberFont(MakeFont(30, 400, "Arial")) {}

void KGridBaseData::SetGraphType(std::int32_t type) {
  graphType = type;
  switch (type) {
    case kGraphPolar:
    case kGraphSmith:
      valueKind = kValueComplex;
      // A polar chart reads out reflection as magnitude and angle; a Smith chart reads out
      // impedance as real and imaginary parts.
      readoutSystem = type == kGraphPolar ? kReadoutReflection : kReadoutImpedance;
      readoutFormat = type == kGraphPolar ? kReadoutMagAngle : kReadoutRealImag;
      // Circle and angle values a little smaller than the captions, in a grey that
      // stays behind the traces yet reads well on the white page.
      numberFont.height = 18;
      // Only the height and face of the number font change, and only the height of the label font;
      // all other font fields keep their values.
      numberFont.faceName = "Arial";
      labelFont.height = 22;
      numberFontColour = kChartNumberColour;
      break;
    case kGraphRect:
      // A rectangular graph reads real values against the left axis.
      valueKind = kValueReal;
      readoutSystem = kReadoutLeftAxis;
      readoutFormat = kReadoutRealImag;
      break;
    case kGraphTable:
      // A table changes only the value kind, and the readout settings stay as they were. Any other
      // type sets graphType and nothing else.
      valueKind = kValueEither;
      break;
    default:
      break;
  }
}

void KGridBaseData::Write(KObjectStreamWriter& out) const {
  // The three axis groups come first, then the scalar fields, colours and fonts in the order
  // below.
  rect.Write(out);
  polar.Write(out);
  smith.Write(out);
  out.WriteInt32(valueKind);
  out.WriteInt32(graphType);
  reservedColour.Write(out);
  out.WriteBool(legendHidden);
  out.WriteBool(legendBorder);
  out.WriteBool(border);
  out.WriteBool(shadows);
  out.WriteInt32(symbolSize);
  out.WriteBool(autoSymbolInterval);
  out.WriteInt32(symbolInterval);
  out.WriteBool(reservedFlag);
  out.WriteInt32(painted);
  out.WriteString(title);
  out.WriteInt32(fontSizeMinimum);
  out.WriteInt32(fontSizeMaximum);
  legendFontColour.Write(out);
  titleFontColour.Write(out);
  labelFontColour.Write(out);
  numberFontColour.Write(out);
  WriteFont(out, legendFont);
  WriteFont(out, titleFont);
  WriteFont(out, labelFont);
  WriteFont(out, numberFont);
  out.WriteBool(showUnits);
  out.WriteBool(defaultTitle);
  out.WriteInt32(legendMode);
  out.WriteInt32(borderWeight);
  out.WriteInt32(divisionWeight);
  out.WriteBool(frequencyArrows);
  out.WriteInt32(readoutFormat);
  out.WriteInt32(readoutSystem);
  out.WriteInt32(readoutFlags);
}

void KGridBaseData::Read(KObjectStreamReader& in) {
  rect.Read(in);
  polar.Read(in);
  smith.Read(in);
  valueKind = in.ReadIntWord();
  graphType = in.ReadIntWord();
  reservedColour.Read(in);
  legendHidden = in.ReadBool();
  legendBorder = in.ReadBool();
  border = in.ReadBool();
  shadows = in.ReadBool();
  symbolSize = in.ReadIntWord();
  autoSymbolInterval = in.ReadBool();
  symbolInterval = in.ReadIntWord();
  reservedFlag = in.ReadBool();
  painted = in.ReadIntWord();
  title = in.ReadString();
  fontSizeMinimum = in.ReadIntWord();
  fontSizeMaximum = in.ReadIntWord();
  legendFontColour.Read(in);
  titleFontColour.Read(in);
  labelFontColour.Read(in);
  numberFontColour.Read(in);
  ReadFont(in, legendFont);
  ReadFont(in, titleFont);
  ReadFont(in, labelFont);
  ReadFont(in, numberFont);
  showUnits = in.ReadBool();
  defaultTitle = in.ReadBool();
  legendMode = in.ReadIntWord();
  borderWeight = in.ReadIntWord();
  divisionWeight = in.ReadIntWord();
  frequencyArrows = in.ReadBool();
  readoutFormat = in.ReadIntWord();
  readoutSystem = in.ReadIntWord();
  readoutFlags = in.ReadIntWord();
  // The flag is not part of the file and is reset to false after every read.
  legendChanged = false;
}

}  // namespace quill
