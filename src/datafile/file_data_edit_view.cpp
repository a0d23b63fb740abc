/*
 * The view routes the edit commands to a text widget attached later through AttachUi. Without a
 * widget every command is disabled, and a requested line waits in pendingLine_. The view is
 * read-only when the document or the file on disk is, and then commands that change the text are
 * refused. stamp_ is compared with the file's current stamp to tell a change on disk.
 */
#include "datafile/file_data_edit_view.h"

#include <charconv>

#include "datafile/file_data_document.h"
#include "platform/command_ids.h"
#include "platform/errors.h"
#include "platform/view_names.h"

namespace {
using namespace quill::cmd;
constexpr int kCommands[] = {kEditUndo,     kEditRedo,    kEditCut,     kEditCopy,
                             kEditPaste,    kEditDelete,  kEditClear,   kEditFind,
                             kEditFindNext, kEditReplace, kEditGoToLine};
}  // namespace

KFileDataEditView::KFileDataEditView(KFileDataDocument& document)
    : KView(document), document_(document) {
  for (int command : kCommands) {
    // CanDo is checked again when the command runs, because the state may change after the menu
    // was enabled.
    OnCommand(command, [this, command] {
      if (CanDo(command)) ui_->Do(command);
    });
    OnEnable(command, [this, command](KCommandEnabler& ce) { ce.Enable(CanDo(command)); });
  }
}

KFileDataEditView::~KFileDataEditView() = default;

std::string KFileDataEditView::GetViewName() const {
  return quill::views::kEditView;
}

int KFileDataEditView::GetMenuId() const {
  return kEditViewMenu;
}

int KFileDataEditView::GetAcceleratorId() const {
  return kEditViewAccelerators;
}

// Attaching applies the read-only state and the waiting line; a null widget detaches the view.
void KFileDataEditView::AttachUi(KTextEditUi* ui) {
  ui_ = ui;
  if (ui_ == nullptr) return;
  ApplyReadOnly();
  if (pendingLine_ > 0) {
    ui_->GoToLine(pendingLine_);
    pendingLine_ = 0;
  }
}

void KFileDataEditView::SetModified(bool modified) {
  if (ui_ != nullptr) ui_->SetModified(modified);
}

std::string KFileDataEditView::FileBytes() {
  // Commit checks HasUi first, so only other callers reach this throw.
  if (ui_ == nullptr) throw TBaseException("There is no text to save");
  return ui_->FileBytes();
}

void KFileDataEditView::DropEdits() {
  if (ui_ != nullptr) ui_->Reload();
}

std::string KFileDataEditView::GetTabMark() const {
  // The modified mark wins over the read-only mark.
  if (IsModified()) return " *";
  return IsReadOnly() ? " (read-only)" : std::string();
}

bool KFileDataEditView::IsReadOnly() const {
  return document_.IsReadOnly() || document_.IsFileReadOnlyOnDisk();
}

void KFileDataEditView::ApplyReadOnly() {
  if (ui_ != nullptr) ui_->SetReadOnly(IsReadOnly());
}

void KFileDataEditView::GoToLine(int line) {
  if (line < 1) return;
  if (ui_ == nullptr) {
    pendingLine_ = line;
    return;
  }
  ui_->GoToLine(line);
}

bool KFileDataEditView::ChangedOnDisk() const {
  return FileStampOf(document_.GetFilePath()) != stamp_;
}

bool KFileDataEditView::FileChangedOnDisk() {
  // It reloads only when there are no unsaved edits, so typed text is never replaced; true means
  // the text was reloaded.
  if (ui_ == nullptr || ui_->IsModified() || !ChangedOnDisk()) return false;
  ui_->Reload();
  return true;
}

// Copy, Find, FindNext and GoToLine leave the text alone and so stay allowed when the view is
// read-only.
bool KFileDataEditView::ChangesText(int command) {
  switch (command) {
    case kEditUndo:
    case kEditRedo:
    case kEditCut:
    case kEditPaste:
    case kEditDelete:
    case kEditClear:
    case kEditReplace:
      return true;
    default:
      return false;
  }
}

bool KFileDataEditView::CanDo(int command) const {
  if (ui_ == nullptr) return false;
  if (ChangesText(command) && IsReadOnly()) return false;
  return ui_->CanDo(command);
}

int LineOfErrorMessage(const std::string& message) {
  static const std::string kKey = "line ";
  const std::size_t at = message.find(kKey);
  if (at == std::string::npos) return 0;
  const char* first = message.data() + at + kKey.size();
  const char* last = message.data() + message.size();
  int line = 0;
  const auto [end, ec] = std::from_chars(first, last, line);
  if (ec != std::errc() || end == first || line < 1) return 0;
  return line;
}
