/*
 * Builds the Units dialog window: a form with one spin widget for the rules' frequency control and
 * one for its angle control, then OK, Cancel and Help buttons. OK commits the rules before
 * closing. Cancel closes without touching them.
 */
#include "units/ui/units_dlg_widget.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "units/ui/unit_control_widget.h"

KFAUnitsDlgWidget::KFAUnitsDlgWidget(KFAUnitsDlg& rules, QWidget* parent)
    : QDialog(parent),
      rules_(rules),
      frequency_(new KUnitControlWidget(rules.Frequency(), this)),
      angle_(new KUnitControlWidget(rules.Angle(), this)) {
  setWindowTitle(QString::fromLatin1(KFAUnitsDlg::kCaption));
  auto* form = new QFormLayout;
  form->addRow(tr("Frequency"), frequency_);
  form->addRow(tr("Angle"), angle_);
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // Commit first, so the current units have changed by the time exec returns Accepted.
    rules_.Ok();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [] { KFAUnitsDlg::Help(); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

bool RunUnitsDlg(QWidget* parent) {
  KFAUnitsDlg rules;
  KFAUnitsDlgWidget dialog(rules, parent);
  // The rules live on this stack frame, so their choices vanish unless OK commits them during
  // exec.
  return dialog.exec() == QDialog::Accepted;
}
