#pragma once
// The raw data format dialog ("Specify data file format") as a window.

#include <QDialog>

#include "datafile/data_format_dlg.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class KUnitControlWidget;

class KDataFormatDlgWidget : public QDialog, public IDataFormatView {
 public:
  KDataFormatDlgWidget(KDataFormatDlg& rules, QWidget* parent = nullptr);

  void SetImpedanceLabel(const std::string& text) override;
  void SetDataType(int type) override;
  void SetImpedanceText(const std::string& text) override;
  void SetNumberFormat(int format) override;
  void SetDb(bool checked, bool enabled) override;
  void SetAngleUnitEnabled(bool enabled) override;
  void SetOneMatrixPerLine(bool oneMatrixPerLine) override;
  void SetMatrixSize(const std::string& text, bool enabled) override;
  void SetRowMajor(bool rowMajor) override;
  bool RowMajorChecked() const override;
  bool DbChecked() const override;
  IUnitControlView* FrequencyUnitView() override;
  IUnitControlView* AngleUnitView() override;

  /// The control of a resource id (radio buttons, "DB", the edits), for tests.
  QWidget* Control(int id) const;
  void TryAccept();

 private:
  QRadioButton* Radio(int id) const;

  KDataFormatDlg& rules_;
  QLabel* impedanceLabel_;
  QLineEdit* impedance_;
  QLabel* sizeLabel_;
  QLineEdit* size_;
  QCheckBox* db_;
  KUnitControlWidget* frequency_;
  KUnitControlWidget* angle_;
  bool refreshing_ = false;
};

/// Runs the dialog on a copy of format; on OK the copy is written back and true returned.
bool RunDataFormatDlg(KFileFormatBuffer& format, QWidget* parent);
