/*
 * Puts the interpolation settings rules on screen as a dialog with two text fields. The rules fill
 * the fields in Setup and check them when OK is pressed, and the dialog closes only when they
 * accept. RunInterpSetDlg copies the settings back only after an accepted run.
 */
#include "datafile/ui/interp_set_dlg_widget.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/qt/qt_strings.h"

using quill::qt::ToQString;
using quill::qt::ToStdString;

KInterpSetDlgWidget::KInterpSetDlgWidget(KInterpSetDlg& rules, QWidget* parent)
    : QDialog(parent), rules_(rules), points_(new QLineEdit(this)), window_(new QLineEdit(this)) {
  setWindowTitle(QString::fromLatin1(KInterpSetDlg::kCaption));
  // The object names identify the two edits by name.
  points_->setObjectName(QStringLiteral("points"));
  window_->setObjectName(QStringLiteral("window"));
  auto* form = new QFormLayout;
  form->addRow(tr("Number of interpolated points"), points_);
  form->addRow(tr("Window size"), window_);
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { TryAccept(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [] { KInterpSetDlg::Help(); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  // Setup runs last, once both edits exist, because it writes to them through this view.
  rules_.Setup(*this);
}

std::string KInterpSetDlgWidget::PointsText() const {
  return ToStdString(points_->text());
}
std::string KInterpSetDlgWidget::WindowText() const {
  return ToStdString(window_->text());
}
void KInterpSetDlgWidget::SetPointsText(const std::string& text) {
  points_->setText(ToQString(text));
}
void KInterpSetDlgWidget::SetWindowText(const std::string& text) {
  window_->setText(ToQString(text));
}

void KInterpSetDlgWidget::TryAccept() {
  // If the rules refuse the values, the dialog stays open.
  if (rules_.Ok(*this)) accept();
}

bool RunInterpSetDlg(KInterpSettings& settings, QWidget* parent) {
  KInterpSetDlg rules(settings);
  KInterpSetDlgWidget dialog(rules, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Settings are read from the rules, which checked and kept the values in Ok.
  settings = rules.Settings();
  return true;
}
