#pragma once
// The window of the "Tabular Graph Format" dialog.

#include <QDialog>

#include "graph/tab_format_dlg.h"

class QRadioButton;
class QLineEdit;

class KTabFormatDlgWidget : public QDialog, public quill::KTabFormatDlgView {
  Q_OBJECT
 public:
  KTabFormatDlgWidget(quill::KTabFormatDlg& dialog, QWidget* parent = nullptr);

  void SetDisplayFormat(int format) override;
  int GetDisplayFormat() const override;
  void SetPrecisionText(const std::string& text) override;
  std::string GetPrecisionText() const override;
  bool ChooseFont(quill::KFontDescription& font) override;

  void accept() override;

 private:
  quill::KTabFormatDlg& dialog_;
  QRadioButton* radios_[3];
  QLineEdit* precision_;
};

/// Runs the dialog on `options`; true (and the options changed) on OK.
bool RunTabFormatDlg(quill::KODTableOptions& options, QWidget* parent);
