/*
 * Provides a modeless Find and Replace dialog owned by the data file text window it searches.
 * ShowFor sets it up for finding or for replacing, and each button then copies the current text
 * and options to the editor through PassSearch before running the editor's operation. A message
 * box reports when the operation finds nothing.
 */
#include "datafile/ui/find_replace_dialog_widget.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "datafile/ui/file_data_edit_view_widget.h"
#include "platform/help_service.h"
#include "platform/qt/qt_strings.h"
#include "platform/ui_services.h"

KFindReplaceDialog::KFindReplaceDialog(KFileDataEditWidget& editor)
    : QDialog(&editor),
      editor_(editor),
      find_(new QLineEdit(this)),
      replaceLabel_(new QLabel(QStringLiteral("Re&place with:"), this)),
      replace_(new QLineEdit(this)),
      matchCase_(new QCheckBox(QStringLiteral("Match &case"), this)),
      wholeWord_(new QCheckBox(QStringLiteral("&Whole words only"), this)) {
  // Being modeless, the dialog lets the user keep editing the text while it is open.
  setModal(false);
  auto* grid = new QGridLayout(this);
  auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
  findLabel->setBuddy(find_);
  replaceLabel_->setBuddy(replace_);
  grid->addWidget(findLabel, 0, 0);
  grid->addWidget(find_, 0, 1);
  grid->addWidget(replaceLabel_, 1, 0);
  grid->addWidget(replace_, 1, 1);
  // The two check boxes span both columns below the text fields.
  grid->addWidget(matchCase_, 2, 0, 1, 2);
  grid->addWidget(wholeWord_, 3, 0, 1, 2);

  auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
  QPushButton* next =
      buttons->addButton(QStringLiteral("&Find Next"), QDialogButtonBox::ActionRole);
  replaceButton_ = buttons->addButton(QStringLiteral("&Replace"), QDialogButtonBox::ActionRole);
  replaceAllButton_ =
      buttons->addButton(QStringLiteral("Replace &All"), QDialogButtonBox::ActionRole);
  QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
  QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
  next->setDefault(true);
  grid->addWidget(buttons, 0, 2, 4, 1);
  connect(next, &QPushButton::clicked, this, [this] { FindNext(); });
  connect(replaceButton_, &QPushButton::clicked, this, [this] { ReplaceNext(); });
  connect(replaceAllButton_, &QPushButton::clicked, this, [this] { ReplaceAll(); });
  // Close only hides the dialog, so the same one is reused, with its last text and options, the
  // next time it is shown.
  connect(close, &QPushButton::clicked, this, &QDialog::hide);
  connect(help, &QPushButton::clicked, this,
          [] { quill::platform::Help().ShowPage("data_file_text.html"); });
}

void KFindReplaceDialog::ShowFor(bool replace, const QString& initial) {
  setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
  // In find mode the replace field, its label and both replace buttons are hidden.
  replaceLabel_->setVisible(replace);
  replace_->setVisible(replace);
  replaceButton_->setVisible(replace);
  replaceAllButton_->setVisible(replace);
  // An empty initial value keeps the last search text.
  if (!initial.isEmpty()) find_->setText(initial);
  find_->selectAll();
  find_->setFocus();
  show();
  raise();
  activateWindow();
}

void KFindReplaceDialog::PassSearch() {
  editor_.SetSearch(find_->text(), matchCase_->isChecked(), wholeWord_->isChecked());
}

void KFindReplaceDialog::NotFound() {
  quill::platform::UI().MessageBox(windowTitle().toStdString(),
                                   "Cannot find \"" + quill::qt::ToStdString(find_->text()) + "\"",
                                   KMsgIcon::Information, KMsgButtons::Ok);
}

bool KFindReplaceDialog::FindNext() {
  // The search is passed on even when empty, so the editor's Find Next also sees no search. The
  // early return then shows no message.
  PassSearch();
  if (find_->text().isEmpty()) return false;
  const bool found = editor_.FindNext();
  if (!found) NotFound();
  return found;
}

bool KFindReplaceDialog::ReplaceNext() {
  PassSearch();
  if (find_->text().isEmpty()) return false;
  const bool found = editor_.ReplaceNext(replace_->text());
  if (!found) NotFound();
  return found;
}

int KFindReplaceDialog::ReplaceAll() {
  PassSearch();
  if (find_->text().isEmpty()) return 0;
  const int count = editor_.ReplaceAll(replace_->text());
  // A count of zero reports "not found", which covers both no match and an editor that is
  // read-only.
  if (count == 0) NotFound();
  return count;
}
