/*
 * Moves the cursor readout settings to and from the page's controls. Controls lists two checks and
 * two groups of three radios. Setup checks one radio per group from the stored value and shows
 * each group only for the graph kinds it applies to. StorePage reads the controls back into
 * settings_. The two RadioValues tables pair each radio id with its stored value, so CheckOf and
 * ValueOf use the same pairing in both directions.
 */
#include "formatdlg/cursor_dlg_page.h"

#include <array>

#include "graph/graph_kind.h"

namespace quill {

namespace {
/// A radio and the stored value it stands for.
struct RadioValue {
  int id;
  std::int32_t value;
};
using RadioValues = std::array<RadioValue, 3>;

/// The first or second radio for its value; the third for any other value.
void CheckOf(KDlgControls& view, std::int32_t value, const RadioValues& radios) {
  // A stored value that matches neither of the first two entries checks the third radio. For
  // kFormats, any value other than kReadoutRealImag or kReadoutMagAngle shows as dB
  // magnitude/angle.
  const int id = value == radios[0].value
                     ? radios[0].id
                     : (value == radios[1].value ? radios[1].id : radios[2].id);
  view.SetChecked(id, true);
}
std::int32_t ValueOf(const KDlgControls& view, const RadioValues& radios) {
  // When neither of the first two radios is checked, including when no radio is, the third radio's
  // value is returned.
  return view.IsChecked(radios[0].id)
             ? radios[0].value
             : (view.IsChecked(radios[1].id) ? radios[1].value : radios[2].value);
}

// The order of entries matters, because CheckOf and ValueOf both treat the third entry as the
// fallback.
constexpr RadioValues kFormats = {{{KCursorDlgPage::kRealImag, kReadoutRealImag},
                                   {KCursorDlgPage::kMagAngle, kReadoutMagAngle},
                                   {KCursorDlgPage::kDbMagAngle, kReadoutDbAngle}}};
constexpr RadioValues kSystems = {{{KCursorDlgPage::kReflection, kReadoutReflection},
                                   {KCursorDlgPage::kImpedance, kReadoutImpedance},
                                   {KCursorDlgPage::kAdmittance, kReadoutAdmittance}}};
}  // namespace

std::vector<KControlDef> KCursorDlgPage::Controls() const {
  using K = KControlKind;
  // Radio groups 1 and 2 keep the format radios and the type radios apart, in columns 0 and 1
  // under their headings.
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
  CheckOf(view, settings_.readoutFormat, kFormats);
  CheckOf(view, settings_.readoutSystem, kSystems);
  // Each check reflects one bit of readoutFlags.
  view.SetChecked(kShowFrequency, (settings_.readoutFlags & kReadoutShowFrequency) != 0);
  view.SetChecked(kTransparent, (settings_.readoutFlags & kReadoutTransparent) != 0);
  // The format radios show for every kind except rectangular, and the type radios show only on
  // Smith charts, so a polar graph shows format but not type.
  const bool format = settings_.graphType != kGraphRect;
  const bool type = settings_.graphType == kGraphSmith;
  for (int id : {kFormatGroup, kRealImag, kMagAngle, kDbMagAngle})
    view.Show(id, format);
  for (int id : {kTypeGroup, kReflection, kImpedance, kAdmittance})
    view.Show(id, type);
}

bool KCursorDlgPage::StorePage(KDlgControls& view) {
  // The format is read even when its radios are hidden, because they still hold what Setup
  // checked; an unknown stored value therefore comes back as the third value.
  settings_.readoutFormat = ValueOf(view, kFormats);
  // A rectangular graph hides the type radios: it stores the admittance value, and its
  // automatic scaling puts its own readout system back when it is drawn.
  settings_.readoutSystem =
      settings_.graphType == kGraphRect ? kReadoutAdmittance : ValueOf(view, kSystems);
  // Only the two bits these checks edit are cleared, so every other readout flag bit passes
  // through unchanged.
  std::int32_t flags = settings_.readoutFlags & ~(kReadoutShowFrequency | kReadoutTransparent);
  if (view.IsChecked(kShowFrequency)) flags |= kReadoutShowFrequency;
  if (view.IsChecked(kTransparent)) flags |= kReadoutTransparent;
  settings_.readoutFlags = flags;
  // This page never refuses its entries.
  return true;
}

}  // namespace quill
