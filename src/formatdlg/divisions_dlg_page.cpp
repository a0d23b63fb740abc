/*
 * Builds and runs the Divisions page for the three rectangular axes, each in its own pair of
 * columns, with ids taken from kAxes. Setup fills both the step edit and the decades list.
 * ActivatePage then shows whichever one fits each axis's current log setting. StorePage writes the
 * checks of all axes first, then either the decades position or a validated step for each axis. A
 * refused step stops StorePage with the matching error text from kTexts, after the checks and any
 * earlier axes have already been written.
 */
#include "formatdlg/divisions_dlg_page.h"

#include "formatdlg/number_text.h"

namespace quill {

namespace {
struct AxisTexts {
  const char* name;
  const char* number;
  const char* positive;
  const char* tooSmall;
};
// Indexed like kAxes, so the texts for axis i name that axis.
constexpr AxisTexts kTexts[3] = {
    {"X axis", "X step size must be a number", "X step size must be greater than zero",
     "X step size too small"},
    {"Left Y axis", "Y left step size must be a number",
     "Y left step size must be greater than zero", "Y left step size too small"},
    {"Right Y axis", "Y right step size must be a number",
     "Y right step size must be greater than zero", "Y right step size too small"},
};
// Position p stands for p + 1 decades per division, which matches the divisions - 1 used in Setup
// and the + 1 used in StorePage.
const std::vector<std::string> kDecades = {"x10", "x100", "x1000", "x10000", "x100000", "x1000000"};
}  // namespace

std::vector<KControlDef> KDivisionsDlgPage::Controls() const {
  using K = KControlKind;
  std::vector<KControlDef> c;
  for (int i = 0; i < 3; ++i) {
    const AxisIds& a = kAxes[i];
    // Each axis takes two columns, at 0, 2 and 4, so controls spanning two columns cover the
    // axis's pair.
    const int col = 2 * i;
    c.push_back(Ctl(0, K::Group, kTexts[i].name, 0, col, 2));
    c.push_back(Ctl(a.autoBox, K::Check, "Auto divs.", 1, col, 2));
    c.push_back(Ctl(a.label, K::Label, "# divisions", 2, col));
    c.push_back(Ctl(a.stepEdit, K::Edit, "", 2, col + 1));
    // The decades list and the step edit share a place: only one is shown.
    c.push_back(Ctl(a.decades, K::ListSpin, "", 2, col + 1).Items(kDecades));
    c.push_back(Ctl(a.showDivs, K::Check, "Show divs.", 3, col, 2));
    c.push_back(Ctl(a.showValues, K::Check, "Show values", 4, col, 2));
  }
  return c;
}

std::vector<KAutoRow> KDivisionsDlgPage::AutoRows() const {
  std::vector<KAutoRow> rows;
  for (const AxisIds& a : kAxes)
    rows.push_back({a.autoBox, {a.stepEdit, a.decades, a.label}});
  return rows;
}

void KDivisionsDlgPage::Setup(KDlgControls& view) {
  for (int i = 0; i < 3; ++i) {
    const AxisIds& a = kAxes[i];
    const AxisSettings& axis = RectAxis(i);
    view.SetText(a.stepEdit, NumberText(axis.step));
    view.SetItems(a.decades, kDecades);
    // A divisions value of 3 selects position 2 (x1000); any count outside 1 ... 6 selects x10.
    const int position = axis.divisions - 1;
    view.SetSelection(a.decades, position >= 0 && position <= 5 ? position : 0);
    view.SetChecked(a.autoBox, axis.autoDivisions);
    view.SetChecked(a.showDivs, axis.showDivisions);
    view.SetChecked(a.showValues, axis.showValues);
  }
}

void KDivisionsDlgPage::ActivatePage(KDlgControls& view) {
  // The Limits page may have switched an axis to log scale since the last visit.
  for (int i = 0; i < 3; ++i) {
    const AxisIds& a = kAxes[i];
    const bool log = RectAxis(i).logScale;
    view.Show(a.decades, log);
    view.Show(a.stepEdit, !log);
    view.SetText(a.label, log ? "Log Divs" : "Step");
  }
}

bool KDivisionsDlgPage::StorePage(KDlgControls& view) {
  for (int i = 0; i < 3; ++i) {
    AxisSettings& axis = RectAxis(i);
    axis.autoDivisions = view.IsChecked(kAxes[i].autoBox);
    axis.showDivisions = view.IsChecked(kAxes[i].showDivs);
    axis.showValues = view.IsChecked(kAxes[i].showValues);
  }
  // The checks of all three axes are stored before this loop, so they survive even when validation
  // below returns early.
  for (int i = 0; i < 3; ++i) {
    AxisSettings& axis = RectAxis(i);
    const AxisIds& a = kAxes[i];
    if (axis.logScale) {
      const int position = view.Selection(a.decades);
      axis.divisions = (position >= 0 && position <= 5 ? position : 0) + 1;
      continue;
    }
    // The text is parsed even with auto divisions on, so a non-number is refused in either case.
    const auto step = ReadNumberText(view.Text(a.stepEdit));
    if (!step) return RefuseEntry(kTexts[i].number), false;
    if (!axis.autoDivisions) {
      if (!(*step > 0.0)) return RefuseEntry(kTexts[i].positive), false;
      // With minimum 0, maximum 10 and step 0.1 the count is 100, which is above 50 and refused.
      // The negated <= also refuses a NaN quotient.
      if (!((axis.maximum - axis.minimum) / *step <= kMaxDivisions))
        return RefuseEntry(kTexts[i].tooSmall), false;
    }
    // With auto divisions on, any parsed number is stored, including zero or a negative value.
    axis.step = *step;
  }
  return true;
}

}  // namespace quill
