/*
 * Lets the user pick each of four fonts together with its colour. There is nothing to set up or
 * store: OnClicked writes a confirmed choice straight into settings_.
 */
#include "formatdlg/fonts_dlg_page.h"

#include <cstdlib>

namespace quill {

std::vector<KControlDef> KFontsDlgPage::Controls() const {
  using K = KControlKind;
  return {
      Ctl(kTitleFont, K::Button, "Title...", 0, 0),
      Ctl(kLabelFont, K::Button, "Labels...", 1, 0),
      Ctl(kNumberFont, K::Button, "Axis Numbers...", 2, 0),
      Ctl(kLegendFont, K::Button, "Legend...", 3, 0),
  };
}

void KFontsDlgPage::OnClicked(KDlgControls& view, int id) {
  KFontDescription* font = nullptr;
  KColourValue* colour = nullptr;
  switch (id) {
    case kTitleFont:
      font = &settings_.titleFont;
      colour = &settings_.titleFontColour;
      break;
    case kLabelFont:
      font = &settings_.labelFont;
      colour = &settings_.labelFontColour;
      break;
    case kNumberFont:
      font = &settings_.numberFont;
      colour = &settings_.numberFontColour;
      break;
    case kLegendFont:
      font = &settings_.legendFont;
      colour = &settings_.legendFontColour;
      break;
    default:
      return;
  }
  // The chooser edits copies, so a cancelled choice leaves the settings as they were.
  KFontDescription chosen = *font;
  KColourValue chosenColour = *colour;
  if (!view.ChooseFont(chosen, chosenColour, settings_.fontSizeMinimum, settings_.fontSizeMaximum))
    return;
  // The height is stored as a positive number whatever sign the chooser returns.
  chosen.height = std::abs(chosen.height);
  *font = chosen;
  *colour = chosenColour;
  // Only the legend font sets legendChanged; the other three fonts leave it as it is.
  if (id == kLegendFont) settings_.legendChanged = true;
}

}  // namespace quill
