/*
 * Shows the project's dialogs as Qt windows. Each method gets its parent window from the `parent_`
 * callback at call time, and that window may be null. It then runs a modal dialog and turns OK
 * into a value or true, and Cancel into nullopt or false. The measurement, raw data format,
 * display and save dialogs come from callbacks installed through the Set... methods. When none is
 * installed, Measurement falls back to a plain text prompt, and the other three show a notice and
 * return false.
 */
#include "project/ui/qt_project_dialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/qt/qt_strings.h"
#include "platform/qt/qt_ui_services.h"
#include "project/ui/new_graph_dlg_widget.h"
#include "project/ui/rename_dlg_widget.h"

KQtProjectDialogs::KQtProjectDialogs(std::function<QWidget*()> parent)
    : parent_(std::move(parent)) {}

std::optional<KAddDataFilesAnswer> KQtProjectDialogs::AddDataFiles(
    const KFileDialogOptions& options) {
  QFileDialog dialog(parent_ ? parent_() : nullptr, quill::qt::ToQString(options.title));
  // Qt's own dialog, so the read-only box can sit in it.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(options.mustExist ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
  dialog.setDefaultSuffix(quill::qt::ToQString(options.defaultExt));
  const QStringList filters = quill::qt::NameFilters(options.filter);
  dialog.setNameFilters(filters);
  // filterIndex counts from 1. Zero or an index past the end leaves Qt's own choice; for example,
  // filterIndex 2 selects filters.at(1).
  if (options.filterIndex >= 1 && options.filterIndex <= filters.size()) {
    dialog.selectNameFilter(filters.at(options.filterIndex - 1));
  }
  QCheckBox* readOnly = nullptr;
  if (!options.hideReadOnly) {
    readOnly = new QCheckBox(QStringLiteral("Open as &read-only"), &dialog);
    // The box is given a place only when the dialog's layout is a grid. It is appended as a new
    // bottom row spanning every column.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());
    }
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  KAddDataFilesAnswer answer;
  for (const QString& file : dialog.selectedFiles())
    answer.paths.push_back(quill::qt::ToStdString(file));
  // indexOf gives -1 when the chosen filter is not in the list, which makes filterIndex 0.
  // Otherwise it is the 1-based position, the same convention as options.filterIndex.
  answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  // With the box hidden, the answer is always not read-only.
  answer.readOnly = readOnly != nullptr && readOnly->isChecked();
  return answer;
}

bool KQtProjectDialogs::NewGraph(KNewGraphDlg& rules) {
  // `rules` is passed to the widget by reference. The return value only says whether the dialog
  // was accepted.
  KNewGraphDlgWidget dialog(rules, parent_ ? parent_() : nullptr);
  return dialog.exec() == QDialog::Accepted;
}

std::optional<std::string> KQtProjectDialogs::Rename(const std::string& oldName) {
  KRenameDlgWidget dialog(quill::qt::ToQString(oldName), parent_ ? parent_() : nullptr);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // This is the edit's text at the moment of acceptance, so it has passed the widget's length cap
  // and character validator.
  return quill::qt::ToStdString(dialog.NameEdit().text());
}

std::optional<std::string> KQtProjectDialogs::Measurement(
    const KMeasurementDialogRequest& request) {
  QWidget* parent = parent_ ? parent_() : nullptr;
  // An installed dialog replaces the fallback entirely and gets the same parent.
  if (measurementDialog_) return measurementDialog_(request, parent);
  // Until the measurement dialog is installed the name is typed as "source:label".
  bool ok = false;
  const QString text = QInputDialog::getText(
      parent, quill::qt::ToQString(request.title), QStringLiteral("Measurement name (file:label)"),
      QLineEdit::Normal, quill::qt::ToQString(request.initialName), &ok);
  // Cancel, an empty entry and an entry of only spaces all give nullopt. Surrounding blanks are
  // removed from the result, so "  a:b " becomes "a:b".
  if (!ok || text.trimmed().isEmpty()) return std::nullopt;
  return quill::qt::ToStdString(text.trimmed());
}

bool KQtProjectDialogs::RawDataFormat(KFileFormatBuffer& format) {
  // This is the same install-or-notice pattern as DataFileDisplay and DataFileSave. Without a
  // callback, `format` is left untouched and false is returned.
  if (rawFormatDialog_) return rawFormatDialog_(format, parent_ ? parent_() : nullptr);
  QMessageBox::information(
      parent_ ? parent_() : nullptr, QStringLiteral("Specify data file format"),
      QStringLiteral("The data format dialog is not available in this build."));
  return false;
}

bool KQtProjectDialogs::DataFileDisplay(KDataFileDisplayDlg& dialog) {
  if (displayDialog_) return displayDialog_(dialog, parent_ ? parent_() : nullptr);
  QMessageBox::information(parent_ ? parent_() : nullptr, QStringLiteral("Display Options"),
                           QStringLiteral("The display options dialog is not available in "
                                          "this build."));
  return false;
}

bool KQtProjectDialogs::DataFileSave(KDataFileSaveDlg& dialog) {
  if (saveDialog_) return saveDialog_(dialog, parent_ ? parent_() : nullptr);
  QMessageBox::information(parent_ ? parent_() : nullptr, QStringLiteral("Save Data As"),
                           QStringLiteral("The Save Data As dialog is not available in this "
                                          "build."));
  return false;
}
