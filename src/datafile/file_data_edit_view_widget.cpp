/*
 * Shows a data file's text in a plain-text editor and serves the view's KTextEditUi calls on it.
 * The file is read in pieces between events: a zero-interval timer calls LoadStep, which decodes
 * pieces for a time budget, and FinishLoading turns undo back on and applies the read-only state
 * and any line asked for in the meantime. The first piece fixes the encoding (UTF-8, or Latin-1
 * when that piece is not valid UTF-8) and the line end (CRLF or LF). Inside the editor every line
 * ends in LF, and Text() turns the text back into the file's bytes. The search text and options
 * given to SetSearch are shared by FindNext, ReplaceNext and ReplaceAll.
 */
#include "datafile/file_data_edit_view_widget.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "datafile/file_data_document.h"
#include "datafile/find_replace_dialog_widget.h"
#include "platform/command_ids.h"
#include "platform/qt/qt_strings.h"
#include "platform/ui_services.h"

using quill::qt::ToQString;
using quill::qt::ToStdString;
namespace cmd = quill::cmd;

KFileDataEditWidget::KFileDataEditWidget(KFileDataEditView& view, QWidget* parent)
    : QWidget(parent),
      view_(view),
      editor_(new QPlainTextEdit(this)),
      loadTimer_(new QTimer(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(editor_);
  editor_->setObjectName(QStringLiteral("dataFileText"));
  editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  setFocusProxy(editor_);
  // With a zero interval the timer fires whenever the event loop has no other work, so each
  // LoadStep runs between user events and the window stays responsive.
  loadTimer_->setInterval(0);
  connect(loadTimer_, &QTimer::timeout, this, [this] { LoadStep(); });
  // Loading starts before the view learns of the control, so the read-only state and line that
  // AttachUi passes on reach a control that is already reading its file.
  StartLoading();
  view_.AttachUi(this);
}

KFileDataEditWidget::~KFileDataEditWidget() {
  // Detaching stops the view from calling into a widget that is being destroyed.
  view_.AttachUi(nullptr);
}

void KFileDataEditWidget::StartLoading() {
  const QString path = ToQString(view_.Document().GetFilePath());
  // While pieces are inserted, the text is half-read and must not be edited; with undo off, the
  // inserts do not fill the undo stack.
  editor_->setReadOnly(true);
  editor_->document()->setUndoRedoEnabled(false);
  file_ = std::make_unique<QFile>(path);
  if (!file_->open(QIODevice::ReadOnly)) {
    // Nothing to edit: saving an empty text over a file that could not be read would
    // lose it.
    file_.reset();
    // This flag keeps the editor read-only even when the view later asks for a writable text.
    unreadable_ = true;
    editor_->setPlaceholderText(QStringLiteral("Could not open file: ") + path);
    editor_->document()->setUndoRedoEnabled(true);
    return;
  }
  // The first lines show at once; the rest follows between events.
  if (LoadStep()) loadTimer_->start();
}

bool KFileDataEditWidget::LoadStep() {
  // After FinishLoading or Reload there is no file, so a timer tick that is still queued does
  // nothing.
  if (!file_) return false;
  QElapsedTimer clock;
  clock.start();
  // The do-while reads at least one piece on each step, then keeps reading until the time budget
  // is spent.
  do {
    const QByteArray bytes = file_->read(kPieceBytes);
    if (bytes.isEmpty()) {
      FinishLoading();
      return false;
    }
    if (firstPiece_) {
      firstPiece_ = false;
      // The probe decodes only the first piece. Any invalid UTF-8 in it makes the whole file
      // Latin-1, which maps every byte to a character, so the text is read without loss and
      // written back with toLatin1.
      QStringDecoder probe(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
      static_cast<void>(probe.decode(bytes));
      latin1_ = probe.hasError();
      decoder_ = QStringDecoder(latin1_ ? QStringDecoder::Latin1 : QStringDecoder::Utf8,
                                QStringDecoder::Flag::ConvertInitialBom);
      // The line end is taken from the first line only. For "a\r\nb", lf is 2 and the byte before
      // it is '\r', so crlf_ is set. A '\n' at byte 0 gives LF.
      const qsizetype lf = bytes.indexOf('\n');
      crlf_ = lf > 0 && bytes.at(lf - 1) == '\r';
    }
    // The decoder keeps its state between calls, so a multibyte sequence split across two pieces
    // still decodes.
    AppendPiece(decoder_.decode(bytes));
  } while (clock.elapsed() < kStepBudgetMs);
  return true;
}

void KFileDataEditWidget::AppendPiece(QString piece) {
  // A CR at the end of a piece is held back and put in front of the next piece, so a CRLF split
  // across pieces still collapses. For example, "a\r" then "\nb" appends "a", then "\r\nb" becomes
  // "\nb".
  if (pendingCr_) piece.prepend(QLatin1Char('\r'));
  pendingCr_ = piece.endsWith(QLatin1Char('\r'));
  if (pendingCr_) piece.chop(1);
  piece.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (piece.isEmpty()) return;
  // A separate cursor at the end inserts the piece without moving the user's caret.
  QTextCursor end(editor_->document());
  end.movePosition(QTextCursor::End);
  end.insertText(piece);
}

void KFileDataEditWidget::FinishLoading() {
  loadTimer_->stop();
  file_.reset();
  // Decoding an empty array returns whatever the decoder still holds.
  QString rest = decoder_.decode(QByteArray());
  // A CR held back from the last piece becomes a line break.
  if (pendingCr_) {
    pendingCr_ = false;
    rest += QLatin1Char('\n');
  }
  if (!rest.isEmpty()) AppendPiece(rest);
  editor_->document()->setUndoRedoEnabled(true);
  // Each insert marks the document modified; once loading is done the text matches the file, so
  // the flag is cleared.
  editor_->document()->setModified(false);
  editor_->setReadOnly(readOnly_ || unreadable_);
  if (pendingLine_ > 0) {
    const int line = pendingLine_;
    pendingLine_ = 0;
    // GoToLine now runs with loading over, so it does not store the line again.
    GoToLine(line);
  }
}

// ---- KTextEditUi

bool KFileDataEditWidget::IsModified() const {
  // Partly read text is never reported as modified, so it cannot be saved over the file.
  return !IsLoading() && editor_->document()->isModified();
}

void KFileDataEditWidget::SetModified(bool modified) {
  editor_->document()->setModified(modified);
}

std::string KFileDataEditWidget::Text() const {
  QString text = editor_->toPlainText();
  // Every line gets the end style of the file's first line. With crlf_ set, "a\nb" becomes
  // "a\r\nb".
  if (crlf_) text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  const QByteArray bytes = latin1_ ? text.toLatin1() : text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void KFileDataEditWidget::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  // While loading, the state is only stored; FinishLoading applies it.
  if (!IsLoading()) editor_->setReadOnly(readOnly_ || unreadable_);
}

void KFileDataEditWidget::GoToLine(int line) {
  if (line < 1) return;
  QTextDocument* doc = editor_->document();
  // A line not read yet is shown once it is there.
  if (IsLoading() && line >= doc->blockCount()) pendingLine_ = line;
  QTextBlock block = doc->findBlockByNumber(line - 1);
  // A line past the end goes to the last line.
  if (!block.isValid()) block = doc->lastBlock();
  editor_->setTextCursor(QTextCursor(block));
  editor_->centerCursor();
  editor_->setFocus();
}

void KFileDataEditWidget::Reload() {
  // The caret's line is read before the text is cleared, and is 1-based like GoToLine.
  const int line = editor_->textCursor().blockNumber() + 1;
  loadTimer_->stop();
  file_.reset();
  editor_->clear();
  // Every piece of loading state is reset, so the new first piece probes the encoding and line end
  // again.
  decoder_ = QStringDecoder();
  latin1_ = crlf_ = pendingCr_ = unreadable_ = false;
  firstPiece_ = true;
  pendingLine_ = line;
  editor_->setPlaceholderText(QString());
  StartLoading();
  // When the file cannot be opened, FinishLoading never runs, so the line is shown here. When the
  // whole file was read in the first step, FinishLoading has already cleared the stored line and
  // this branch is skipped.
  if (!IsLoading() && pendingLine_ > 0) {
    pendingLine_ = 0;
    GoToLine(line);
  }
}

bool KFileDataEditWidget::CanDo(int command) const {
  // While loading, every command the view counts as changing text is refused, whatever the control
  // could do.
  if (IsLoading() && KFileDataEditView::ChangesText(command)) return false;
  const QTextDocument* doc = editor_->document();
  const bool selection = editor_->textCursor().hasSelection();
  switch (command) {
    case cmd::kEditUndo:
      return doc->isUndoAvailable();
    case cmd::kEditRedo:
      return doc->isRedoAvailable();
    case cmd::kEditCut:
    case cmd::kEditCopy:
    case cmd::kEditDelete:
      return selection;
    case cmd::kEditPaste:
      return editor_->canPaste();
    case cmd::kEditClear:
      return !doc->isEmpty();
    case cmd::kEditFindNext:
      // Find Next needs a search text set earlier through the dialog.
      return !search_.isEmpty();
    case cmd::kEditFind:
    case cmd::kEditReplace:
    case cmd::kEditGoToLine:
      return true;
    default:
      // Commands this control does not know are always unavailable.
      return false;
  }
}

void KFileDataEditWidget::Do(int command) {
  switch (command) {
    case cmd::kEditUndo:
      editor_->undo();
      break;
    case cmd::kEditRedo:
      editor_->redo();
      break;
    case cmd::kEditCut:
      editor_->cut();
      break;
    case cmd::kEditCopy:
      editor_->copy();
      break;
    case cmd::kEditPaste:
      editor_->paste();
      break;
    case cmd::kEditDelete:
      editor_->textCursor().removeSelectedText();
      break;
    case cmd::kEditClear: {
      // One undoable step, unlike clear().
      QTextCursor all(editor_->document());
      all.select(QTextCursor::Document);
      all.removeSelectedText();
      break;
    }
    case cmd::kEditFind:
      ShowSearch(false);
      break;
    case cmd::kEditReplace:
      ShowSearch(true);
      break;
    case cmd::kEditFindNext:
      // FindNext fails on an empty search text or when no match exists anywhere in the text.
      if (!FindNext()) {
        quill::platform::UI().MessageBox("Find", "Cannot find \"" + ToStdString(search_) + "\"",
                                         KMsgIcon::Information, KMsgButtons::Ok);
      }
      break;
    case cmd::kEditGoToLine:
      AskLine();
      break;
    default:
      break;
  }
}

void KFileDataEditWidget::AskLine() {
  const int lines = editor_->document()->blockCount();
  const int current = editor_->textCursor().blockNumber() + 1;
  const std::optional<std::string> typed = quill::platform::UI().InputDialog(
      "Go to Line", "Line number (1 - " + std::to_string(lines) + "):", std::to_string(current));
  if (!typed) return;
  bool ok = false;
  const int line = ToQString(*typed).trimmed().toInt(&ok);
  // Cancel, text that is not a number, and values below 1 are ignored. A number past the end goes
  // to the last line through GoToLine.
  if (ok && line >= 1) GoToLine(line);
}

// ---- Search

KFindReplaceDialog& KFileDataEditWidget::SearchDialog() {
  // The dialog is created on first use and the same one is reused afterwards.
  if (!dialog_) dialog_ = new KFindReplaceDialog(*this);
  return *dialog_;
}

void KFileDataEditWidget::ShowSearch(bool replace) {
  const QString selected = editor_->textCursor().selectedText();
  SearchDialog().ShowFor(replace,
                         selected.contains(QChar::ParagraphSeparator) ? QString() : selected);
}

void KFileDataEditWidget::SetSearch(const QString& text, bool matchCase, bool wholeWord) {
  search_ = text;
  matchCase_ = matchCase;
  wholeWord_ = wholeWord;
}

namespace {
QTextDocument::FindFlags Flags(bool matchCase, bool wholeWord) {
  QTextDocument::FindFlags flags;
  if (matchCase) flags |= QTextDocument::FindCaseSensitively;
  if (wholeWord) flags |= QTextDocument::FindWholeWords;
  return flags;
}
}  // namespace

bool KFileDataEditWidget::FindNext() {
  if (search_.isEmpty()) return false;
  const QTextDocument::FindFlags flags = Flags(matchCase_, wholeWord_);
  QTextDocument* doc = editor_->document();
  // The search starts at the caret, or after the current selection, and wraps once to the top. The
  // match is left selected.
  QTextCursor found = doc->find(search_, editor_->textCursor(), flags);
  if (found.isNull()) found = doc->find(search_, 0, flags);  // once around from the top
  if (found.isNull()) return false;
  editor_->setTextCursor(found);
  editor_->ensureCursorVisible();
  return true;
}

bool KFileDataEditWidget::ReplaceNext(const QString& with) {
  // An editor that is read-only (a read-only file, an unreadable one, or one still loading) never
  // takes replacements.
  if (search_.isEmpty() || editor_->isReadOnly()) return false;
  QTextCursor cursor = editor_->textCursor();
  const Qt::CaseSensitivity cs = matchCase_ ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // Only a selection equal to the search text, under the case rule, is replaced. When nothing like
  // that is selected, the call only finds the next match.
  if (cursor.hasSelection() && cursor.selectedText().compare(search_, cs) == 0) {
    cursor.insertText(with);
    editor_->setTextCursor(cursor);
  }
  return FindNext();
}

int KFileDataEditWidget::ReplaceAll(const QString& with) {
  if (search_.isEmpty() || editor_->isReadOnly()) return 0;
  const QTextDocument::FindFlags flags = Flags(matchCase_, wholeWord_);
  QTextDocument* doc = editor_->document();
  QTextCursor edit(doc);
  // The edit block makes the whole replacement one undo step.
  edit.beginEditBlock();
  int count = 0;
  QTextCursor found = doc->find(search_, 0, flags);
  while (!found.isNull()) {
    found.insertText(with);
    ++count;
    // The search resumes after the inserted text, so the replacement itself is never searched
    // again. Replacing "a" with "aa" therefore ends.
    found = doc->find(search_, found, flags);
  }
  edit.endEditBlock();
  return count;
}

QWidget* CreateFileDataEditWidget(KView& view, QWidget* parent) {
  auto* edit = dynamic_cast<KFileDataEditView*>(&view);
  // A view of any other type gets no widget.
  return edit != nullptr ? new KFileDataEditWidget(*edit, parent) : nullptr;
}
