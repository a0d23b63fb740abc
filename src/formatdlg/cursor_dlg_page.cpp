#include "formatdlg/cursor_dlg_page.h"

#include "graph/graph_kind.h"

namespace quill {

namespace {
constexpr std::int32_t kShowFrequencyBit = 1;
constexpr std::int32_t kTransparentBit = 2;

/// Value 1, 2 or anything else checks the first, second or third radio.
void CheckOf(KDlgControls& view, std::int32_t value, int first, int second, int third) {
  view.SetChecked(value == 1 ? first : (value == 2 ? second : third), true);
}
std::int32_t ValueOf(const KDlgControls& view, int first, int second) {
  return view.IsChecked(first) ? 1 : (view.IsChecked(second) ? 2 : 4);
}
}  // namespace

std::vector<KControlDef> KCursorDlgPage::Controls() const {
  using K = KControlKind;
  return {
      Ctl(kShowFrequency, K::Check, "Show frequency", 0, 0),
      Ctl(kTransparent, K::Check, "Transparent background", 0, 1),
      Ctl(kFormatGroup, K::Group, "Display Format", 1, 0),
      Ctl(kRealImag, K::Radio, "Real/imaginary", 2, 0).Radio(1),
      Ctl(kMagAngle, K::Radio, "Magnitude/angle", 3, 0).Radio(1),
      Ctl(kDbMagAngle, K::Radio, "DB magnitude/angle", 4, 0).Radio(1),
      Ctl(kTypeGroup, K::Group, "Display Type", 1, 1),
      Ctl(kReflection, K::Radio, "Reflection coefficient", 2, 1).Radio(2),
      Ctl(kImpedance, K::Radio, "Impedance", 3, 1).Radio(2),
      Ctl(kAdmittance, K::Radio, "Admittance", 4, 1).Radio(2),
  };
}

void KCursorDlgPage::Setup(KDlgControls& view) {
  CheckOf(view, settings_.readoutFormat, kRealImag, kMagAngle, kDbMagAngle);
  CheckOf(view, settings_.readoutSystem, kReflection, kImpedance, kAdmittance);
  view.SetChecked(kShowFrequency, (settings_.readoutFlags & kShowFrequencyBit) != 0);
  view.SetChecked(kTransparent, (settings_.readoutFlags & kTransparentBit) != 0);
  const bool format = settings_.graphType != kGraphRect;
  const bool type = settings_.graphType == kGraphSmith;
  for (int id : {kFormatGroup, kRealImag, kMagAngle, kDbMagAngle})
    view.Show(id, format);
  for (int id : {kTypeGroup, kReflection, kImpedance, kAdmittance})
    view.Show(id, type);
}

bool KCursorDlgPage::StorePage(KDlgControls& view) {
  settings_.readoutFormat = ValueOf(view, kRealImag, kMagAngle);
  // A rectangular graph hides the type radios: it stores 4, and its automatic scaling
  // puts its own readout system back when it is drawn.
  settings_.readoutSystem =
      settings_.graphType == kGraphRect ? 4 : ValueOf(view, kReflection, kImpedance);
  std::int32_t flags = settings_.readoutFlags & ~(kShowFrequencyBit | kTransparentBit);
  if (view.IsChecked(kShowFrequency)) flags |= kShowFrequencyBit;
  if (view.IsChecked(kTransparent)) flags |= kTransparentBit;
  settings_.readoutFlags = flags;
  return true;
}

}  // namespace quill
