/*
 * Shows a data file's text in a plain-text editor, reading the file in pieces between events and
 * writing it back byte for byte where lines are unchanged. StartLoading opens the file and runs
 * LoadStep, which a zero-interval timer then repeats until the file is read. Each step feeds bytes
 * to the line splitter in lines_, and AppendPiece adds the resulting lines as blocks, each tagged
 * with its line end and coding or with its kept raw bytes. FinishLoading makes the text editable.
 * FileBytes later rebuilds the file from those tags, and the find, replace and go-to-line commands
 * work on the same editor.
 */
#include "datafile/ui/file_data_edit_view_widget.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <string_view>
#include <utility>

#include "datafile/file_data_document.h"
#include "datafile/ui/find_replace_dialog_widget.h"
#include "platform/command_ids.h"
#include "platform/errors.h"
#include "platform/file_stamp.h"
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
  // Zero margins let the editor fill the whole window.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(editor_);
  editor_->setObjectName(QStringLiteral("dataFileText"));
  editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  setFocusProxy(editor_);
  // An interval of zero fires the timer each time the event loop is idle, so reading goes on
  // between events without blocking input.
  loadTimer_->setInterval(0);
  connect(loadTimer_, &QTimer::timeout, this, [this] { LoadStep(); });
  // Loading starts before the view is told of this window.
  StartLoading();
  view_.AttachUi(this);
}

KFileDataEditWidget::~KFileDataEditWidget() {
  // Detaching tells the view that this window is gone before its widgets are destroyed.
  view_.AttachUi(nullptr);
}

namespace {

/// The bytes of a line that the window shows otherwise (a character it would take as a
/// paragraph break): written back as they were while the line shows `shown`.
class KKeptLine : public QTextBlockUserData {
 public:
  // bytes are the line exactly as it was in the file; shown is the text the block showed when it
  // was loaded, compared again at save time.
  KKeptLine(std::string bytes, QString shown)
      : bytes_(std::move(bytes)), shown_(std::move(shown)) {}
  const std::string& Bytes() const { return bytes_; }
  const QString& Shown() const { return shown_; }

 private:
  std::string bytes_;
  QString shown_;
};

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// The first character of text that is half of a surrogate pair, if any.
std::optional<char32_t> LoneSurrogate(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;
    } else if (c.isSurrogate()) {
      return c.unicode();
    }
  }
  return std::nullopt;
}

}  // namespace

void KFileDataEditWidget::StartLoading() {
  const QString path = ToQString(view_.Document().GetFilePath());
  // Editing and undo are off while pieces are appended, so the user cannot type into a half-read
  // text and the appends are not recorded as undo steps.
  editor_->setReadOnly(true);
  editor_->document()->setUndoRedoEnabled(false);
  // Taken before reading: a write while the text is read shows as a change at the save.
  view_.NoteRead(FileStampOf(view_.Document().GetFilePath()));
  file_ = std::make_unique<QFile>(path);
  if (!file_->open(QIODevice::ReadOnly)) {
    // Nothing to edit: saving an empty text over a file that could not be read would
    // lose it.
    file_.reset();
    // The editor stays read-only, because FinishLoading is never reached; SetReadOnly also keeps
    // it so through unreadable_.
    unreadable_ = true;
    editor_->setPlaceholderText(QStringLiteral("Could not open file: ") + path);
    editor_->document()->setUndoRedoEnabled(true);
    return;
  }
  // The first lines show at once; the rest follows between events.
  if (LoadStep()) loadTimer_->start();
}

bool KFileDataEditWidget::LoadStep() {
  // Without an open file, which happens after loading has finished or failed, there is nothing to
  // read.
  if (!file_) return false;
  QElapsedTimer clock;
  clock.start();
  // The do-while reads at least one piece per call, even when the budget is already spent. A file
  // of 1 MiB is four pieces of kPieceBytes, read in one step if they take less than kStepBudgetMs
  // together.
  do {
    const QByteArray bytes = file_->read(kPieceBytes);
    // An empty read is taken as the end of the file.
    if (bytes.isEmpty()) {
      FinishLoading();
      return false;
    }
    // The splitter fills piece_ with this chunk's lines, and they are appended before the next
    // read reuses the buffer.
    lines_.Feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                piece_);
    AppendPiece(piece_);
  } while (clock.elapsed() < kStepBudgetMs);
  return true;
}

