#pragma once
// The Labels page: the graph title, the axis titles, units and the legend texts.

#include "formatdlg/property_page.h"

namespace quill {

class KLabelsDlgPage : public KPropertyPage {
 public:
  enum : int {
    kTitle = 144,
    kXLabel = 109,
    kXTitle = 143,
    kLeftLabel = 108,
    kLeftTitle = 141,
    kRightLabel = 107,
    kRightTitle = 142,
    kDefaultTitle = 113,
    kShowUnits = 103,
    kDataName = 106,
    kMeasName = 105,
    kBoth = 104,
  };
  static constexpr int kTitleChars = 48;

  /// Keeps the title as it is now.
  explicit KLabelsDlgPage(KGridData& settings)
      : KPropertyPage(settings), keptTitle_(settings.title) {}
  std::string Title() const override { return "La&bels"; }
  std::string HelpPage() const override { return "grid_format_labels.html"; }
  std::vector<KControlDef> Controls() const override;
  void Setup(KDlgControls& view) override;
  bool StorePage(KDlgControls& view) override;
  void OnClicked(KDlgControls& view, int id) override;

 private:
  std::string keptTitle_;
};

}  // namespace quill
