/*
 * The document reads its file lazily: the changed mark is set at construction and by
 * MarkOutOfDate, and a failed load sets it again. While it is set, each accessor's EnsureLoaded
 * calls Load, which records the file's write time, opens the file, builds a KRawFileReader or a
 * KEesofFileReader and reads it. Only the reader is kept after a read. CheckFileChanged compares
 * the recorded time with the disk and marks the document out of date when the file is newer.
 * Commit writes the text view's bytes through ReplaceFileSafely, and first asks the user when the
 * file changed on disk after the text was read.
 */
#include "datafile/file_data_document.h"

#include <new>
#include <system_error>

#include "datafile/file_data_edit_view.h"
#include "datafile/raw_file_reader.h"
#include "datafile/touchstone_reader.h"
#include "platform/doc_manager.h"
#include "platform/file_stamp.h"
#include "platform/safe_file_system.h"
#include "platform/ui_services.h"
#include "platform/view.h"

namespace fs = std::filesystem;

KFileDataDocument::KFileDataDocument(KDocManager& manager, std::string path, std::string name,
                                     int readerKind)
    : TSimDataDocument(std::move(name)), KDocument(manager), path_(std::move(path)) {
  // The base setter is called directly, so the override's compare-and-mark step is skipped; the
  // mark is set just below anyway.
  TSimDataDocument::SetReaderKind(readerKind);
  SetDocPath(path_);
  MarkChanged(kMarkChanged);  // nothing read yet
}

namespace {
// A function-local static: made on first use and shared by every standalone document.
KDocManager& StandaloneManager() {
  static KDocManager manager("QUILLVIEW+");
  return manager;
}
}  // namespace

KFileDataDocument::KFileDataDocument(std::string path, std::string name, int readerKind)
    : KFileDataDocument(StandaloneManager(), std::move(path), std::move(name), readerKind) {}

KFileDataDocument::~KFileDataDocument() {
  const KDocManager::TeardownScope teardown(GetDocManager());
  DestroyViews();
}

void KFileDataDocument::SetFilePath(std::string path) {
  path_ = std::move(path);
  // The title is taken before SetDocPath and set again after, so changing the path keeps the title
  // shown.
  const std::string title = GetTitle();
  SetDocPath(path_);
  SetTitle(title);
}

KFileDataEditView* KFileDataDocument::EditView() const {
  for (const auto& view : GetViews()) {
    if (auto* edit = dynamic_cast<KFileDataEditView*>(view.get())) return edit;
  }
  return nullptr;
}

bool KFileDataDocument::HasUnsavedEdits() const {
  const KFileDataEditView* view = EditView();
  return view != nullptr && view->IsModified();
}

bool KFileDataDocument::IsDirty() const {
  return HasUnsavedEdits();
}

bool KFileDataDocument::SaveEdits() {
  return Commit(false);
}

bool KFileDataDocument::Commit(bool force) {
  commitCancelled_ = false;
  KFileDataEditView* view = EditView();
  // No open view, or a view without its widget, means there is no text, and that counts as
  // success.
  if (view == nullptr || !view->HasUi()) return true;  // no text to write
  // force writes the text even when it has no edits.
  if (!view->IsModified() && !force) return true;
  // What another program wrote since the text was read is never overwritten unasked.
  if (view->ChangedOnDisk()) {
    switch (AskToSaveOverChange()) {
      case KMsgAnswer::Yes:
        break;
      case KMsgAnswer::No:
        // No: the view reloads the disk text and the document is marked out of date, so readers
        // take the disk version too.
        view->DropEdits();
        MarkOutOfDate();
        return true;
      // Cancel and any other answer land here; commitCancelled_ lets the caller tell a cancel from
      // a failed write.
      default:
        commitCancelled_ = true;
        return false;
    }
  }
  KWaitCursor wait;
  try {
    SaveText(view->FileBytes());
  } catch (const TBaseException& e) {
    quill::platform::UI().MessageBox("Error saving data file", e.what(), KMsgIcon::Exclamation,
                                     KMsgButtons::Ok);
    return false;
  }
  // The view records the new stamp, so this write is not later taken as a change by another
  // program.
  view->SetModified(false);
  view->NoteRead(FileStampOf(path_));
  return true;
}

KMsgAnswer KFileDataDocument::AskToSaveOverChange() const {
  // A missing file changes both the question and the meaning of Yes.
  const bool removed = !FileStampOf(path_).exists;
  const std::string text =
      "The file " + path_ + (removed ? " was removed from the disk" : " was changed on disk") +
      " after its text was read.\n\n" +
      (removed ? "Yes: save your edits as the file.\n" : "Yes: save your edits over it.\n") +
      "No: drop your edits and show the file as it is on disk.\n"
      "Cancel: keep your edits unsaved and the file as it is.";
  return quill::platform::UI().MessageBox("Save Data File", text, KMsgIcon::Question,
                                          KMsgButtons::YesNoCancel);
}

void KFileDataDocument::SaveText(const std::string& text) {
  KSafeWriteTexts texts;
  texts.createFailed = "Could not create a temporary file in the folder of " + path_;
  texts.protectedTarget = "Data file is read-only: " + path_;
  texts.renameFailed = "Could not rename temporary file as " + path_;
  // The text's bytes are written as they are; the texts give the messages for each failure step of
  // the replacement.
  ReplaceFileSafely(
      path_,
      [&text](std::ostream& out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
      },
      texts);
  // Graphs follow what is on disk now.
  MarkOutOfDate();
}

