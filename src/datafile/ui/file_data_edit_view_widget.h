#pragma once
// The window of a data file's text view: a QPlainTextEdit holding the file's text, and
// the find / replace dialog. A file is read in pieces of kPieceBytes between events, so a
// file of tens of megabytes shows its first lines at once and never blocks the window
// for long; the text stays read-only until the last piece is in.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "datafile/data_file_text.h"
#include "datafile/file_data_edit_view.h"

class QFile;
class QPlainTextEdit;
class QTextBlock;
class QTimer;
class KFindReplaceDialog;

class KFileDataEditWidget : public QWidget, public KTextEditUi {
  Q_OBJECT
 public:
  /// Bytes read and shown per piece.
  static constexpr qint64 kPieceBytes = 256 * 1024;
  /// Pieces read in one go before the window gets its events again, as long as they
  /// take less than this many milliseconds together.
  static constexpr int kStepBudgetMs = 40;

  explicit KFileDataEditWidget(KFileDataEditView& view, QWidget* parent = nullptr);
  ~KFileDataEditWidget() override;

  QPlainTextEdit& Editor() { return *editor_; }
  bool IsLoading() const { return file_ != nullptr; }
  /// Reads pieces for up to kStepBudgetMs (at least one); false once the whole file is in.
  /// The window runs it from a timer; tests and the benchmark call it directly.
  bool LoadStep();
  /// The find / replace dialog (made on first use).
  KFindReplaceDialog& SearchDialog();

  // ---- Search, as the dialog and Find Next use it
  void SetSearch(const QString& text, bool matchCase, bool wholeWord);
  /// Selects the next match after the caret, wrapping around once; false when none.
  bool FindNext();
  /// Replaces the selection when it is a match, then finds the next one.
  bool ReplaceNext(const QString& with);
  /// Replaces every match (one undo step); the number replaced.
  int ReplaceAll(const QString& with);

  // ---- KTextEditUi
  bool IsModified() const override;
  void SetModified(bool modified) override;
  std::string FileBytes() override;
  void SetReadOnly(bool readOnly) override;
  void GoToLine(int line) override;
  void Reload() override;
  bool CanDo(int command) const override;
  void Do(int command) override;

 private:
  void StartLoading();
  void FinishLoading();
  /// Appends the lines of one piece, each block carrying its line's end and coding.
  void AppendPiece(const KTextLineSplitter::Piece& piece);
  /// Selects the first `character` of the block, to show what a save refused.
  void SelectCharacter(const QTextBlock& block, char32_t character);
  void AskLine();
  void ShowSearch(bool replace);

  KFileDataEditView& view_;
  QPlainTextEdit* editor_;
  QTimer* loadTimer_;
  std::unique_ptr<QFile> file_;
  /// The file's lines as read: their ends and codings, for writing them back.
  KTextLineSplitter lines_;
  KTextLineSplitter::Piece piece_;  ///< the lines of the last piece read (buffers reused)
  bool readOnly_ = false;           ///< what the view asks; loading keeps the control read-only
  bool unreadable_ = false;
  int pendingLine_ = 0;
  QString search_;
  bool matchCase_ = false;
  bool wholeWord_ = false;
  QPointer<KFindReplaceDialog> dialog_;
};

/// The window of a data file's text view, or null for other views (a view-widget factory).
QWidget* CreateFileDataEditWidget(KView& view, QWidget* parent);
