#pragma once
// The Units dialog as a window.

#include <QDialog>

#include "units/units_dlg.h"

class KUnitControlWidget;

class KFAUnitsDlgWidget : public QDialog {
 public:
  KFAUnitsDlgWidget(KFAUnitsDlg& rules, QWidget* parent = nullptr);

  KUnitControlWidget* FrequencyWidget() const { return frequency_; }
  KUnitControlWidget* AngleWidget() const { return angle_; }

 private:
  KFAUnitsDlg& rules_;
  KUnitControlWidget* frequency_;
  KUnitControlWidget* angle_;
};

/// Runs the Units dialog; true when OK changed the current units.
bool RunUnitsDlg(QWidget* parent);
