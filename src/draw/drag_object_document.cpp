/*
 * Owns the object container and a command handler built over it, passes mouse events to that
 * handler unless the document is locked, sends change notices to its registered listeners, and
 * saves and loads the drawing through the object stream. Saving writes the whole document to a
 * sibling ".tmp" file and renames it over the document path only after WriteTo and the flush both
 * succeed. Loading first empties the command stacks and the selection, because both refer to
 * objects the container is about to destroy. If reading fails, the container is cleared again. The
 * file is read with a size limit of kMaxFileBytes.
 */
#include "draw/drag_object_document.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "draw/command_handler.h"
#include "draw/drag_doc_implement.h"
#include "draw/draw_streamables.h"
#include "platform/doc_manager.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

// A null container is replaced by a TDragDocImplement, so container_ is never null afterwards;
// handler_ is built over it after SetOwner and is declared after container_, so it is destroyed
// first.
TDragObjectDocument::TDragObjectDocument(KDocManager& manager, KDocument* parent,
                                         std::unique_ptr<TDragDocImplementBase> container)
    : KDocument(manager, parent),
      container_(container ? std::move(container) : std::make_unique<TDragDocImplement>()) {
  container_->SetOwner(this);
  handler_ = std::make_unique<TCommandHandler>(*container_);
  RegisterDrawStreamables(KStreamableRegistry::Global());
}

TDragObjectDocument::~TDragObjectDocument() {
  // The scope object lives until the destructor body ends, so it spans both DestroyViews and
  // ClearStacks.
  const KDocManager::TeardownScope teardown(GetDocManager());
  // Views go before the drawing they show, commands before the listeners they tell.
  DestroyViews();
  handler_->ClearStacks();
}

void TDragObjectDocument::AddListener(TDragDocumentListener* listener) {
  // Null and already registered listeners are ignored, so each listener is told at most once per
  // notice.
  if (listener != nullptr &&
      std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
    listeners_.push_back(listener);
  }
}

void TDragObjectDocument::RemoveListener(TDragDocumentListener* listener) {
  // Removing a listener that was never added does nothing.
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void TDragObjectDocument::NotifyDragViews(const TDragNotice& notice) {
  // A copy: a view may detach itself while being told.
  const auto listeners = listeners_;
  for (TDragDocumentListener* l : listeners)
    l->OnDragNotice(notice);
}

// --- File ----------------------------------------------------------------------------------

bool TDragObjectDocument::WriteTo(KObjectStreamWriter& out) const {
  container_->Write(out);
  // Stops before WriteExtra once the container has failed the stream, so a derived class never
  // appends to a broken stream.
  if (out.Failed()) return false;
  return WriteExtra(out) && !out.Failed();
}

bool TDragObjectDocument::ReadFrom(KObjectStreamReader& in) {
  // The objects are replaced: commands kept from before would act on objects that are
  // gone, and a selection would name them.
  handler_->ClearStacks();
  container_->DeselectAll();
  container_->Read(in);
  if (in.Failed()) return false;
  return ReadExtra(in) && !in.Failed();
}

bool TDragObjectDocument::Commit(bool force) {
  // A clean document counts as saved unless forced; a document with no path has nowhere to go and
  // fails.
  if (!IsDirty() && !force) return true;
  if (GetDocPath().empty()) return false;
  const std::filesystem::path path(GetDocPath());
  // For example, "plan.qd" is first written as "plan.qd.tmp".
  std::filesystem::path temp = path;
  temp += ".tmp";
  bool ok = false;
  {
    // The inner block closes the file before the rename, so the file that gets renamed is
    // complete.
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (file) {
      KObjectStreamWriter out(file);
      ok = WriteTo(out);
      out.Flush();
      ok = ok && !out.Failed();
    }
  }
  std::error_code ec;
  // On any write or rename failure the temporary file is removed and the existing file stays as it
  // was.
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  MarkSaved();
  return true;
}

void TDragObjectDocument::MarkSaved() {
  handler_->ClearStacks();
  container_->ChangeState(7);
}

// --- Mouse ---------------------------------------------------------------------------------

bool TDragObjectDocument::MouseDown(std::uint32_t keys, TPoint point, float tolerance) {
  // A locked document returns false, and the view then also refuses to start a rubber band.
  return !locked_ && handler_->MouseDown(keys, point, tolerance);
}

void TDragObjectDocument::MouseMove(TPoint point, bool force) {
  if (!locked_) handler_->MouseMove(point, force);
}

bool TDragObjectDocument::MouseUp(TPoint point) {
  // A locked document reports the release as ended, so the view ends its capture.
  return locked_ || handler_->MouseUp(point);
}

bool TDragObjectDocument::DoubleClick(TPoint point, float tolerance) {
  return !locked_ && handler_->DoubleClick(point, tolerance);
}

std::vector<std::int32_t> TDragObjectDocument::QueryPopup(std::uint32_t keys, TPoint point,
                                                          float tolerance) {
  // The popup query is not blocked by the lock.
  return handler_->QueryPopup(keys, point, tolerance);
}

bool TDragObjectDocument::RightDoubleClick(TPoint point) {
  return !locked_ && handler_->RightDoubleClick(point);
}

bool TDragObjectDocument::Open(const std::string& path) {
  // An empty path reopens the current document path; a non-empty one replaces it first.
  if (!path.empty()) SetDocPath(path);
  handler_->ClearStacks();
  container_->DeselectAll();
  container_->Clear();
  // With no path at all, the result is a new empty drawing.
  if (GetDocPath().empty()) {
    container_->ChangeState(0);
    return true;
  }
  std::ifstream file(std::filesystem::path(GetDocPath()), std::ios::binary);
  if (!file) return false;
  KObjectStreamReader in = KObjectStreamReader::FromStream(file, kMaxFileBytes);
  if (!ReadFrom(in)) {
    // Half a drawing is worse than none.
    container_->DeselectAll();
    container_->Clear();
    return false;
  }
  container_->ChangeState(0);
  return true;
}

bool TDragObjectDocument::Revert(bool clear) {
  // Reloading runs only when the base Revert succeeds.
  if (!KDocument::Revert(clear)) return false;
  return Open(GetDocPath());
}

// --- Status -------------------------------------------------------------------------------

std::string TDragObjectDocument::FormatStatus(std::int32_t kind, double value) const {
  if (kind != 1 && kind != 2) return {};
  const double limit = 2147483647.0;
  // Non-finite values show as 0, and the rest are clamped to the int32 range before the cast. For
  // example, kind 1 with 12.5 rounds to 13 and gives "x : 13".
  const double rounded = std::isfinite(value) ? std::clamp(std::round(value), -limit, limit) : 0.0;
  return (kind == 1 ? "x : " : "y : ") + std::to_string(static_cast<std::int32_t>(rounded));
}

void TDragObjectDocument::ShowStatus() {
  // Kind 0 sends the empty text, which blanks the bar without clearing the record.
  if (messageBar_) messageBar_(status_.kind != 0 ? std::string_view(status_.text) : "");
}

void TDragObjectDocument::ClearStatus() {
  status_ = {};
  if (messageBar_) messageBar_("");
}

void TDragObjectDocument::SetLocked(bool locked) {
  locked_ = locked;
  // Locking drops the selection; unlocking does not bring it back.
  if (locked) container_->DeselectAll();
}

}  // namespace quill
