/*
 * Shows and stores the magnitude and angle settings of a polar graph. Setup shows the maximum
 * magnitude and the two division counts as whole numbers. StorePage writes the check boxes first,
 * then the division counts, then the maximum, and refuses at the first bad entry. AutoRows pairs
 * the Auto limit and Auto divs. boxes with their edits and labels.
 */
#include "formatdlg/polar_dlg_page.h"

#include <cmath>

#include "formatdlg/number_text.h"

namespace quill {

namespace {
/// A division count as typed: whole, at most 50 (else nothing). The grid divides by it,
/// so a count below 1 is taken as 1.
std::optional<double> DivisionCount(const std::string& text) {
  // A text that does not read as a number counts as 1; fractions are cut off, so 7.9 gives 7, 0 or
  // -3 give 1, and 60 gives nothing.
  const double value = std::trunc(ReadNumberText(text).value_or(1.0));
  if (value > KPolarDlgPage::kMaxDivisions) return std::nullopt;
  return value < 1.0 ? 1.0 : value;
}
}  // namespace

std::vector<KControlDef> KPolarDlgPage::Controls() const {
  using K = KControlKind;
  return {
      Ctl(0, K::Group, "Magnitude", 0, 0, 2),
      Ctl(kAutoLimit, K::Check, "&Auto limit", 1, 0, 2),
      Ctl(kMaxLabel, K::Label, "&Maximum", 2, 0),
      Ctl(kMaxEdit, K::Edit, "", 2, 1),
      Ctl(kMagAutoDivs, K::Check, "A&uto divs.", 3, 0, 2),
      Ctl(kMagDivsLabel, K::Label, "# d&ivisions", 4, 0),
      Ctl(kMagDivs, K::Spin, "", 4, 1).Range(1, 50),
      Ctl(kMagShowDivs, K::Check, "&Show divs.", 5, 0, 2),
      Ctl(kMagShowValues, K::Check, "Sho&w values", 6, 0, 2),
      Ctl(0, K::Group, "Angle", 0, 2, 2),
      Ctl(kAngAutoDivs, K::Check, "Aut&o divs.", 3, 2, 2),
      Ctl(kAngDivsLabel, K::Label, "# divisio&ns", 4, 2),
      Ctl(kAngDivs, K::Spin, "", 4, 3).Range(1, 50),
      Ctl(kAngShowDivs, K::Check, "S&how divs.", 5, 2, 2),
      Ctl(kAngShowValues, K::Check, "Show &values", 6, 2, 2),
  };
}

std::vector<KAutoRow> KPolarDlgPage::AutoRows() const {
  return {{kAutoLimit, {kMaxEdit, kMaxLabel}},
          {kMagAutoDivs, {kMagDivs, kMagDivsLabel}},
          {kAngAutoDivs, {kAngDivs, kAngDivsLabel}}};
}

void KPolarDlgPage::Setup(KDlgControls& view) {
  const AxisSettings& mag = settings_.polar.magnitudeAxis;
  const AxisSettings& ang = settings_.polar.angleAxis;
  view.SetChecked(kAutoLimit, mag.autoLimits);
  view.SetText(kMaxEdit, NumberText(mag.maximum));
  view.SetChecked(kMagAutoDivs, mag.autoDivisions);
  // Steps are shown as whole division counts, so a stored 7.5 shows as 7.
  view.SetText(kMagDivs, NumberText(std::trunc(mag.step)));
  view.SetChecked(kMagShowDivs, mag.showDivisions);
  view.SetChecked(kMagShowValues, mag.showValues);
  view.SetChecked(kAngAutoDivs, ang.autoDivisions);
  view.SetText(kAngDivs, NumberText(std::trunc(ang.step)));
  view.SetChecked(kAngShowDivs, ang.showDivisions);
  view.SetChecked(kAngShowValues, ang.showValues);
}

bool KPolarDlgPage::StorePage(KDlgControls& view) {
  AxisSettings& mag = settings_.polar.magnitudeAxis;
  AxisSettings& ang = settings_.polar.angleAxis;
  mag.autoLimits = view.IsChecked(kAutoLimit);
  mag.autoDivisions = view.IsChecked(kMagAutoDivs);
  mag.showDivisions = view.IsChecked(kMagShowDivs);
  mag.showValues = view.IsChecked(kMagShowValues);
  ang.autoDivisions = view.IsChecked(kAngAutoDivs);
  ang.showDivisions = view.IsChecked(kAngShowDivs);
  ang.showValues = view.IsChecked(kAngShowValues);
  const auto magDivs = DivisionCount(view.Text(kMagDivs));
  // A refusal here leaves the check boxes already stored, and a refused angle count leaves the
  // magnitude count stored too.
  if (!magDivs) return RefuseEntry("Magnitude divisions must be 50 or less"), false;
  mag.step = *magDivs;
  const auto angDivs = DivisionCount(view.Text(kAngDivs));
  if (!angDivs) return RefuseEntry("Angle divisions must be 50 or less"), false;
  ang.step = *angDivs;
  const auto maximum = ReadNumberText(view.Text(kMaxEdit));
  if (!maximum) return RefuseEntry("Max magnitude must be a number"), false;
  // Zero and negative maxima are refused.
  if (!(*maximum > 0.0)) return RefuseEntry("Max magnitude must be greater than zero"), false;
  mag.maximum = *maximum;
  return true;
}

}  // namespace quill
