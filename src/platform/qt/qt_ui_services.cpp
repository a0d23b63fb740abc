/*
 * Carries the core's dialog, cursor and beep requests over to Qt, and turns the core's enums and
 * one-based indexes into Qt's and back. Every box and dialog is parented to the active window that
 * Owner returns. BeginWaitCursor and EndWaitCursor nest through waitDepth_. MessageBox reads that
 * depth so that a box shown during a wait gets an arrow cursor while it waits.
 */
#include "platform/qt/qt_ui_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

#include "platform/qt/qt_strings.h"

using quill::qt::ToQString;
using quill::qt::ToStdString;

namespace {

// QApplication::activeWindow is null when no window of the application has focus, and the dialog
// then has no parent.
QWidget* Owner() {
  return QApplication::activeWindow();
}

// KMsgIcon::None, and any value the switch does not name, falls through to no icon.
QMessageBox::Icon ToQt(KMsgIcon icon) {
  switch (icon) {
    case KMsgIcon::Information:
      return QMessageBox::Information;
    case KMsgIcon::Exclamation:
      return QMessageBox::Warning;
    case KMsgIcon::Error:
      return QMessageBox::Critical;
    case KMsgIcon::Question:
      return QMessageBox::Question;
    case KMsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Plain Ok, and any value the switch does not name, falls through to a single Ok button.
QMessageBox::StandardButtons ToQt(KMsgButtons buttons) {
  switch (buttons) {
    case KMsgButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case KMsgButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case KMsgButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case KMsgButtons::RetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
    case KMsgButtons::Ok:
      break;
  }
  return QMessageBox::Ok;
}

}  // namespace

namespace quill::qt {

// For a pair with description "Desc (*.a)" and pattern "*.a;*.b", the semicolon becomes a space
// and the description is cut before its "(". This gives "Desc (*.a *.b)". A pattern "*.*" shrinks
// to "*".
QStringList NameFilters(const std::string& filter) {
  QStringList list;
  for (const auto& pair : SplitFilter(filter)) {
    QString patterns = ToQString(pair.pattern).replace(QStringLiteral("*.*"), QStringLiteral("*"));
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString description = ToQString(pair.description);
    if (description.contains(QLatin1Char('(')))
      description = description.left(description.indexOf(QLatin1Char('('))).trimmed();
    list << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return list;
}

}  // namespace quill::qt

KMsgAnswer KQtUIServices::MessageBox(const std::string& caption, const std::string& text,
                                     KMsgIcon icon, KMsgButtons buttons) {
  // On the heap and watched: the window that owns the box (the splash window at start-up)
  // may close while the box waits, taking the box with it.
  QPointer<QMessageBox> box =
      new QMessageBox(ToQt(icon), ToQString(caption), ToQString(text), ToQt(buttons), Owner());
  // The wait cursor must not hide the pointer from the user's answer.
  if (waitDepth_ > 0) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int result = box->exec();
  if (waitDepth_ > 0) QApplication::restoreOverrideCursor();
  // If the owner has already destroyed the box, the QPointer has gone null and this delete does
  // nothing.
  delete box.data();
  switch (result) {
    case QMessageBox::Cancel:
      return KMsgAnswer::Cancel;
    case QMessageBox::Yes:
      return KMsgAnswer::Yes;
    case QMessageBox::No:
      return KMsgAnswer::No;
    case QMessageBox::Retry:
      return KMsgAnswer::Retry;
    default:
      break;
  }
  // Any other result counts as Ok for an Ok-only box. For the other button sets it counts as Ok
  // only when Ok was the button pressed, and as Cancel otherwise.
  return buttons == KMsgButtons::Ok
             ? KMsgAnswer::Ok
             : (result == QMessageBox::Ok ? KMsgAnswer::Ok : KMsgAnswer::Cancel);
}

std::optional<KFileDialogResult> KQtUIServices::FileDialog(const KFileDialogOptions& options,
                                                           bool save) {
  // Shared by the open and save dialogs. Save always accepts a new name, while open requires an
  // existing file only when mustExist is set.
  QFileDialog dialog(Owner(), ToQString(options.title), ToQString(options.initialDir));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile
                          : (options.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
  const QStringList filters = quill::qt::NameFilters(options.filter);
  dialog.setNameFilters(filters);
  // filterIndex is one-based as in the core. An index outside 1..size leaves Qt's own choice of
  // filter.
  if (options.filterIndex >= 1 && options.filterIndex <= filters.size())
    dialog.selectNameFilter(filters.at(options.filterIndex - 1));
  if (!options.defaultExt.empty()) dialog.setDefaultSuffix(ToQString(options.defaultExt));
  if (!options.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!options.initialName.empty()) dialog.selectFile(ToQString(options.initialName));
  // A cancelled dialog, or one accepted with no file, gives no result.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  KFileDialogResult result;
  result.path = ToStdString(dialog.selectedFiles().front());
  // The chosen filter goes back as a one-based index. indexOf gives -1 for a filter not in the
  // list, which becomes 0 here and is then lifted to 1.
  result.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (result.filterIndex < 1) result.filterIndex = 1;
  return result;
}

std::optional<KFileDialogResult> KQtUIServices::OpenFileDialog(const KFileDialogOptions& options) {
  return FileDialog(options, false);
}

std::optional<KFileDialogResult> KQtUIServices::SaveFileDialog(const KFileDialogOptions& options) {
  return FileDialog(options, true);
}

std::optional<std::string> KQtUIServices::InputDialog(const std::string& caption,
                                                      const std::string& prompt,
                                                      const std::string& initial) {
  bool ok = false;
  const QString text = QInputDialog::getText(Owner(), ToQString(caption), ToQString(prompt),
                                             QLineEdit::Normal, ToQString(initial), &ok);
  // ok stays false when the user cancels. An accepted empty text is still a result.
  if (!ok) return std::nullopt;
  return ToStdString(text);
}

std::optional<int> KQtUIServices::ListDialog(const std::string& caption, const std::string& prompt,
                                             const std::vector<std::string>& items, int initial) {
  // With no items there is nothing to choose, so no dialog is shown.
  if (items.empty()) return std::nullopt;
  QStringList list;
  for (const auto& item : items)
    list << ToQString(item);
  bool ok = false;
  // initial is one-based, and an out-of-range value selects the first item. For example, initial
  // 0, or initial 5 with 3 items, both give index 0.
  const int current =
      (initial >= 1 && static_cast<std::size_t>(initial) <= items.size()) ? initial - 1 : 0;
  const QString chosen = QInputDialog::getItem(Owner(), ToQString(caption), ToQString(prompt), list,
                                               current, false, &ok);
  if (!ok) return std::nullopt;
  // The answer is found again by its text, so among duplicate items the first equal one's position
  // is returned.
  const auto index = list.indexOf(chosen);
  if (index < 0) return std::nullopt;
  return static_cast<int>(index) + 1;
}

void KQtUIServices::BeginWaitCursor() {
  // Nested waits share one override cursor: only the call that raises the depth from zero sets it.
  if (waitDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void KQtUIServices::EndWaitCursor() {
  // Only the End that brings the depth back to zero restores the cursor. An End with no matching
  // Begin changes nothing.
  if (waitDepth_ > 0 && --waitDepth_ == 0) QApplication::restoreOverrideCursor();
}

void KQtUIServices::Beep() {
  QApplication::beep();
}

int KQtUIServices::MenuBarHeight() const {
  const QFontMetrics metrics(QApplication::font("QMenuBar"));
  constexpr int kPadding = 2;
  // For example, a menu font 16 pixels high gives 16 + 2 * 2 = 20.
  return metrics.height() + 2 * kPadding;
}
