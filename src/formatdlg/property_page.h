#pragma once
// One page of the graph format dialog: a tab that edits part of the settings copy (and,
// for the Measurements page, of the measurement-entry copy).

#include <string>
#include <vector>

#include "formatdlg/dlg_controls.h"
#include "graph/grid_data.h"

namespace quill {

/// An Auto box and the controls of its row: while the box is checked the graph works the
/// row's values out itself, and the row is disabled.
struct KAutoRow {
  int autoBox;
  std::vector<int> controls;
};

class KPropertyPage {
 public:
  /// The axes of a rectangular graph, as RectAxis and the pages' axis columns count them.
  enum RectAxisIndex : int { kXAxis = 0, kLeftAxis = 1, kRightAxis = 2 };

  explicit KPropertyPage(KGridData& settings) : settings_(settings) {}
  virtual ~KPropertyPage() = default;
  KPropertyPage(const KPropertyPage&) = delete;
  KPropertyPage& operator=(const KPropertyPage&) = delete;

  /// The tab text, with its '&' mnemonic.
  virtual std::string Title() const = 0;
  /// The help page of this page of the dialog.
  virtual std::string HelpPage() const = 0;
  /// The page's controls, for the window to build.
  virtual std::vector<KControlDef> Controls() const = 0;

  /// The window exists: show the copy. The dialog then enables the Auto rows.
  virtual void Setup(KDlgControls& view) = 0;
  /// The page's Auto boxes and their rows; none on most pages.
  virtual std::vector<KAutoRow> AutoRows() const { return {}; }
  /// Every Auto row enabled while its box is unchecked.
  void EnableAutoRows(KDlgControls& view) const;
  /// Each time the page becomes the current one.
  virtual void ActivatePage(KDlgControls& /*view*/) {}
  virtual bool ValidatePage(KDlgControls& /*view*/) { return true; }
  /// Reads the controls into the copies; false (after a warning box) refuses.
  virtual bool StorePage(KDlgControls& view) = 0;

  /// A button or box was clicked, a radio chosen: an Auto box enables or disables its
  /// row, then the page reacts in OnClicked.
  void Clicked(KDlgControls& view, int id);
  /// A combo, list or list spin got another position.
  virtual void SelectionChanged(KDlgControls& /*view*/, int /*id*/) {}
  /// The text of an edit changed as the user typed.
  virtual void TextChanged(KDlgControls& /*view*/, int /*id*/) {}

 protected:
  /// The page's own reaction to a click.
  virtual void OnClicked(KDlgControls& /*view*/, int /*id*/) {}
  /// Axis i of a rectangular graph (a RectAxisIndex).
  AxisSettings& RectAxis(int i) {
    TRectGridSettings& rect = settings_.rect;
    return i == kXAxis ? rect.xAxis : (i == kLeftAxis ? rect.leftAxis : rect.rightAxis);
  }

  KGridData& settings_;
};

/// The warning box of every refusal of the dialog ("Parameter Entry Error").
void RefuseEntry(const std::string& message);

}  // namespace quill
