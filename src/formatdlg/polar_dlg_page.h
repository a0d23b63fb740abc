#pragma once
// The Grid page of a polar graph: the magnitude limit and the magnitude and angle
// divisions.

#include "formatdlg/property_page.h"

namespace quill {

class KPolarDlgPage : public KPropertyPage {
 public:
  enum : int {
    kAutoLimit = 220,
    kMaxLabel = 283,
    kMaxEdit = 182,
    kMagAutoDivs = 181,
    kMagDivsLabel = 178,
    kMagDivs = 177,
    kMagShowDivs = 180,
    kMagShowValues = 179,
    kAngAutoDivs = 172,
    kAngDivsLabel = 276,
    kAngDivs = 175,
    kAngShowDivs = 174,
    kAngShowValues = 173,
  };
  static constexpr int kMaxDivisions = 50;

  using KPropertyPage::KPropertyPage;
  std::string Title() const override { return "&Grid"; }
  std::string HelpPage() const override { return "grid_format_polar.html"; }
  std::vector<KControlDef> Controls() const override;
  void Setup(KDlgControls& view) override;
  bool StorePage(KDlgControls& view) override;
  std::vector<KAutoRow> AutoRows() const override;
};

}  // namespace quill
