/*
 * Carries a copy of the table options between the dialog's view and back: Setup shows it,
 * ChooseFont edits its font, and Apply reads the view into it, clamping out-of-range values.
 */
#include "graph/tab_format_dlg.h"

#include <algorithm>
#include <cstdlib>

#include "platform/help_contexts.h"
#include "platform/services.h"

namespace quill {

namespace {
const bool kHelpRegistered = [] {
  KHelpContexts::Register(KTabFormatDlg::kHelpContext, "tabular_graph_format.html");
  return true;
}();
}  // namespace

void KTabFormatDlg::Setup(KTabFormatDlgView& view) const {
  view.SetDisplayFormat(std::clamp(options_.displayFormat, 0, 2));
  view.SetPrecisionText(std::to_string(options_.precision));
}

void KTabFormatDlg::ChooseFont(KTabFormatDlgView& view) {
  KFontDescription font = options_.font;
  if (view.ChooseFont(font)) options_.font = font;
}

void KTabFormatDlg::Apply(const KTabFormatDlgView& view) {
  options_.displayFormat = std::clamp(view.GetDisplayFormat(), 0, 2);
  // atol reads only the leading digits, so "12abc" gives 12 and text without a number gives 0; the
  // clamp then keeps the result within 0 to 30.
  const std::string text = view.GetPrecisionText().substr(0, kPrecisionChars);
  const long precision = std::atol(text.c_str());
  options_.precision = static_cast<std::int32_t>(std::clamp(precision, 0L, 30L));
}

void KTabFormatDlg::Help() {
  (void)kHelpRegistered;
  quill::platform::Help().ShowContext(kHelpContext);
}

}  // namespace quill
