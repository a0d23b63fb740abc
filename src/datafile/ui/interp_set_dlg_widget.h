#pragma once
// The Interpolation Options dialog as a window.

#include <QDialog>

#include "datafile/interp_set_dlg.h"

class QLineEdit;

class KInterpSetDlgWidget : public QDialog, public IInterpSetView {
 public:
  KInterpSetDlgWidget(KInterpSetDlg& rules, QWidget* parent = nullptr);

  std::string PointsText() const override;
  std::string WindowText() const override;
  void SetPointsText(const std::string& text) override;
  void SetWindowText(const std::string& text) override;

  QLineEdit* PointsEdit() const { return points_; }
  QLineEdit* WindowEdit() const { return window_; }
  /// The OK button's action: validate, and close when the rules accept.
  void TryAccept();

 private:
  KInterpSetDlg& rules_;
  QLineEdit* points_;
  QLineEdit* window_;
};

/// Runs the dialog on a copy of settings; on OK the copy is written back and true returned.
bool RunInterpSetDlg(KInterpSettings& settings, QWidget* parent);
