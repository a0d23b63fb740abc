/*
 * Maps a Smith chart's settings to the page's boxes and two three-item list spins and back. The
 * spins' positions 0 to 2 are kept as whole numbers in the chart axis's maximum and step fields.
 * Setup reads them through Position and StorePage writes them back through Chosen, so a stored or
 * chosen value out of range shows and stores as 0.
 */
#include "formatdlg/smith_dlg_page.h"

#include <cmath>

namespace quill {

namespace {
/// The whole part of a stored position, 0 when it is not 0 ... 2.
int Position(double value) {
  // Truncation goes toward zero: 1.9 gives 1 and -0.5 gives 0, while 3.2 fails the range test and
  // also gives 0.
  const double whole = std::trunc(value);
  return whole >= 0.0 && whole <= 2.0 ? static_cast<int>(whole) : 0;
}
// A spin with no valid position, -1 included, stores as 0 (Compressed or Coarse).
int Chosen(const KDlgControls& view, int id) {
  const int position = view.Selection(id);
  return position >= 0 && position <= 2 ? position : 0;
}
}  // namespace

std::vector<KControlDef> KSmithDlgPage::Controls() const {
  using K = KControlKind;
  return {
      Ctl(kAutoSize, K::Check, "&Auto Size", 0, 0, 2),
      Ctl(kSizeLabel, K::Label, "Si&ze", 1, 0),
      Ctl(kSize, K::ListSpin, "", 1, 1).Items({"Compressed", "Normal", "Expanded"}),
      Ctl(kAutoContour, K::Check, "Auto &contour", 2, 0, 2),
      Ctl(kDensityLabel, K::Label, "C&ontour density", 3, 0),
      Ctl(kDensity, K::ListSpin, "", 3, 1).Items({"Coarse", "Normal", "Fine"}),
      Ctl(kImpedanceGrid, K::Check, "&Impedance grid", 4, 0, 2),
      Ctl(kAdmittanceGrid, K::Check, "Ad&mittance grid", 5, 0, 2),
      Ctl(kValues, K::Check, "&Values", 6, 0, 2),
  };
}

// Auto Size disables the size spin and its label, and Auto contour disables the density spin and
// its label.
std::vector<KAutoRow> KSmithDlgPage::AutoRows() const {
  return {{kAutoSize, {kSize, kSizeLabel}}, {kAutoContour, {kDensity, kDensityLabel}}};
}

void KSmithDlgPage::Setup(KDlgControls& view) {
  const SmithGridSettings& smith = settings_.smith;
  view.SetChecked(kAutoSize, smith.chartAxis.autoLimits);
  view.SetSelection(kSize, Position(smith.chartAxis.maximum));
  view.SetChecked(kAutoContour, smith.chartAxis.autoDivisions);
  view.SetSelection(kDensity, Position(smith.chartAxis.step));
  view.SetChecked(kImpedanceGrid, smith.impedanceGrid);
  view.SetChecked(kAdmittanceGrid, smith.admittanceGrid);
  view.SetChecked(kValues, smith.chartAxis.showValues);
}

bool KSmithDlgPage::StorePage(KDlgControls& view) {
  SmithGridSettings& smith = settings_.smith;
  smith.chartAxis.autoLimits = view.IsChecked(kAutoSize);
  smith.chartAxis.autoDivisions = view.IsChecked(kAutoContour);
  smith.impedanceGrid = view.IsChecked(kImpedanceGrid);
  smith.admittanceGrid = view.IsChecked(kAdmittanceGrid);
  smith.chartAxis.showValues = view.IsChecked(kValues);
  smith.chartAxis.maximum = Chosen(view, kSize);
  smith.chartAxis.step = Chosen(view, kDensity);
  return true;
}

}  // namespace quill