void KFileDataEditWidget::AppendPiece(const KTextLineSplitter::Piece& piece) {
  // An empty piece has nothing to append.
  if (piece.text.empty() && piece.states.empty() && piece.kept.empty()) return;
  QTextDocument* doc = editor_->document();
  // The first line of the piece goes into the last block (empty, or the whole text so far
  // when nothing was read yet).
  const int first = doc->blockCount() - 1;
  QTextCursor end(doc);
  end.movePosition(QTextCursor::End);
  end.insertText(FromUtf8(piece.text));
  QTextBlock block = doc->findBlockByNumber(first);
  int at = 0;
  // The walk only moves forward from the piece's first block, so each list is expected in
  // ascending line order. A line past the document's end gives an invalid block, which is skipped.
  const auto blockOfLine = [&](int line) {
    for (; at < line && block.isValid(); ++at)
      block = block.next();
    return block;
  };
  for (const auto& [line, state] : piece.states) {
    QTextBlock target = blockOfLine(line);
    if (target.isValid()) target.setUserState(state);
  }
  // The walk starts over for the kept lines, because the states loop has already moved it forward.
  block = doc->findBlockByNumber(first);
  at = 0;
  for (const KTextLineSplitter::KeptLine& kept : piece.kept) {
    QTextBlock target = blockOfLine(kept.line);
    // The block takes ownership of the user data.
    if (target.isValid()) target.setUserData(new KKeptLine(kept.bytes, FromUtf8(kept.shown)));
  }
}

void KFileDataEditWidget::FinishLoading() {
  loadTimer_->stop();
  file_.reset();
  // Finish hands over whatever the splitter still holds, such as a last line with no line end.
  lines_.Finish(piece_);
  AppendPiece(piece_);
  // A fresh Piece releases the reused buffers once loading is over.
  piece_ = KTextLineSplitter::Piece();
  editor_->document()->setUndoRedoEnabled(true);
  // Appending the text marked the document as modified, so the flag is cleared to mean that
  // nothing has been edited since the file was read.
  editor_->document()->setModified(false);
  editor_->setReadOnly(readOnly_ || unreadable_);
  // A line asked for while it was not yet read, by GoToLine or Reload, is shown now.
  if (pendingLine_ > 0) {
    const int line = pendingLine_;
    pendingLine_ = 0;
    GoToLine(line);
  }
}

// ---- KTextEditUi

bool KFileDataEditWidget::IsModified() const {
  // A text still being read never counts as modified.
  return !IsLoading() && editor_->document()->isModified();
}

void KFileDataEditWidget::SetModified(bool modified) {
  editor_->document()->setModified(modified);
}

std::string KFileDataEditWidget::FileBytes() {
  const std::string path = view_.Document().GetFilePath();
  // An empty or partial text would cut the file short.
  if (unreadable_) throw TBaseException("Could not open file: " + path);
  if (IsLoading()) throw TBaseException("The file is still being read: " + path);
  std::string out;
  // A byte order mark read with the file is written back in front.
  if (lines_.HasByteOrderMark()) out += "\xEF\xBB\xBF";
  const KLineCoding fileCoding = lines_.FileCoding();
  const KLineEnd usualEnd = lines_.UsualEnd();
  int number = 1;
  // number is the 1-based line number used in the error message.
  for (QTextBlock block = editor_->document()->begin(); block.isValid();
       block = block.next(), ++number) {
    const QString text = block.text();
    const auto* kept = dynamic_cast<const KKeptLine*>(block.userData());
    // The kept bytes are used only while the block still shows the same text. Once the user edits
    // that line, it is encoded like any other line.
    if (kept != nullptr && kept->Shown() == text) {
      out += kept->Bytes();
    } else {
      // The coding and the line end come from the state that AppendPiece stored in the block. The
      // file's own coding and usual end are passed along for use when a block has no such state.
      const KLineCoding coding = LineCodingOf(block.userState(), fileCoding);
      // A lone surrogate is refused before UTF-8 conversion, so it is reported rather than sent on
      // to EncodeLine.
      std::optional<char32_t> refused = LoneSurrogate(text);
      if (!refused) {
        const QByteArray utf8 = text.toUtf8();
        refused = EncodeLine(
            std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), coding, out);
      }
      if (refused) {
        // The refused character is selected before the throw, so the user sees where it is.
        SelectCharacter(block, *refused);
        throw TBaseException(UnwritableCharacterMessage(*refused, number, coding));
      }
    }
    // A line end goes between blocks but not after the last one. A file that ends with a line
    // break therefore ends with an empty last block: "a\r\nb" gives blocks "a" and "b" and is
    // written as "a", the end, then "b".
    if (block.next().isValid()) out += LineEndBytes(LineEndOf(block.userState(), usualEnd));
  }
  return out;
}

