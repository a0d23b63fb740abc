/*
 * Holds a graph's settings and table options and reads and writes them as the document's extra
 * data. It measures the page extent from the page objects. It turns mouse positions and
 * trace-cursor values into text for three status fields, each reached through an optional
 * callback.
 */
#include "graph/grid_doc_base.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "draw/command_handler.h"
#include "graph/graph_kind.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

TGridDocBase::TGridDocBase(KDocManager& manager, std::string name)
    : TGraphItemNode(std::move(name)),
      TDragObjectDocument(manager, nullptr, std::make_unique<TGridDocImpBase>()) {
  weightWidths_.reserve(10);
}

TGridDocBase::~TGridDocBase() {
  // Before the status fields and settings the views still use go.
  DestroyViews();
}

TGridDocImpBase& TGridDocBase::Page() const {
  // The container is the TGridDocImpBase created in the constructor, which is what makes this cast
  // hold.
  return static_cast<TGridDocImpBase&>(Container());
}

void TGridDocBase::SetGraphType(int type) {
  settings_.SetGraphType(type);
  // The legend is rebuilt (and laid out again) at the next view update.
  legendNames_.clear();
}

void TGridDocBase::SetTableOptions(const KODTableOptions& options) {
  tableOptions_ = options;
  SetDirty(true);
  // Marks the document dirty and then raises kEventQuery.
  KEventArg arg;
  HandleEvent(kEventQuery, arg, true);
}

bool TGridDocBase::WriteExtra(KObjectStreamWriter& out) const {
  settings_.Write(out);
  tableOptions_.Write(out);
  WriteTemplates(out);
  return !out.Failed();
}

bool TGridDocBase::ReadExtra(KObjectStreamReader& in) {
  // Both records are read into locals first. The document's settings and options change only if
  // both reads succeed.
  KGridData settings;
  settings.Read(in);
  KODTableOptions options;
  options.Read(in);
  if (in.Failed()) return false;
  settings_ = std::move(settings);
  tableOptions_ = std::move(options);
  // Templates are read after the settings are already replaced, so a failure here returns false
  // with the new settings kept.
  ReadTemplates(in);
  return !in.Failed();
}

TRect TGridDocBase::GetExtent() const {
  const TGridDocImpBase& page = Page();
  // A page with no objects gives the fixed empty extent.
  if (page.Count() == 0) return TDragDocImplementBase::kEmptyExtent;
  // The page objects' own rectangles: their bounding rectangles already carry the
  // shadow margin that is added here once.
  TRect extent = page.PlotArea().GetRect().Union(page.Legend().GetRect());
  for (std::int32_t i = 1; i <= page.Count(); ++i) {
    const TDragObject* object = page.Object(i);
    if (object != &page.PlotArea() && object != &page.Legend())
      extent = extent.Union(object->GetBoundingRect());
  }
  // Twenty units are always added to the bottom, and to the right only when shadows are on.
  extent.bottom += 20;
  if (settings_.shadows) extent.right += 20;
  return extent;
}

namespace {
std::string Format(const char* pattern, const std::string& text, double value, bool textFirst) {
  // snprintf cuts any longer result to 127 characters plus the terminator.
  char buffer[128];
  if (textFirst)
    std::snprintf(buffer, sizeof buffer, pattern, text.c_str(), value);
  else
    std::snprintf(buffer, sizeof buffer, pattern, value, text.c_str());
  return buffer;
}
}  // namespace

std::string TGridDocBase::FormatStatus(std::int32_t kind, double value) const {
  const std::int32_t system = settings_.readoutSystem;
  const bool realImag = settings_.readoutFormat == kReadoutRealImag;
  const bool rect = settings_.graphType == kGraphRect;
  // Kind 1 is a frequency: the value is padded to 7 characters and then the unit name follows, so
  // 1.5 with "GHz" gives "    1.5 GHz".
  if (kind == 1) return Format("%7.4lg %s", frequencyUnitName_, value, false);
  if (kind == 2) {
    std::string name;
    // Kind 2 is the first value, named by readout system and format. Impedance in a magnitude
    // format, for example, gives "z Mag", and the dB bit then adds " dB" to make "z Mag dB".
    if (system == kReadoutReflection)
      name = realImag ? "Re" : "Mag";
    else if (system == kReadoutImpedance)
      name = realImag ? "r" : "z Mag";
    else if (system == kReadoutAdmittance)
      name = realImag ? "g" : "y Mag";
    else if (system == kReadoutLeftAxis || system == kReadoutRightAxis)
      name = "X";
    if ((settings_.readoutFormat & kReadoutDbAngle) != 0) name += " dB";
    return Format("%s %7.4lg", name, value, true);
  }
  if (kind == 3) {
    std::string name;
    // Kind 3 is the second value. On a rectangular graph it is named after the axis, YR for the
    // right axis and YL otherwise.
    if (rect)
      name = system == kReadoutRightAxis ? "YR" : "YL";
    else if (system == kReadoutReflection)
      name = realImag ? "Im" : "Ang";
    else if (system == kReadoutImpedance)
      name = realImag ? "x" : "z Ang";
    else if (system == kReadoutAdmittance)
      name = realImag ? "b" : "y Ang";
    std::string text = Format("%s %7.4lg", name, value, true);
    // An angle only gets its unit on polar and Smith graphs in a format other than real/imaginary.
    if (!rect && !realImag) text += " " + angleUnit_.name;
    return text;
  }
  // Any other kind returns this text rather than a number.
  return "bad case";
}

