#pragma once
// The Grid page of a Smith chart: chart size, contour density, which grids, values.

#include "formatdlg/property_page.h"

namespace quill {

class KSmithDlgPage : public KPropertyPage {
 public:
  enum : int {
    kAutoSize = 220,
    kSizeLabel = 283,
    kSize = 182,
    kAutoContour = 181,
    kDensityLabel = 178,
    kDensity = 177,
    kImpedanceGrid = 158,
    kAdmittanceGrid = 159,
    kValues = 179,
  };

  using KPropertyPage::KPropertyPage;
  std::string Title() const override { return "&Grid"; }
  std::string HelpPage() const override { return "grid_format_smith.html"; }
  std::vector<KControlDef> Controls() const override;
  void Setup(KDlgControls& view) override;
  bool StorePage(KDlgControls& view) override;
  std::vector<KAutoRow> AutoRows() const override;
};

}  // namespace quill
