/*
 * Sets up and stores the Labels page from the settings copy. Setup fills the title edits and the
 * legend radios, and hides the axis-title rows unless the graph is rectangular. The Default title
 * box swaps the title edit between the user's title and the title held at construction. StorePage
 * writes back trimmed texts and the chosen legend mode and never refuses.
 */
#include "formatdlg/labels_dlg_page.h"

#include "graph/graph_kind.h"

namespace quill {

namespace {
// Drops leading and trailing blanks and tabs, so "  Gain " becomes "Gain" and a text made only of
// blanks becomes empty.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
}  // namespace

std::vector<KControlDef> KLabelsDlgPage::Controls() const {
  using K = KControlKind;
  return {
      Ctl(0, K::Label, "&Title", 0, 0),
      Ctl(kTitle, K::Edit, "", 0, 1, 2).MaxChars(kTitleChars),
      Ctl(kDefaultTitle, K::Check, "Default title", 1, 1),
      Ctl(kXLabel, K::Label, "&X-axis", 2, 0),
      Ctl(kXTitle, K::Edit, "", 2, 1, 2).MaxChars(kTitleChars),
      Ctl(kLeftLabel, K::Label, "&Y-axis left", 3, 0),
      Ctl(kLeftTitle, K::Edit, "", 3, 1, 2).MaxChars(kTitleChars),
      Ctl(kRightLabel, K::Label, "Y-axis &right", 4, 0),
      Ctl(kRightTitle, K::Edit, "", 4, 1, 2).MaxChars(kTitleChars),
      Ctl(kShowUnits, K::Check, "Show units", 5, 1),
      Ctl(0, K::Group, "Legend", 6, 0, 3),
      Ctl(kDataName, K::Radio, "Data name", 7, 0).Radio(1),
      Ctl(kMeasName, K::Radio, "Measurement name", 7, 1).Radio(1),
      Ctl(kBoth, K::Radio, "Both", 7, 2).Radio(1),
  };
}

void KLabelsDlgPage::Setup(KDlgControls& view) {
  const bool rectangular = settings_.graphType == kGraphRect;
  // Axis titles apply only to rectangular graphs; their controls are hidden, not removed, so
  // StorePage still reads the texts Setup put there.
  for (int id : {kXLabel, kXTitle, kLeftLabel, kLeftTitle, kRightLabel, kRightTitle})
    view.Show(id, rectangular);
  view.SetText(kTitle, settings_.title);
  view.SetText(kXTitle, settings_.rect.xTitle);
  view.SetText(kLeftTitle, settings_.rect.leftTitle);
  view.SetText(kRightTitle, settings_.rect.rightTitle);
  const int mode = settings_.legendMode;
  view.SetChecked(
      mode == kLegendDataName ? kDataName : (mode == kLegendMeasurementName ? kMeasName : kBoth),
      true);
  view.SetChecked(kShowUnits, settings_.showUnits);
  view.SetChecked(kDefaultTitle, settings_.defaultTitle);
  view.Enable(kTitle, !settings_.defaultTitle);
}

void KLabelsDlgPage::OnClicked(KDlgControls& view, int id) {
  if (id != kDefaultTitle) return;
  if (view.IsChecked(kDefaultTitle)) {
    // The user's own title is kept in the copy for when the box is cleared again.
    settings_.title = view.Text(kTitle);
    // While the box is checked, the edit shows the title kept at construction and is disabled.
    view.SetText(kTitle, keptTitle_);
    view.Enable(kTitle, false);
  } else {
    view.SetText(kTitle, settings_.title);
    view.Enable(kTitle, true);
  }
}

bool KLabelsDlgPage::StorePage(KDlgControls& view) {
  settings_.rect.xTitle = Trimmed(view.Text(kXTitle));
  settings_.rect.leftTitle = Trimmed(view.Text(kLeftTitle));
  settings_.rect.rightTitle = Trimmed(view.Text(kRightTitle));
  settings_.title = Trimmed(view.Text(kTitle));
  settings_.defaultTitle = view.IsChecked(kDefaultTitle);
  settings_.showUnits = view.IsChecked(kShowUnits);
  // Data name wins, then measurement name; with neither radio checked the mode becomes Both.
  settings_.legendMode = view.IsChecked(kDataName)
                             ? kLegendDataName
                             : (view.IsChecked(kMeasName) ? kLegendMeasurementName : kLegendBoth);
  return true;
}

}  // namespace quill
