/*
 * Edits the grid's colours, line styles, weights and display options for whichever graph kind
 * settings_ holds. KindFields picks that kind's own fields as pointers, so Setup and StorePage
 * work through one Fields value for polar, Smith and rectangular graphs. The left-style row and
 * tick marks apply only to rectangular graphs. Every selection passes through InRange in both
 * directions, so an out-of-range stored value shows as the first entry and is stored back as 0.
 */
#include "formatdlg/format_dlg_page.h"

#include "graph/graph_kind.h"

namespace quill {

namespace {
// Any out-of-range value, including -1 for no selection, gives 0: InRange(7, 4) is 0 and
// InRange(2, 4) is 2.
int InRange(std::int32_t value, int count) {
  return value >= 0 && value < count ? value : 0;
}
int Chosen(const KDlgControls& view, int id, int count) {
  return InRange(view.Selection(id), count);
}
// Four line styles, matching the LineCombo positions 0 ... 3.
constexpr int kLineStyles = 4;
constexpr int kWeights = 5;
}  // namespace

std::vector<KControlDef> KFormatDlgPage::Controls() const {
  using K = KControlKind;
  return {
      Ctl(0, K::Group, "Colors", 0, 0, 4),
      Ctl(kBorderColourLabel, K::Label, "&Border", 1, 0),
      Ctl(kBorderColour, K::ColourCombo, "", 1, 1),
      Ctl(kBorderWeight, K::WeightCombo, "", 1, 2),
      Ctl(kDivColourLabel, K::Label, "Di&vs.", 2, 0),
      Ctl(kDivColour, K::ColourCombo, "", 2, 1),
      Ctl(kDivWeight, K::WeightCombo, "", 2, 2),
      Ctl(0, K::Group, "Division lines", 3, 0, 4),
      Ctl(kXStyleLabel, K::Label, "&X-axis divs.", 4, 0),
      Ctl(kXStyle, K::LineCombo, "", 4, 1),
      Ctl(kRightStyleLabel, K::Label, "&R. Y-axis divs.", 5, 0),
      Ctl(kRightStyle, K::LineCombo, "", 5, 1),
      Ctl(kLeftStyleLabel, K::Label, "L. &Y-axis divs.", 6, 0),
      Ctl(kLeftStyle, K::LineCombo, "", 6, 1),
      Ctl(kTickMarks, K::Check, "Tick-&marks", 7, 0, 2),
      Ctl(kBorder, K::Check, "Bo&rder", 4, 2, 2),
      Ctl(kLegend, K::Check, "L&egend", 5, 2, 2),
      Ctl(kLegendBorder, K::Check, "Lege&nd border", 6, 2, 2),
      Ctl(kShadows, K::Check, "Shadows on borders ", 7, 2, 2),
  };
}

// The returned pointers point into settings_. Any kind other than polar or Smith is treated as
// rectangular.
KFormatDlgPage::Fields KFormatDlgPage::KindFields() {
  switch (settings_.graphType) {
    case kGraphPolar: {
      PolarGridSettings& p = settings_.polar;
      // Polar and Smith leave leftStyle null; Setup and StorePage test that pointer to tell
      // whether the graph is rectangular.
      return {&p.borderColour, &p.divisionColour, &p.divisionStyle1, &p.divisionStyle2, nullptr};
    }
    case kGraphSmith: {
      SmithGridSettings& s = settings_.smith;
      return {&s.borderColour, &s.divisionColour, &s.divisionStyle1, &s.divisionStyle2, nullptr};
    }
    default: {
      TRectGridSettings& r = settings_.rect;
      return {&r.borderColour, &r.divisionColour, &r.xDivisionStyle, &r.rightDivisionStyle,
              &r.leftDivisionStyle};
    }
  }
}

void KFormatDlgPage::Setup(KDlgControls& view) {
  const Fields f = KindFields();
  // Smith charts relabel the colour rows and the first two style rows as impedance and admittance,
  // and polar charts relabel only the style rows. Rectangular graphs keep the texts from Controls.
  if (settings_.graphType == kGraphSmith) {
    view.SetText(kBorderColourLabel, "Imped.");
    view.SetText(kDivColourLabel, "Admit.");
    view.SetText(kXStyleLabel, "Impedance");
    view.SetText(kRightStyleLabel, "Admittance");
  } else if (settings_.graphType == kGraphPolar) {
    view.SetText(kXStyleLabel, "Mag. div.");
    view.SetText(kRightStyleLabel, "Ang. div.");
  }
  const bool rectangular = f.leftStyle != nullptr;
  for (int id : {kLeftStyle, kLeftStyleLabel, kTickMarks})
    view.Show(id, rectangular);
  view.SetSelection(kBorderColour, InRange(*f.borderColour, kColourTableSize));
  view.SetSelection(kDivColour, InRange(*f.divisionColour, kColourTableSize));
  view.SetSelection(kXStyle, InRange(*f.xStyle, kLineStyles));
  view.SetSelection(kRightStyle, InRange(*f.rightStyle, kLineStyles));
  // The left style and tick marks are filled only when their controls are shown.
  if (rectangular) {
    view.SetSelection(kLeftStyle, InRange(*f.leftStyle, kLineStyles));
    view.SetChecked(kTickMarks, settings_.rect.tickMarks);
  }
  view.SetChecked(kBorder, settings_.border);
  // The check means the legend is shown, while the setting means it is hidden, hence the negation
  // here and in StorePage.
  view.SetChecked(kLegend, !settings_.legendHidden);
  view.SetChecked(kLegendBorder, settings_.legendBorder);
  view.SetChecked(kShadows, settings_.shadows);
  view.SetSelection(kBorderWeight, InRange(settings_.borderWeight, kWeights));
  view.SetSelection(kDivWeight, InRange(settings_.divisionWeight, kWeights));
}

bool KFormatDlgPage::StorePage(KDlgControls& view) {
  const Fields f = KindFields();
  *f.borderColour = Chosen(view, kBorderColour, kColourTableSize);
  *f.divisionColour = Chosen(view, kDivColour, kColourTableSize);
  *f.xStyle = Chosen(view, kXStyle, kLineStyles);
  *f.rightStyle = Chosen(view, kRightStyle, kLineStyles);
  if (f.leftStyle != nullptr) {
    *f.leftStyle = Chosen(view, kLeftStyle, kLineStyles);
    // Tick marks are stored only for rectangular graphs; otherwise settings_.rect.tickMarks keeps
    // its value.
    settings_.rect.tickMarks = view.IsChecked(kTickMarks);
  }
  settings_.border = view.IsChecked(kBorder);
  settings_.legendHidden = !view.IsChecked(kLegend);
  settings_.legendBorder = view.IsChecked(kLegendBorder);
  settings_.shadows = view.IsChecked(kShadows);
  // Weights are shared by every graph kind, so they are stored outside the kind's Fields.
  settings_.borderWeight = Chosen(view, kBorderWeight, kWeights);
  settings_.divisionWeight = Chosen(view, kDivWeight, kWeights);
  // This page never refuses, since every selection has already been forced into range.
  return true;
}

}  // namespace quill