void KFileDataDocument::SetReadOnly(bool readOnly) {
  TSimDataDocument::SetReadOnly(readOnly);
  if (KFileDataEditView* view = EditView()) view->ApplyReadOnly();
}

void KFileDataDocument::SetReaderKind(int kind) {
  // The document is marked only when the kind really changes, so setting the same kind forces no
  // re-read.
  if (kind != GetReaderKind()) MarkOutOfDate();
  TSimDataDocument::SetReaderKind(kind);
}

void KFileDataDocument::Load() {
  // An earlier reader and input are dropped, so each load starts from nothing.
  if (reader_) {
    reader_.reset();
    input_.reset();
  }
  // The time is taken before the file is read: a write during the read then shows as a
  // change at the next check instead of being lost. It is kept even when the read fails,
  // so a damaged file is read again only once it is written again.
  std::error_code ec;
  // The error_code form does not throw; an unreadable time is stored as min and then raises the
  // open failure below.
  const fs::file_time_type time = fs::last_write_time(path_, ec);
  readTried_ = true;
  fileTime_ = ec ? fs::file_time_type::min() : time;
  input_ = KTextInput::OpenFile(path_);
  if (!input_ || ec) {
    input_.reset();
    throw TBaseException("Could not open file: " + path_);
  }
  if (GetReaderKind() == kReaderRaw) {
    // The project's format is not owned; without one a default-constructed format applies.
    reader_ =
        std::make_unique<KRawFileReader>(*input_, rawFormat_ ? *rawFormat_ : KFileFormatBuffer{});
  } else {
    reader_ = std::make_unique<KEesofFileReader>(*input_);
  }
  try {
    reader_->Read();
  } catch (const std::bad_alloc&) {
    input_.reset();
    throw TBaseException("Not enough memory to read file: " + path_);
  } catch (...) {
    input_.reset();
    throw;
  }
  // The input is needed only during the read; the reader keeps the results.
  input_.reset();
}

void KFileDataDocument::EnsureLoaded() {
  // IsChanged is the out-of-date mark; without it the last read stands.
  if (!IsChanged()) return;
  try {
    Load();
  } catch (const TBaseException& e) {
    SetError(3, e.what());
    // The mark is set again, so the next accessor tries the read again and throws again.
    MarkChanged(kMarkChanged);
    throw;
  }
  ClearError();
  ClearMarks(kMarkChanged);
}

int KFileDataDocument::PortCount() {
  EnsureLoaded();
  return reader_ ? reader_->PortCount() : 0;
}

int KFileDataDocument::PointCount() {
  EnsureLoaded();
  return reader_ ? reader_->RecordCount() : 0;
}

double KFileDataDocument::FrequencyAt(int i) {
  EnsureLoaded();
  return reader_ ? reader_->FrequencyAt(i) : 0.0;
}

const std::complex<double>* KFileDataDocument::SMatrixAt(int i) {
  EnsureLoaded();
  return reader_ ? reader_->ElementsAt(i) : nullptr;
}

const std::vector<KNoiseRecord>& KFileDataDocument::Noise() {
  // A static empty list gives a reference that stays valid when there is no reader.
  static const std::vector<KNoiseRecord> kNone;
  EnsureLoaded();
  return reader_ ? reader_->Noise() : kNone;
}

std::string KFileDataDocument::FormatVersion() {
  EnsureLoaded();
  return reader_ ? reader_->FormatVersion() : std::string();
}

std::vector<double> KFileDataDocument::ReferenceImpedances() {
  EnsureLoaded();
  return reader_ ? reader_->ReferenceImpedances() : std::vector<double>();
}

KDataFileReader::KLayout KFileDataDocument::Layout() {
  EnsureLoaded();
  return reader_ ? reader_->Layout() : KDataFileReader::KLayout();
}

bool KFileDataDocument::CheckFileChanged() {
  // A file never read is out of date already and is read when first needed.
  if (!readTried_) return true;
  std::error_code ec;
  const fs::file_time_type now = fs::last_write_time(path_, ec);
  // A failed time query or a time not newer counts as unchanged, so a file set back to an older
  // time is not noticed; after a failed read stored min, any readable time counts as newer.
  if (ec || !(fileTime_ < now)) return true;
  MarkOutOfDate();
  // The view reloads itself only when it holds no unsaved edits.
  if (KFileDataEditView* view = EditView()) view->FileChangedOnDisk();
  return false;
}

void KFileDataDocument::MarkOutOfDate() {
  MarkChanged(kMarkChanged);
}

std::string KFileDataDocument::Description() const {
  return GetName() + " in file " + path_;
}

void KFileDataDocument::SetDisplayReference(const KDisplayReference& reference) {
  // Setting an equal value leaves the mark alone and forces no re-read of dependents.
  if (reference == displayReference_) return;
  displayReference_ = reference;
  MarkOutOfDate();
}

void KFileDataDocument::SetPortPairing(KPortPairing pairing) {
  if (pairing == portPairing_) return;
  portPairing_ = pairing;
  MarkOutOfDate();
}
