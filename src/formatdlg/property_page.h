#pragma once
// One page of the graph format dialog: a tab that edits part of the settings copy (and,
// for the Measurements page, of the measurement-entry copy).

#include <string>
#include <vector>

#include "formatdlg/dlg_controls.h"
#include "graph/grid_data.h"

namespace quill {

class KPropertyPage {
 public:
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

  /// The window exists: show the copy.
  virtual void Setup(KDlgControls& view) = 0;
  /// Each time the page becomes the current one.
  virtual void ActivatePage(KDlgControls& /*view*/) {}
  virtual bool ValidatePage(KDlgControls& /*view*/) { return true; }
  /// Reads the controls into the copies; false (after a warning box) refuses.
  virtual bool StorePage(KDlgControls& view) = 0;

  /// A button or box was clicked, a radio chosen.
  virtual void Clicked(KDlgControls& /*view*/, int /*id*/) {}
  /// A combo, list or list spin got another position.
  virtual void SelectionChanged(KDlgControls& /*view*/, int /*id*/) {}
  /// The text of an edit changed as the user typed.
  virtual void TextChanged(KDlgControls& /*view*/, int /*id*/) {}

 protected:
  /// Axis i of a rectangular graph: 0 X, 1 left Y, 2 right Y.
  AxisSettings& RectAxis(int i) {
    TRectGridSettings& rect = settings_.rect;
    return i == 0 ? rect.xAxis : (i == 1 ? rect.leftAxis : rect.rightAxis);
  }

  KGridData& settings_;
};

/// The warning box of every refusal of the dialog ("Parameter Entry Error").
void RefuseEntry(const std::string& message);

}  // namespace quill
