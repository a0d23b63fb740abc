#pragma once
// The Traces page: colour, symbol, line style and weight of each trace format, and the
// symbol interval and size shared by all traces.

#include "formatdlg/property_page.h"

namespace quill {

class KTracesDlgPage : public KPropertyPage {
 public:
  enum : int {
    kTraceList = 166,
    kColour = 171,
    kSymbol = 164,
    kLine = 165,
    kWeight = 163,
    kAutoInterval = 169,
    kIntervalLabel = 168,
    kInterval = 167,
    kSymbolSize = 149,
    kArrowsLabel = 102,
    kArrows = 100,
  };

  using KPropertyPage::KPropertyPage;
  std::string Title() const override { return "&Traces"; }
  std::string HelpPage() const override { return "grid_format_traces.html"; }
  std::vector<KControlDef> Controls() const override;
  void Setup(KDlgControls& view) override;
  bool StorePage(KDlgControls& view) override;
  std::vector<KAutoRow> AutoRows() const override;
  void SelectionChanged(KDlgControls& view, int id) override;

 private:
  /// The format of the selected row, null when none is selected.
  KTraceFormat* Selected(const KDlgControls& view);
  void ShowFormat(KDlgControls& view);
};

}  // namespace quill
