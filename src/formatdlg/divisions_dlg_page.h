#pragma once
// The Divisions page (rectangular graphs): the step of a linear axis or the decades per
// division of a log axis, and which divisions and values are shown.

#include "formatdlg/property_page.h"

namespace quill {

class KDivisionsDlgPage : public KPropertyPage {
 public:
  struct AxisIds {
    int autoBox;
    int label;
    int stepEdit;
    int decades;
    int showDivs;
    int showValues;
  };
  /// By RectAxisIndex.
  static constexpr AxisIds kAxes[3] = {{201, 198, 192, 195, 189, 186},
                                       {200, 197, 191, 194, 188, 185},
                                       {199, 196, 190, 193, 187, 184}};
  /// More divisions than this on a linear axis are refused.
  static constexpr double kMaxDivisions = 50.0;

  using KPropertyPage::KPropertyPage;
  std::string Title() const override { return "&Divisions"; }
  std::string HelpPage() const override { return "grid_format_divisions.html"; }
  std::vector<KControlDef> Controls() const override;
  void Setup(KDlgControls& view) override;
  void ActivatePage(KDlgControls& view) override;
  bool StorePage(KDlgControls& view) override;
  std::vector<KAutoRow> AutoRows() const override;
};

}  // namespace quill
