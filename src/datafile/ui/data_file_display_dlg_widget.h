#pragma once
// A data file's Display Options dialog as a window.

#include <QDialog>

#include "datafile/data_file_display_dlg.h"

class QLineEdit;
class QRadioButton;

class KDataFileDisplayDlgWidget : public QDialog, public IDataFileDisplayView {
 public:
  KDataFileDisplayDlgWidget(KDataFileDisplayDlg& rules, QWidget* parent = nullptr);

  std::string ReferenceText() const override;
  void SetReferenceText(const std::string& text) override;
  KPortPairing PairingChoice() const override;
  void SetPairingChoice(KPortPairing pairing) override;

  QLineEdit* ReferenceEdit() const { return reference_; }
  QRadioButton* AdjacentButton() const { return adjacent_; }
  QRadioButton* HalvesButton() const { return halves_; }
  /// The OK button's action: validate, and close when the rules accept.
  void TryAccept();

 private:
  KDataFileDisplayDlg& rules_;
  QLineEdit* reference_;
  QRadioButton* adjacent_;
  QRadioButton* halves_;
};

/// Runs the dialog on its rules; true when OK closed it.
bool RunDataFileDisplayDlg(KDataFileDisplayDlg& rules, QWidget* parent);
