#pragma once
// The list spin edit behind KUnitControl: an edit box with spin buttons that steps
// through the unit names of a category.

#include <QSpinBox>
#include <string>
#include <vector>

#include "units/unit_control.h"

class KUnitControlWidget : public QSpinBox, public IUnitControlView {
 public:
  /// Drives control (not owned; must outlive the widget) and fills itself from it.
  KUnitControlWidget(KUnitControl& control, QWidget* parent = nullptr);

  void SetItems(const std::vector<std::string>& names) override;
  void SetSelectedIndex(int index) override;
  void SetEnabled(bool enabled) override { setEnabled(enabled); }

 protected:
  QString textFromValue(int value) const override;
  int valueFromText(const QString& text) const override;
  QValidator::State validate(QString& text, int& pos) const override;

 private:
  KUnitControl& control_;
  QStringList names_;
};
