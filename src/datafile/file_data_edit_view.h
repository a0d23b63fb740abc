#pragma once
// The text window of a data file ("Edit View" of the "snp" and "prn" types): the file's
// text in an edit control, with the edit and search commands. The view holds the rules
// (which commands are open to a read-only file, the line to show once the text is there)
// and talks to its control through KTextEditUi; the control holds the text itself, so a
// large file is not kept twice.

#include <string>

#include "platform/file_stamp.h"
#include "platform/view.h"

class KFileDataDocument;

/// What the view asks of its edit control.
class KTextEditUi {
 public:
  virtual ~KTextEditUi() = default;
  /// True while the text differs from what was last read or saved.
  virtual bool IsModified() const = 0;
  virtual void SetModified(bool modified) = 0;
  /// The bytes to write to the file: every line as it was read unless it was edited, each
  /// with its own end; an edited or new line in its line's (or the file's) encoding.
  /// Throws TBaseException naming the first character the encoding cannot hold (and shows
  /// it), or when there is no whole text to write.
  virtual std::string FileBytes() = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
  /// Puts the caret at the start of the 1-based line (the last one when beyond) and shows it.
  virtual void GoToLine(int line) = 0;
  /// Reads the file again into the control (dropping edits), keeping the caret's line.
  virtual void Reload() = 0;
  /// Whether the control can carry out an edit or search command now (a selection to
  /// copy, something to undo, a previous search to repeat ...).
  virtual bool CanDo(int command) const = 0;
  virtual void Do(int command) = 0;
};

class KFileDataEditView : public KView {
 public:
  explicit KFileDataEditView(KFileDataDocument& document);
  ~KFileDataEditView() override;

  std::string GetViewName() const override;
  int GetMenuId() const override;
  int GetAcceleratorId() const override;
  std::string GetTabMark() const override;

  KFileDataDocument& Document() const { return document_; }

  /// The window attaches its control (null detaches it); the read-only state and a line
  /// asked for before are passed on.
  void AttachUi(KTextEditUi* ui);
  bool HasUi() const { return ui_ != nullptr; }

  bool IsModified() const { return ui_ != nullptr && ui_->IsModified(); }
  void SetModified(bool modified);
  /// What a save writes (KTextEditUi::FileBytes); throws TBaseException.
  std::string FileBytes();
  /// Drops the edits: the text is read from the file again.
  void DropEdits();
  /// Read-only when the data file is marked so or its file cannot be written.
  bool IsReadOnly() const;
  /// Passes the document's read-only state to the control.
  void ApplyReadOnly();
  /// Shows the line (at once, or when the control is attached).
  void GoToLine(int line);
  int PendingLine() const { return pendingLine_; }

  /// The text is read from the file, or was written to it, as it is on disk now.
  void NoteRead(const KFileStamp& stamp) { stamp_ = stamp; }
  /// Something else wrote (or removed) the file since the text was read or saved.
  bool ChangedOnDisk() const;
  /// The file changed on disk: a window without unsaved edits shows the new text (not
  /// after its own save), so it never holds stale text to save over it. True when the
  /// text is read again.
  bool FileChangedOnDisk();

  /// Commands that change the text; a read-only file greys them.
  static bool ChangesText(int command);

 private:
  bool CanDo(int command) const;

  KFileDataDocument& document_;
  KTextEditUi* ui_ = nullptr;
  int pendingLine_ = 0;
  KFileStamp stamp_;
};

/// The 1-based line a data file error message names ("Error reading line 12: ..."), or 0.
int LineOfErrorMessage(const std::string& message);