void KFileDataEditWidget::SelectCharacter(const QTextBlock& block, char32_t character) {
  // A character outside the Basic Multilingual Plane is two UTF-16 units long, so the selection
  // spans wanted.size() units rather than one.
  const QString wanted = QString::fromUcs4(&character, 1);
  const qsizetype at = block.text().indexOf(wanted);
  // If the character is not found, the selection is left as it was.
  if (at < 0) return;
  QTextCursor cursor(block);
  cursor.setPosition(block.position() + static_cast<int>(at));
  cursor.setPosition(block.position() + static_cast<int>(at + wanted.size()),
                     QTextCursor::KeepAnchor);
  editor_->setTextCursor(cursor);
  editor_->ensureCursorVisible();
}

void KFileDataEditWidget::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  // While loading, only the request is stored; FinishLoading applies it, and an unreadable file
  // stays read-only either way.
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
  // The caret's line is kept so that the reloaded text opens at the same place.
  const int line = editor_->textCursor().blockNumber() + 1;
  loadTimer_->stop();
  file_.reset();
  editor_->clear();
  lines_ = KTextLineSplitter();
  unreadable_ = false;
  // pendingLine_ is set before StartLoading, because its first LoadStep may finish the whole file
  // and call FinishLoading, which goes to the line and clears pendingLine_.
  pendingLine_ = line;
  editor_->setPlaceholderText(QString());
  StartLoading();
  // This branch is reached only when loading ended inside StartLoading without FinishLoading
  // clearing the line, as happens when the file cannot be opened.
  if (!IsLoading() && pendingLine_ > 0) {
    pendingLine_ = 0;
    GoToLine(line);
  }
}

bool KFileDataEditWidget::CanDo(int command) const {
  // While the text is still loading, text-changing commands are refused, because the editor is
  // read-only and later pieces would be appended after any edit.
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
      return !search_.isEmpty();
    case cmd::kEditFind:
    case cmd::kEditReplace:
    case cmd::kEditGoToLine:
      return true;
    default:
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
      // The cursor is a copy, but removing its selection still edits the shared document.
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
  // Surrounding spaces are ignored; text that is not a number, or a line below 1, does nothing. A
  // number past the last line goes to the last line.
  const int line = ToQString(*typed).trimmed().toInt(&ok);
  if (ok && line >= 1) GoToLine(line);
}

// ---- Search

KFindReplaceDialog& KFileDataEditWidget::SearchDialog() {
  // The dialog is a child of this window, and the QPointer becomes null if Qt destroys it.
  if (!dialog_) dialog_ = new KFindReplaceDialog(*this);
  return *dialog_;
}

void KFileDataEditWidget::ShowSearch(bool replace) {
  const QString selected = editor_->textCursor().selectedText();
  // In selectedText a line break shows as a paragraph separator, so a selection over several lines
  // is not used as the search text.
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
  // The search starts at the caret, after the current selection, so a match that is already
  // selected is not found again.
  QTextCursor found = doc->find(search_, editor_->textCursor(), flags);
  // If the only match is the current selection, the search from the top finds it again.
  if (found.isNull()) found = doc->find(search_, 0, flags);  // once around from the top
  if (found.isNull()) return false;
  editor_->setTextCursor(found);
  editor_->ensureCursorVisible();
  return true;
}

bool KFileDataEditWidget::ReplaceNext(const QString& with) {
  if (search_.isEmpty() || editor_->isReadOnly()) return false;
  QTextCursor cursor = editor_->textCursor();
  const Qt::CaseSensitivity cs = matchCase_ ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // Only a selection that equals the search text is replaced, with case compared per matchCase_;
  // the whole-word setting is not checked here. Any other selection is left as it is, and the next
  // match is found.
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
  edit.beginEditBlock();
  int count = 0;
  // Each search starts after the text just inserted, so replacement text that contains the search
  // text is not matched again.
  QTextCursor found = doc->find(search_, 0, flags);
  while (!found.isNull()) {
    found.insertText(with);
    ++count;
    found = doc->find(search_, found, flags);
  }
  edit.endEditBlock();
  return count;
}

QWidget* CreateFileDataEditWidget(KView& view, QWidget* parent) {
  // Any other kind of view gets no widget.
  auto* edit = dynamic_cast<KFileDataEditView*>(&view);
  return edit != nullptr ? new KFileDataEditWidget(*edit, parent) : nullptr;
}
