/*
 * Builds the Display Options window: a reference-impedance field, a hint, and a group of two
 * pairing radio buttons, above OK, Cancel and Help. The KDataFileDisplayDlg rules read and set
 * these controls only through the view methods. They fill them in Setup once every control exists,
 * and on OK they decide whether the dialog closes. RunDataFileDisplayDlg shows the dialog modally
 * on the caller's rules, which it holds by reference, so the rules must outlive it.
 */
#include "datafile/ui/data_file_display_dlg_widget.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/qt_strings.h"

using quill::qt::ToQString;
using quill::qt::ToStdString;

KDataFileDisplayDlgWidget::KDataFileDisplayDlgWidget(KDataFileDisplayDlg& rules, QWidget* parent)
    : QDialog(parent),
      rules_(rules),
      reference_(new QLineEdit(this)),
      adjacent_(new QRadioButton(tr("Ports 1 && 2, 3 && 4, ... (2k-1 and 2k)"), this)),
      halves_(new QRadioButton(tr("Ports 1 && 3, 2 && 4 (k and k+N)"), this)) {
  setWindowTitle(ToQString(rules_.Caption()));
  reference_->setObjectName(QStringLiteral("reference"));
  auto* form = new QFormLayout;
  form->addRow(tr("Reference impedances (ohm)"), reference_);
  auto* hint = new QLabel(
      tr("One value for every port, or one per port separated by commas (50 by default)."), this);
  hint->setWordWrap(true);
  auto* pairing = new QGroupBox(tr("Mixed-mode port pairs"), this);
  auto* pairingLayout = new QVBoxLayout(pairing);
  pairingLayout->addWidget(adjacent_);
  pairingLayout->addWidget(halves_);
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { TryAccept(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [] { KDataFileDisplayDlg::Help(); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(hint);
  layout->addWidget(pairing);
  layout->addWidget(buttons);
  // Called last so that every control the rules read or set already exists.
  rules_.Setup(*this);
}

std::string KDataFileDisplayDlgWidget::ReferenceText() const {
  return ToStdString(reference_->text());
}

void KDataFileDisplayDlgWidget::SetReferenceText(const std::string& text) {
  reference_->setText(ToQString(text));
}

KPortPairing KDataFileDisplayDlgWidget::PairingChoice() const {
  // Any state with the halves button unchecked, including neither button checked, reads as
  // adjacent.
  return halves_->isChecked() ? kPairHalves : kPairAdjacent;
}

void KDataFileDisplayDlgWidget::SetPairingChoice(KPortPairing pairing) {
  (pairing == kPairHalves ? halves_ : adjacent_)->setChecked(true);
}

void KDataFileDisplayDlgWidget::TryAccept() {
  if (rules_.Ok(*this)) accept();
}

bool RunDataFileDisplayDlg(KDataFileDisplayDlg& rules, QWidget* parent) {
  KDataFileDisplayDlgWidget dialog(rules, parent);
  return dialog.exec() == QDialog::Accepted;
}
