/*
 * Edits the per-trace formats and the symbol settings shared by all traces. The list shows one
 * numbered row per format, and picking a row copies that format into the four combos. Changing a
 * combo writes its position straight into the settings copy at once, then repaints the list.
 * StorePage only reads the shared interval, size and arrow fields, clamping the spins.
 */
#include "formatdlg/traces_dlg_page.h"

#include <algorithm>
#include <cmath>

#include "formatdlg/number_text.h"
#include "graph/graph_kind.h"

namespace quill {

namespace {
/// A spin's whole value clamped to its range; the field stays when the text is no number.
std::int32_t SpinValue(const KDlgControls& view, int id, std::int32_t current, int low, int high) {
  // For example, "12.7" in the interval spin gives 12 and "150" gives 100, while text that is no
  // number keeps the field's current value.
  const auto value = ReadNumberText(view.Text(id));
  if (!value) return current;
  return static_cast<std::int32_t>(std::clamp(std::trunc(*value), double(low), double(high)));
}
// A stored index outside 0 ... count-1 shows as position 0, e.g. symbol 12 against ten symbols.
int InRange(std::int32_t value, int count) {
  return value >= 0 && value < count ? value : 0;
}
}  // namespace

std::vector<KControlDef> KTracesDlgPage::Controls() const {
  using K = KControlKind;
  return {
      Ctl(kTraceList, K::TraceList, "", 0, 0, 4),
      Ctl(0, K::Label, "&Color", 1, 0),
      Ctl(kColour, K::ColourCombo, "", 1, 1),
      Ctl(0, K::Label, "&Symbol", 1, 2),
      Ctl(kSymbol, K::SymbolCombo, "", 1, 3),
      Ctl(0, K::Label, "L&ine", 2, 0),
      Ctl(kLine, K::LineNoneCombo, "", 2, 1),
      Ctl(0, K::Label, "&Weight", 2, 2),
      Ctl(kWeight, K::WeightCombo, "", 2, 3),
      Ctl(0, K::Group, "Symbol interval", 3, 0, 2),
      Ctl(kAutoInterval, K::Check, "&Auto ", 4, 0),
      Ctl(kIntervalLabel, K::Label, "I&nterval", 5, 0),
      Ctl(kInterval, K::Spin, "", 5, 1).Range(1, 100),
      Ctl(0, K::Label, "Symbol size", 4, 2),
      Ctl(kSymbolSize, K::Spin, "", 4, 3).Range(0, 10),
      Ctl(kArrowsLabel, K::Label, "Frequency arrows", 5, 2),
      Ctl(kArrows, K::Check, "", 5, 3),
  };
}

KTraceFormat* KTracesDlgPage::Selected(const KDlgControls& view) {
  const int row = view.Selection(kTraceList);
  // List row 0 reads format 1: the formats are indexed from row + 1, as the row labels 1 ... Count
  // set in Setup number them.
  if (row < 0 || row >= settings_.traceFormats.Count()) return nullptr;
  return &settings_.traceFormats[row + 1];
}

void KTracesDlgPage::ShowFormat(KDlgControls& view) {
  const KTraceFormat* format = Selected(view);
  if (format == nullptr) return;
  view.SetSelection(kColour, InRange(format->colour, kColourTableSize));
  view.SetSelection(kSymbol, InRange(format->symbol, 10));
  view.SetSelection(kLine, InRange(format->lineStyle, 6));
  view.SetSelection(kWeight, InRange(format->weight, 5));
}

void KTracesDlgPage::Setup(KDlgControls& view) {
  std::vector<std::string> rows;
  for (std::int32_t k = 1; k <= settings_.traceFormats.Count(); ++k)
    rows.push_back(std::to_string(k));
  view.SetItems(kTraceList, rows);
  // With no formats nothing is selected, and ShowFormat then leaves the combos untouched.
  if (!rows.empty()) view.SetSelection(kTraceList, 0);
  ShowFormat(view);
  view.SetChecked(kAutoInterval, settings_.autoSymbolInterval);
  view.SetText(kInterval, std::to_string(settings_.symbolInterval));
  view.SetText(kSymbolSize, std::to_string(settings_.symbolSize));
  // Frequency arrows apply only to non-rectangular graphs. On a rectangular one the box is hidden
  // and unchecked, so StorePage stores false.
  const bool arrows = settings_.graphType != kGraphRect;
  view.Show(kArrows, arrows);
  view.Show(kArrowsLabel, arrows);
  view.SetChecked(kArrows, arrows && settings_.frequencyArrows);
}

std::vector<KAutoRow> KTracesDlgPage::AutoRows() const {
  return {{kAutoInterval, {kInterval, kIntervalLabel}}};
}

void KTracesDlgPage::SelectionChanged(KDlgControls& view, int id) {
  if (id == kTraceList) {
    ShowFormat(view);
    return;
  }
  KTraceFormat* format = Selected(view);
  const int position = view.Selection(id);
  // Position is -1 while the control has no current item. With no row selected or no position,
  // nothing changes.
  if (format == nullptr || position < 0) return;
  switch (id) {
    case kColour:
      format->colour = position;
      break;
    case kSymbol:
      format->symbol = position;
      break;
    case kLine:
      format->lineStyle = position;
      break;
    case kWeight:
      format->weight = position;
      break;
    default:
      return;
  }
  // The trace list is built on the same settings copy, so it is redrawn to follow the change.
  view.Repaint(kTraceList);
}

bool KTracesDlgPage::StorePage(KDlgControls& view) {
  settings_.autoSymbolInterval = view.IsChecked(kAutoInterval);
  settings_.frequencyArrows = view.IsChecked(kArrows);
  settings_.symbolInterval = SpinValue(view, kInterval, settings_.symbolInterval, 1, 100);
  settings_.symbolSize = SpinValue(view, kSymbolSize, settings_.symbolSize, 0, 10);
  return true;
}

}  // namespace quill
