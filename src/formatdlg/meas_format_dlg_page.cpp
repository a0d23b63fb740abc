/*
 * Edits, for each measurement entry, its axis and how the legend names it, working on the shared
 * copy of the entries. The list selects an entry, and ShowTemplate redraws the radios, checks and
 * edits from it. The click and text handlers write each change straight into that entry and then
 * redraw. StorePage has nothing to do, since the entries already hold every edit, and ready_ keeps
 * the handlers away from the entries while Setup is still filling the controls.
 */
#include "formatdlg/meas_format_dlg_page.h"

#include "graph/graph_kind.h"

namespace quill {

namespace {
using T = TMeasurementTemplate;

// A name without a colon is shown whole; otherwise LabelPartOf gives the part to show.
std::string LabelOrWhole(const std::string& name) {
  return name.find(':') == std::string::npos ? name : LabelPartOf(name);
}
}  // namespace

std::vector<KControlDef> KMeasFormatDlgPage::Controls() const {
  using K = KControlKind;
  return {
      Ctl(0, K::Label, "Select measurement to edit", 0, 0, 2),
      Ctl(kList, K::List, "", 1, 0, 2),
      Ctl(kAxisGroup, K::Group, "Axis", 2, 0),
      Ctl(kLeft, K::Radio, "Left", 3, 0).Radio(1),
      Ctl(kRight, K::Radio, "Right", 4, 0).Radio(1),
      Ctl(kTemplatesGroup, K::Group, "Meas. Templates", 2, 1),
      Ctl(kAllInLegend, K::Radio, "All in legend", 3, 1).Radio(2),
      Ctl(kOneInLegend, K::Radio, "One in legend", 4, 1).Radio(2),
      Ctl(0, K::Group, "Legend Data Name", 5, 0),
      Ctl(kDefaultDataName, K::Check, "Use default", 6, 0),
      Ctl(kDataName, K::Edit, "", 7, 0).MaxChars(static_cast<int>(kNameChars)),
      Ctl(0, K::Group, "Legend Meas. Name", 5, 1),
      Ctl(kDefaultMeasName, K::Check, "Use default", 6, 1),
      Ctl(kMeasName, K::Edit, "", 7, 1).MaxChars(static_cast<int>(kNameChars)),
  };
}

TMeasurementTemplate* KMeasFormatDlgPage::Selected(const KDlgControls& view) {
  const int row = view.Selection(kList);
  // Null when nothing is selected or the row lies past the last entry.
  if (row < 0 || static_cast<std::size_t>(row) >= templates_.size()) return nullptr;
  return &templates_[static_cast<std::size_t>(row)];
}

void KMeasFormatDlgPage::ShowTemplate(KDlgControls& view) {
  const TMeasurementTemplate* t = Selected(view);
  if (t == nullptr) return;
  const bool allInLegend = (t->flags & T::kAllInLegend) != 0;
  // An "All Files" entry with everything in the legend has one legend line per file, so its data
  // name cannot be edited.
  const bool perFile = t->allFiles && allInLegend;
  if (t->allFiles) {
    view.SetChecked(kAllInLegend, allInLegend);
    view.SetChecked(kOneInLegend, !allInLegend);
  } else {
    view.SetChecked(kAllInLegend, true);
    view.SetChecked(kOneInLegend, false);
  }
  for (int id : {kTemplatesGroup, kAllInLegend, kOneInLegend})
    view.Enable(id, t->allFiles);
  view.Enable(kDataName, !perFile);
  view.Enable(kDefaultDataName, !perFile);
  if ((t->flags & T::kDefaultDataName) != 0) {
    view.SetChecked(kDefaultDataName, true);
    view.Enable(kDataName, false);
    // With the default data name, the edit shows kFileNameText for per-file entries and otherwise
    // SourcePartOf the name.
    view.SetText(kDataName, perFile ? kFileNameText : SourcePartOf(t->name));
  } else {
    view.SetChecked(kDefaultDataName, false);
    view.Enable(kDataName, true);
    view.SetText(kDataName, t->legendDataName);
  }
  if ((t->flags & T::kDefaultMeasName) != 0) {
    view.SetChecked(kDefaultMeasName, true);
    view.Enable(kMeasName, false);
    view.SetText(kMeasName, LabelOrWhole(t->name));
  } else {
    view.SetChecked(kDefaultMeasName, false);
    view.Enable(kMeasName, true);
    view.SetText(kMeasName, t->legendMeasName);
  }
  view.SetChecked(t->leftAxis ? kLeft : kRight, true);
  view.SetChecked(t->leftAxis ? kRight : kLeft, false);
}

void KMeasFormatDlgPage::Setup(KDlgControls& view) {
  std::vector<std::string> names;
  for (const TMeasurementTemplate& t : templates_)
    names.push_back(t.name);
  view.SetItems(kList, names);
  // An empty list selects nothing, and ShowTemplate then leaves the controls as they are.
  if (!names.empty()) view.SetSelection(kList, 0);
  if (settings_.graphType != kGraphRect) {
    // Only rectangular graphs let an entry choose its axis.
    for (int id : {kAxisGroup, kLeft, kRight})
      view.Enable(id, false);
  }
  ShowTemplate(view);
  // Set last, so change notifications raised while the controls are being filled are ignored.
  ready_ = true;
}

void KMeasFormatDlgPage::SelectionChanged(KDlgControls& view, int id) {
  if (id == kList && ready_) ShowTemplate(view);
}

void KMeasFormatDlgPage::TextChanged(KDlgControls& view, int id) {
  TMeasurementTemplate* t = Selected(view);
  if (!ready_ || t == nullptr) return;
  // Only an entry's own name is stored, cut to kNameChars; the default texts that ShowTemplate
  // writes never replace it.
  if (id == kDataName && (t->flags & T::kDefaultDataName) == 0)
    t->legendDataName = view.Text(kDataName).substr(0, kNameChars);
  else if (id == kMeasName && (t->flags & T::kDefaultMeasName) == 0)
    t->legendMeasName = view.Text(kMeasName).substr(0, kNameChars);
}

void KMeasFormatDlgPage::OnClicked(KDlgControls& view, int id) {
  TMeasurementTemplate* t = Selected(view);
  if (!ready_ || t == nullptr) return;
  switch (id) {
    case kDefaultDataName:
    case kDefaultMeasName:
      // Both default flags are rebuilt from both boxes, whichever box was clicked.
      t->flags &= ~(T::kDefaultDataName | T::kDefaultMeasName);
      if (view.IsChecked(kDefaultDataName)) t->flags |= T::kDefaultDataName;
      if (view.IsChecked(kDefaultMeasName)) t->flags |= T::kDefaultMeasName;
      break;
    case kLeft:
    case kRight:
      t->leftAxis = view.IsChecked(kLeft);
      break;
    case kAllInLegend:
    case kOneInLegend:
      if (view.IsChecked(kAllInLegend)) {
        t->flags |= T::kAllInLegend;
        // Choosing All in legend on an "All Files" entry also turns on the default data name, so
        // the edit then shows kFileNameText.
        if (t->allFiles) t->flags |= T::kDefaultDataName;
      } else {
        t->flags &= ~T::kAllInLegend;
      }
      break;
    default:
      // Other controls return without redrawing.
      return;
  }
  ShowTemplate(view);
}

}  // namespace quill
