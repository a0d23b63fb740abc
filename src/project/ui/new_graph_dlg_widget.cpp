/*
 * Builds the Create Graph dialog around a KNewGraphDlg. It has a name edit limited in length and
 * characters, one radio button per entry of KindButtons, and OK, Cancel and Help buttons. The
 * rules object supplies the starting name and kind and, on OK, decides whether the dialog closes.
 */
#include "project/ui/new_graph_dlg_widget.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/help_service.h"
#include "platform/qt/qt_strings.h"

KNewGraphDlgWidget::KNewGraphDlgWidget(KNewGraphDlg& rules, QWidget* parent)
    : QDialog(parent), rules_(rules), name_(new QLineEdit(this)), kinds_(new QButtonGroup(this)) {
  setWindowTitle(QStringLiteral("Create Graph"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  // The edit and each radio get object names made from the rules' ids, so they can be looked up by
  // name.
  name_->setObjectName(QStringLiteral("name%1").arg(KNewGraphDlg::kIdName));
  name_->setMaxLength(KNewGraphDlg::kMaxNameLength);
  name_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_ ]*")), name_));
  name_->setText(quill::qt::ToQString(rules_.InitialName()));
  form->addRow(QStringLiteral("Graph &name:"), name_);
  layout->addLayout(form);

  auto* group = new QGroupBox(QStringLiteral("Graph type"), this);
  auto* groupLayout = new QVBoxLayout(group);
  for (const auto& [id, label] : KNewGraphDlg::KindButtons()) {
    auto* radio = new QRadioButton(quill::qt::ToQString(label), group);
    radio->setObjectName(QStringLiteral("kind%1").arg(id));
    kinds_->addButton(radio, id);
    groupLayout->addWidget(radio);
    if (id == rules_.InitialKindButton()) radio->setChecked(true);
  }
  // If no button matched the starting kind, the kIdRect button is checked instead.
  if (kinds_->checkedId() == -1) kinds_->button(KNewGraphDlg::kIdRect)->setChecked(true);
  layout->addWidget(group);

  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &KNewGraphDlgWidget::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this,
          [] { quill::platform::Help().ShowPage(KNewGraphDlg::kHelpPage); });
  layout->addWidget(buttons);
  name_->setFocus();
}

void KNewGraphDlgWidget::accept() {
  // OK closes the dialog only when CanClose accepts the typed text and the checked id; otherwise
  // the dialog stays open.
  if (rules_.CanClose(quill::qt::ToStdString(name_->text()), kinds_->checkedId()))
    QDialog::accept();
}
