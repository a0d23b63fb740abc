#pragma once
// A data file's Save Data As dialog as a window.

#include <QDialog>
#include <array>

#include "datafile/data_file_save_dlg.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class KDataFileSaveDlgWidget : public QDialog, public IDataFileSaveView {
 public:
  KDataFileSaveDlgWidget(KDataFileSaveDlg& rules, QWidget* parent = nullptr);

  int ChoiceIndex(Choice choice) const override;
  void SetChoiceIndex(Choice choice, int index) override;
  std::string ReferenceText() const override;
  void SetReferenceText(const std::string& text) override;
  bool MixedMode() const override;
  void SetMixedMode(bool checked, bool enabled) override;
  bool AddToProject() const override;
  void SetAddToProject(bool checked) override;

  QComboBox* ChoiceBox(Choice choice) const { return boxes_[static_cast<std::size_t>(choice)]; }
  QLineEdit* ReferenceEdit() const { return reference_; }
  QCheckBox* MixedModeBox() const { return mixedMode_; }
  QCheckBox* AddToProjectBox() const { return addToProject_; }
  /// The OK button's action: validate, and close when the rules accept.
  void TryAccept();

 private:
  KDataFileSaveDlg& rules_;
  std::array<QComboBox*, 4> boxes_{};
  QLineEdit* reference_;
  QCheckBox* mixedMode_;
  QCheckBox* addToProject_;
};

/// Runs the dialog on its rules; true when OK closed it.
bool RunDataFileSaveDlg(KDataFileSaveDlg& rules, QWidget* parent);
