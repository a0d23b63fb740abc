#pragma once
// The window of the "Grid Format Options" dialog: a tab per page, each page's window
// built the first time it is shown, and OK, Apply, Help and Cancel.

#include <QDialog>
#include <functional>
#include <vector>

#include "formatdlg/grid_property_dlg.h"

class QTabWidget;
class KPropertyPageWidget;

class KGridPropertyDlgWidget : public QDialog {
  Q_OBJECT
 public:
  KGridPropertyDlgWidget(quill::KGridPropertyDlg& dialog, QWidget* parent = nullptr);

  QTabWidget* Tabs() const { return tabs_; }
  /// The window of page `index`, null until the page was first shown.
  KPropertyPageWidget* PageWindow(int index) const;
  /// The Apply button's action.
  void ApplyNow();

  void accept() override;

 private:
  void PageChosen(int index);

  quill::KGridPropertyDlg& dialog_;
  QTabWidget* tabs_;
  std::vector<KPropertyPageWidget*> windows_;
};

/// Runs the dialog modally on the copies; apply is the Apply button's callback. True when
/// it ended with OK.
bool RunGridPropertyDlg(quill::KGridData& settings,
                        std::vector<quill::TMeasurementTemplate>& templates,
                        const std::function<void()>& apply, QWidget* parent);

/// Makes the graph's Format Graph command run this dialog.
void InstallGridFormatRunner();
