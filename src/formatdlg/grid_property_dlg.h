#pragma once
// KGridPropertyDlg: the rules of the "Grid Format Options" dialog. It holds the pages for
// the graph's kind, all working on the settings copy and the measurement-entry copy it is
// given; OK and Apply store every page shown so far, in tab order, stopping at the first
// refusal. The window (a tab per page) calls in here and builds each page's controls.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formatdlg/property_page.h"
#include "graph/grid_data.h"
#include "graph/measurement_template.h"

namespace quill {

class KGridPropertyDlg {
 public:
  static constexpr int kResource = 1317;
  static constexpr int kApplyButton = 137;
  static constexpr int kSmithHelpContext = 29;
  static constexpr int kPolarHelpContext = 87;
  static constexpr int kGridHelpContext = 88;

  /// The copies stay the caller's; apply (may be empty) is run by a successful Apply.
  KGridPropertyDlg(KGridData& settings, std::vector<TMeasurementTemplate>& templates,
                   std::function<void()> apply);
  ~KGridPropertyDlg();

  std::string Caption() const;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  KPropertyPage& Page(int index) { return *pages_.at(static_cast<std::size_t>(index)); }
  const KGridData& Settings() const { return settings_; }
  /// The page to show first: the one last used for this graph.
  int InitialPage() const;

  /// Page `index` became the current one in `view`, its window: the first time its
  /// controls are set up; each time it is activated and remembered as the last page.
  void ShowPage(int index, KDlgControls& view);
  /// Whether the page's window exists (only those take part in OK and Apply).
  bool PageCreated(int index) const;

  /// OK: true when every shown page stored its controls (the dialog may close).
  bool Ok();
  /// Apply: as OK, then the apply callback; the dialog stays open either way.
  bool Apply();
  /// The help context of the graph's kind.
  int HelpContext() const;
  /// Help for the current page.
  void Help(int currentPage) const;

 private:
  bool StorePages();

  KGridData& settings_;
  std::function<void()> apply_;
  std::vector<std::unique_ptr<KPropertyPage>> pages_;
  std::vector<KDlgControls*> windows_;
};

}  // namespace quill
