/*
 * Builds the modal rename dialog: a prompt, a line edit holding the old name, and OK, Cancel and
 * Help buttons. OK and Cancel close the dialog through accept and reject. Help opens the dialog's
 * help page without closing it. The caller reads the result through NameEdit after exec returns.
 */
#include "project/ui/rename_dlg_widget.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/help_service.h"
#include "project/proj_tree_view.h"

KRenameDlgWidget::KRenameDlgWidget(const QString& oldName, QWidget* parent)
    : QDialog(parent), name_(new QLineEdit(oldName, this)) {
  setWindowTitle(QStringLiteral("Rename Document"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Enter new name"), this));
  name_->setObjectName(QStringLiteral("name"));
  // The length cap is the one the project tree view defines for renaming.
  name_->setMaxLength(KProjTreeView::kRenameMaxLength);
  // Only these characters can be typed; the old name is shown as it is.
  name_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_ ]*")), name_));
  // With the whole name selected, the first keystroke replaces the old name.
  name_->selectAll();
  layout->addWidget(name_);
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this,
          [] { quill::platform::Help().ShowPage(kHelpPage); });
  layout->addWidget(buttons);
}
