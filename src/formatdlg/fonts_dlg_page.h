#pragma once
// The Fonts page: the title, axis label, axis number and legend fonts, each through the
// platform's font chooser, straight into the copy.

#include "formatdlg/property_page.h"

namespace quill {

class KFontsDlgPage : public KPropertyPage {
 public:
  enum : int { kTitleFont = 140, kLabelFont = 139, kNumberFont = 138, kLegendFont = 137 };

  using KPropertyPage::KPropertyPage;
  std::string Title() const override { return "Fo&nts"; }
  std::string HelpPage() const override { return "grid_format_fonts.html"; }
  std::vector<KControlDef> Controls() const override;
  void Setup(KDlgControls& /*view*/) override {}
  bool StorePage(KDlgControls& /*view*/) override { return true; }
  void OnClicked(KDlgControls& view, int id) override;
};

}  // namespace quill
