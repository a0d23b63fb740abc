/*
 * Backs the Display Options dialog. Setup copies the stored reference and pairing into the view.
 * Ok parses the reference text and stores both values only when parsing succeeds. Help opens the
 * registered help page.
 */
#include "datafile/data_file_display_dlg.h"

#include "datafile/dialog_text.h"
#include "platform/help_contexts.h"
#include "platform/help_service.h"
#include "platform/ui_services.h"

namespace {

// Runs once during static initialization and maps both the help context and the command id to the
// same page.
const bool kHelpRegistered = [] {
  KHelpContexts::Register(KDataFileDisplayDlg::kHelpContext, "data_file_display.html");
  KHelpContexts::Register(KDataFileDisplayDlg::kCommand, "data_file_display.html");
  return true;
}();

}  // namespace

void KDataFileDisplayDlg::Setup(IDataFileDisplayView& view) const {
  view.SetReferenceText(reference_.Text());
  view.SetPairingChoice(pairing_);
}

bool KDataFileDisplayDlg::Ok(const IDataFileDisplayView& view) {
  std::string error;
  const auto reference = KDisplayReference::Parse(view.ReferenceText(), &error);
  if (!reference) {
    quill::platform::UI().MessageBox(kParameterEntryError, error, KMsgIcon::Exclamation,
                                     KMsgButtons::Ok);
    return false;
  }
  reference_ = *reference;
  // Any choice other than kPairHalves falls back to adjacent pairing.
  pairing_ = view.PairingChoice() == kPairHalves ? kPairHalves : kPairAdjacent;
  return true;
}

void KDataFileDisplayDlg::Help() {
  (void)kHelpRegistered;
  quill::platform::Help().ShowContext(kHelpContext);
}
