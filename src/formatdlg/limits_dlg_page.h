#pragma once
// The Limits page (rectangular graphs): automatic or fixed limits and log scale of the
// X, left Y and right Y axes. Each axis keeps separate linear and logarithmic limits.

#include "formatdlg/property_page.h"

namespace quill {

class KLimitsDlgPage : public KPropertyPage {
 public:
  /// Control ids of one axis column.
  struct AxisIds {
    int autoBox;
    int minLabel;
    int minEdit;
    int maxLabel;
    int maxEdit;
    int logBox;
  };
  /// By RectAxisIndex.
  static constexpr AxisIds kAxes[3] = {{219, 218, 217, 216, 215, 214},
                                       {213, 212, 211, 207, 204, 202},
                                       {208, 209, 210, 205, 203, 206}};
  /// The smallest minimum of a log axis.
  static constexpr double kLogFloor = 1e-40;

  using KPropertyPage::KPropertyPage;
  std::string Title() const override { return "&Limits"; }
  std::string HelpPage() const override { return "grid_format_limits.html"; }
  std::vector<KControlDef> Controls() const override;
  void Setup(KDlgControls& view) override;
  bool StorePage(KDlgControls& view) override;
  std::vector<KAutoRow> AutoRows() const override;

 protected:
  void OnClicked(KDlgControls& view, int id) override;

 private:
  void ShowLimits(KDlgControls& view);
};

}  // namespace quill
