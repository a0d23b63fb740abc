#pragma once
// A document made of drawing objects: it owns the object container, tells its views
// about changes, keeps the status read-out record, and saves and loads the objects
// through the object stream.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "draw/drag_doc_implement_base.h"
#include "draw/drag_notice.h"
#include "platform/document.h"

namespace quill {

class KObjectStreamWriter;
class KObjectStreamReader;
class TCommandHandler;

/// The text and position shown in the frame's message bar while the mouse works on
/// the drawing. kind 0: nothing to show.
struct TDragStatusRecord {
  std::string text;
  TPoint start;
  TPoint current;
  std::int32_t kind = 0;
};

class TDragObjectDocument : public KDocument {
 public:
  /// Largest drawing file read; anything longer is not one of ours.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  /// Takes the container (a general one when none is given) and becomes its owner.
  explicit TDragObjectDocument(KDocManager& manager, KDocument* parent = nullptr,
                               std::unique_ptr<TDragDocImplementBase> container = nullptr);
  ~TDragObjectDocument() override;
  TDragObjectDocument(const TDragObjectDocument&) = delete;
  TDragObjectDocument& operator=(const TDragObjectDocument&) = delete;

  TDragDocImplementBase& Container() const { return *container_; }
  /// Runs the commands of this document and keeps its undo and redo stacks.
  TCommandHandler& Handler() const { return *handler_; }

  // --- Mouse (logical units; tolerance: the handle tolerance) ---------------------------------
  // A locked document ignores the mouse.
  /// True when a command took the press (false: the view starts a rubber band).
  bool MouseDown(std::uint32_t keys, TPoint point, float tolerance);
  void MouseMove(TPoint point, bool force);
  /// True when the running command ended (or none ran).
  bool MouseUp(TPoint point);
  bool DoubleClick(TPoint point, float tolerance);
  /// The command ids of the popup menu at point.
  std::vector<std::int32_t> QueryPopup(std::uint32_t keys, TPoint point, float tolerance);
  bool RightDoubleClick(TPoint point);
  /// The document was saved: the stacks are emptied and it is clean.
  void MarkSaved();

  // --- Views ---------------------------------------------------------------------------------
  void AddListener(TDragDocumentListener* listener);
  void RemoveListener(TDragDocumentListener* listener);
  /// Tells the drawing views (the listeners) of a change.
  void NotifyDragViews(const TDragNotice& notice);

  // --- File ----------------------------------------------------------------------------------
  /// Saves to the document's path (unless clean and not forced): the container, then
  /// WriteExtra. The file is replaced only once everything was written.
  bool Commit(bool force) override;
  /// Clears the container (destroying its objects) and, with a path (path, else the
  /// document's own), reads the drawing from it.
  bool Open(const std::string& path) override;
  /// Reads the document again from its file.
  bool Revert(bool clear) override;
  virtual bool CanOpen() const { return true; }
  /// The whole document in a stream: the container, then WriteExtra.
  bool WriteTo(KObjectStreamWriter& out) const;
  bool ReadFrom(KObjectStreamReader& in);
  /// Hooks run after the container on save and load.
  virtual bool WriteExtra(KObjectStreamWriter& /*out*/) const { return true; }
  virtual bool ReadExtra(KObjectStreamReader& /*in*/) { return true; }

  // --- Status read-out -------------------------------------------------------------------------
  bool ShowStatusEnabled() const { return showStatus_; }
  void SetShowStatusEnabled(bool show) { showStatus_ = show; }
  std::int32_t MinStatusSteps() const { return minStatusSteps_; }
  const TDragStatusRecord& StatusRecord() const { return status_; }
  void SetStatusRecord(TDragStatusRecord record) { status_ = std::move(record); }
  /// Where the message-bar text goes (the frame sets it; none: nowhere).
  void SetMessageBar(std::function<void(std::string_view)> bar) { messageBar_ = std::move(bar); }
  /// Kind 1 "x : %d", kind 2 "y : %d" of the value rounded; anything else empty.
  virtual std::string FormatStatus(std::int32_t kind, double value) const;
  /// The record's text to the message bar (the empty text for kind 0).
  virtual void ShowStatus();
  /// Clears the record and the message bar.
  virtual void ClearStatus();
  /// The read-out box is drawn on white (else its text over the page).
  virtual bool OpaqueReadout() const { return true; }

  // --- Options
  // -------------------------------------------------------------------------------------
  std::int32_t ShowGrid() const { return showGrid_; }
  void SetShowGrid(std::int32_t show) { showGrid_ = show; }
  bool IsLocked() const { return locked_; }
  /// A locked document ignores the mouse; locking clears the selection.
  void SetLocked(bool locked);
  void SelectObject(TDragObject* object) { container_->Select(object); }

 private:
  std::unique_ptr<TDragDocImplementBase> container_;
  std::unique_ptr<TCommandHandler> handler_;  // after the container: goes first
  std::vector<TDragDocumentListener*> listeners_;
  bool showStatus_ = true;
  bool secondStatus_ = false;
  std::int32_t minStatusSteps_ = 3;
  TDragStatusRecord status_;
  std::function<void(std::string_view)> messageBar_;
  std::int32_t showGrid_ = 1;
  bool locked_ = false;
};

}  // namespace quill