void TGridDocBase::SetStatusFields(std::array<TStatusField, 3> fields) {
  statusFields_ = std::move(fields);
  hasStatusFields_ = true;
}

void TGridDocBase::ClearStatusFields() {
  statusFields_ = {};
  hasStatusFields_ = false;
}

void TGridDocBase::SetField(std::size_t i, const std::string& text) {
  // A field with no callback is skipped. i must be below 3, since std::array's operator[] does no
  // check.
  if (statusFields_[i]) statusFields_[i](text);
}

TRect TGridDocBase::PlotBox() const {
  return hasPlotBox_ ? plotBox_ : Page().PlotArea().GetRect();
}

KReadout TGridDocBase::MouseReadoutAt(TPoint p) const {
  return MouseReadout(settings_, PlotBox(), p, angleUnit_);
}

void TGridDocBase::SetFrequencyUnit(std::string name, double scale) {
  frequencyUnitName_ = std::move(name);
  frequencyUnitScale_ = scale;
}

void TGridDocBase::ShowStatus() {
  if (!hasStatusFields_) return;
  // All three fields are blanked first, so any field not set below shows blank rather than an old
  // reading.
  for (std::size_t i = 0; i < 3; ++i)
    SetField(i, " ");
  const TDragStatusRecord& status = StatusRecord();
  const bool rect = settings_.graphType == kGraphRect;
  const bool showFrequency = (settings_.readoutFlags & kReadoutShowFrequency) != 0;
  // Kind 3 is set by SetCursorStatus, and shows the stored cursor values instead of the mouse
  // position.
  if (status.kind == 3) {
    // The trace cursor's values: first, second, frequency.
    {
      const double first = cursor_.first, second = cursor_.second, frequency = cursorFrequency_;
      // On polar and Smith charts, field 0 holds the frequency and field 1 the first value. On
      // rectangular graphs, field 1 holds the frequency and the first value is not shown. Field 2
      // always holds the second value.
      if (!rect) {
        if (showFrequency) SetField(0, FormatStatus(1, frequency));
        SetField(1, FormatStatus(2, first));
      } else if (showFrequency) {
        SetField(1, FormatStatus(1, frequency));
      }
      SetField(2, FormatStatus(3, second));
    }
  } else if (status.kind != 0) {
    // A running mouse command of a lower read-out level (a rotation, a flip) shows none.
    const TMouseCommand* running = Handler().ActiveCommand();
    // A readout is shown when no command is running, or when the running command's readout level
    // is at least MinStatusSteps.
    if (running == nullptr || running->GetReadoutLevel() >= MinStatusSteps()) {
      const KReadout r = MouseReadoutAt(status.current);
      if (!rect)
        SetField(1, FormatStatus(2, r.first));
      else if (showFrequency)
        SetField(1, FormatStatus(1, r.first));
      SetField(2, FormatStatus(3, r.second));
    }
  }
  TDragObjectDocument::ShowStatus();
}

void TGridDocBase::SetCursorStatus(double first, double second, double frequency) {
  cursor_ = {first, second};
  cursorFrequency_ = frequency;
  TDragStatusRecord record = StatusRecord();
  // The current record is copied with only its kind changed to 3, so ShowStatus reads cursor_ and
  // cursorFrequency_.
  record.kind = 3;
  SetStatusRecord(std::move(record));
}

void TGridDocBase::ClearStatus() {
  if (hasStatusFields_) {
    for (std::size_t i = 0; i < 3; ++i)
      SetField(i, "");
  }
  TDragObjectDocument::ClearStatus();
}

}  // namespace quill
