/*
 * Implements the Units dialog's rules. The base owns its controls in the order they were added and
 * commits each one on Ok. KFAUnitsDlg adds the frequency control first and the angle control
 * second, which is why Control(0) and Control(1) are those two.
 */
#include "units/units_dlg.h"

#include "platform/help_contexts.h"
#include "platform/help_service.h"
#include "units/units.h"

namespace {
// Registers the dialog's help context and its menu command with the same help page during static
// initialization.
const bool kHelpRegistered = [] {
  KHelpContexts::Register(KFAUnitsDlg::kHelpContext, "units.html");
  KHelpContexts::Register(KFAUnitsDlg::kCommand, "units.html");
  return true;
}();
}  // namespace

void KUnitsDlgBase::Ok() {
  for (auto& control : controls_)
    control->Commit();
}

KUnitControl& KUnitsDlgBase::AddControl(int category, int controlId) {
  controls_.push_back(std::make_unique<KUnitControl>(category, controlId));
  return *controls_.back();
}

KFAUnitsDlg::KFAUnitsDlg() {
  AddControl(kUnitFrequency, kFrequencyControl);
  AddControl(kUnitAngle, kAngleControl);
}

void KFAUnitsDlg::Setup(IUnitControlView* frequency, IUnitControlView* angle) {
  Frequency().Setup(frequency);
  Angle().Setup(angle);
}

void KFAUnitsDlg::Help() {
  (void)kHelpRegistered;
  quill::platform::Help().ShowContext(kHelpContext);
}
