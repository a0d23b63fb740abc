/*
 * Validates the Interpolation Options texts into the dialog's copy of the settings and registers
 * the dialog's help page; a failed check shows a warning and leaves the copy unchanged.
 */
#include "datafile/interp_set_dlg.h"

#include "datafile/dialog_text.h"
#include "platform/help_contexts.h"
#include "platform/help_service.h"
#include "platform/ui_services.h"

namespace {

void Warn(const std::string& text) {
  quill::platform::UI().MessageBox(kParameterEntryError, text, KMsgIcon::Exclamation,
                                   KMsgButtons::Ok);
}

// The help page is registered at static initialisation, under both the help context and the
// command. Help touches the variable so that it is kept.
const bool kHelpRegistered = [] {
  KHelpContexts::Register(KInterpSetDlg::kHelpContext, "interpolation_options.html");
  KHelpContexts::Register(KInterpSetDlg::kCommand, "interpolation_options.html");
  return true;
}();

}  // namespace

void KInterpSetDlg::Setup(IInterpSetView& view) const {
  view.SetPointsText(std::to_string(settings_.points));
  view.SetWindowText(std::to_string(settings_.window));
}

bool KInterpSetDlg::Ok(const IInterpSetView& view) {
  // Checks run in this order: the window must parse, then the points must parse, then the points
  // must be in range, then the window. The first failure warns and returns.
  const auto window = DialogInteger(view.WindowText());
  if (!window) {
    Warn("Must enter a number for window size");
    return false;
  }
  const auto points = DialogInteger(view.PointsText());
  if (!points) {
    Warn("Must enter the number of interpolation points");
    return false;
  }
  if (*points < KInterpSettings::kMinPoints || *points > KInterpSettings::kMaxPoints) {
    Warn("Number of interpolated points must be between 2 and 1000");
    return false;
  }
  if (*window < KInterpSettings::kMinWindow || *window > KInterpSettings::kMaxWindow) {
    Warn("Window size must be between 4 and 40");
    return false;
  }
  // The copy changes only once both values have passed every check.
  settings_.points = *points;
  settings_.window = *window;
  return true;
}

void KInterpSetDlg::Help() {
  (void)kHelpRegistered;
  quill::platform::Help().ShowContext(kHelpContext);
}
