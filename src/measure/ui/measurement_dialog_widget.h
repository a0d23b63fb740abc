#pragma once
// The Qt face of the Add/Modify Measurement dialog; the rules live in TMeasurementDialog.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "measure/measurement_dialog.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TMeasurementDialogWidget : public QDialog, public IMeasurementDialogView {
  Q_OBJECT

 public:
  TMeasurementDialogWidget(TMeasurementDialog& rules, const std::string& caption,
                           QWidget* parent = nullptr);

  // IMeasurementDialogView
  void SetCategories(const std::vector<std::string>& names, int selected) override;
  void SetKinds(const std::vector<std::string>& names, int selected) override;
  void SetDescription(const std::string& text) override;
  void SetParameterRows(const std::vector<KMeasurementParameterRow>& rows) override;
  void SetModifierState(bool enabled, int checkedModifier) override;
  void SetComplexState(bool enabled, bool checked) override;
  void SetDbState(bool enabled, bool checked) override;
  void SetOkEnabled(bool enabled) override;
  void SetApplyEnabled(bool enabled) override;
  void CloseDialog(bool ok) override;
  void ShowHelp(int context) override;

 private:
  TMeasurementDialog& rules_;
  QListWidget* categories_;
  QListWidget* kinds_;
  QLabel* description_;
  QGroupBox* parameters_;
  QFormLayout* parameterLayout_;
  QButtonGroup* modifiers_;
  std::vector<QRadioButton*> modifierButtons_;  // Real, Imag., Mag., Angle
  QCheckBox* complex_;
  QCheckBox* db_;
  QPushButton* ok_;
  QPushButton* apply_;
  QPushButton* cancel_;
  QPushButton* help_;
};

/// Runs the dialog modally; true when it ended with OK.
bool RunMeasurementDialog(TMeasurementDialog& rules, const std::string& caption,
                          QWidget* parent = nullptr);

/// The Add/Modify Measurement flow of a project: runs the dialog on the project's data
/// files for a graph of the given value kind (0 either, 1 real, 2 complex). apply (may be
/// empty: no Apply button) receives each name built by Apply. Returns the name built by OK,
/// or nothing on Cancel or when nothing could be built.
std::optional<std::string> RunMeasurementDialog(
    const std::string& caption, int valueKind, const std::string& initialName,
    const std::function<void(const std::string&)>& apply,
    std::vector<TMeasurementDialog::DataFile> dataFiles, QWidget* parent = nullptr);
