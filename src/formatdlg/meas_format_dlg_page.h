#pragma once
// The Measurements page: for each measurement entry of the graph, its axis and how the
// legend names it. Works on the copy of the entries; the caller copies the options into
// the graph.

#include "formatdlg/property_page.h"
#include "graph/measurement_template.h"

namespace quill {

class KMeasFormatDlgPage : public KPropertyPage {
 public:
  enum : int {
    kList = 136,
    kAxisGroup = 140,
    kLeft = 138,
    kRight = 139,
    kTemplatesGroup = 132,
    kAllInLegend = 131,
    kOneInLegend = 130,
    kDefaultDataName = 129,
    kDataName = 127,
    kDefaultMeasName = 128,
    kMeasName = 126,
  };
  /// Legend names take at most this many characters.
  static constexpr std::size_t kNameChars = 254;
  /// What the data-name edit shows for an "All Files" entry with one legend line per file.
  static constexpr const char* kFileNameText = "File Name";

  KMeasFormatDlgPage(KGridData& settings, std::vector<TMeasurementTemplate>& templates)
      : KPropertyPage(settings), templates_(templates) {}
  std::string Title() const override { return "&Measurements"; }
  std::string HelpPage() const override { return "grid_format_measurements.html"; }
  std::vector<KControlDef> Controls() const override;
  void Setup(KDlgControls& view) override;
  bool StorePage(KDlgControls& /*view*/) override { return true; }
  void OnClicked(KDlgControls& view, int id) override;
  void SelectionChanged(KDlgControls& view, int id) override;
  void TextChanged(KDlgControls& view, int id) override;

 private:
  TMeasurementTemplate* Selected(const KDlgControls& view);
  void ShowTemplate(KDlgControls& view);

  std::vector<TMeasurementTemplate>& templates_;
  bool ready_ = false;
};

}  // namespace quill
