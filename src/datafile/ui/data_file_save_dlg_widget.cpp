/*
 * Builds the Save Data As window: four choice boxes (version, number format, frequency unit,
 * parameter), a reference-impedance field with a hint, a mixed-mode check and an add-to-project
 * check, over OK, Cancel and Help. The KDataFileSaveDlg rules reach the controls only through the
 * view methods. They fill them in Setup once all exist, and on OK they decide whether the dialog
 * closes. RunDataFileSaveDlg shows the dialog modally on the caller's rules, which must outlive
 * it.
 */
#include "datafile/ui/data_file_save_dlg_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/qt/qt_strings.h"

using quill::qt::ToQString;
using quill::qt::ToStdString;

KDataFileSaveDlgWidget::KDataFileSaveDlgWidget(KDataFileSaveDlg& rules, QWidget* parent)
    : QDialog(parent),
      rules_(rules),
      reference_(new QLineEdit(this)),
      mixedMode_(new QCheckBox(tr("&Mixed-mode data (differential pairs, then common)"), this)),
      addToProject_(new QCheckBox(tr("&Add the written file to the project"), this)) {
  setWindowTitle(ToQString(rules_.Caption()));
  // ChoiceBox indexes boxes_ by the numeric value of a Choice, so the entries of lists, names and
  // labels must stay in the order of Choice's values. The position of an item within each list is
  // the index ChoiceIndex reports and SetChoiceIndex takes.
  const QStringList lists[] = {
      {tr("1 (.sNp)"), tr("2 ([Version] 2.0)")},
      {tr("Real and imaginary (RI)"), tr("Magnitude and angle (MA)"), tr("dB and angle (DB)")},
      {QStringLiteral("Hz"), QStringLiteral("kHz"), QStringLiteral("MHz"), QStringLiteral("GHz")},
      {tr("S"), tr("Y"), tr("Z")}};
  const char* const names[] = {"version", "format", "unit", "parameter"};
  auto* form = new QFormLayout;
  const QString labels[] = {tr("Touchstone &version"), tr("Number &format"), tr("Frequency &unit"),
                            tr("&Parameters")};
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    boxes_[i] = new QComboBox(this);
    boxes_[i]->addItems(lists[i]);
    boxes_[i]->setObjectName(QString::fromLatin1(names[i]));
    form->addRow(labels[i], boxes_[i]);
  }
  reference_->setObjectName(QStringLiteral("reference"));
  form->addRow(tr("&Reference impedances (ohm)"), reference_);
  auto* hint = new QLabel(tr("One value for every port, or one per port separated by commas "
                             "(version 2 only)."),
                          this);
  hint->setWordWrap(true);
  mixedMode_->setObjectName(QStringLiteral("mixedMode"));
  addToProject_->setObjectName(QStringLiteral("addToProject"));
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { TryAccept(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [] { KDataFileSaveDlg::Help(); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(hint);
  layout->addWidget(mixedMode_);
  layout->addWidget(addToProject_);
  layout->addWidget(buttons);
  // Called last so that the rules find every box and check already built.
  rules_.Setup(*this);
}

int KDataFileSaveDlgWidget::ChoiceIndex(Choice choice) const {
  return ChoiceBox(choice)->currentIndex();
}

void KDataFileSaveDlgWidget::SetChoiceIndex(Choice choice, int index) {
  ChoiceBox(choice)->setCurrentIndex(index);
}

std::string KDataFileSaveDlgWidget::ReferenceText() const {
  return ToStdString(reference_->text());
}

void KDataFileSaveDlgWidget::SetReferenceText(const std::string& text) {
  reference_->setText(ToQString(text));
}

bool KDataFileSaveDlgWidget::MixedMode() const {
  // A disabled box reads as false whatever its check mark shows. The mark itself is kept, so
  // enabling the box again brings the earlier choice back.
  return mixedMode_->isEnabled() && mixedMode_->isChecked();
}

void KDataFileSaveDlgWidget::SetMixedMode(bool checked, bool enabled) {
  mixedMode_->setChecked(checked);
  mixedMode_->setEnabled(enabled);
}

bool KDataFileSaveDlgWidget::AddToProject() const {
  return addToProject_->isChecked();
}

void KDataFileSaveDlgWidget::SetAddToProject(bool checked) {
  addToProject_->setChecked(checked);
}

void KDataFileSaveDlgWidget::TryAccept() {
  // Stays open when the rules refuse, leaving the user to correct the entries.
  if (rules_.Ok(*this)) accept();
}

bool RunDataFileSaveDlg(KDataFileSaveDlg& rules, QWidget* parent) {
  KDataFileSaveDlgWidget dialog(rules, parent);
  return dialog.exec() == QDialog::Accepted;
}
