#pragma once
// Every change the user makes in a drawing view is a command: it applies itself, undoes
// and redoes itself, and lives on the undo stack. Mouse commands stay active while the
// button is held and receive the mouse events; their feedback is drawn by the view over
// its cached picture of the page (DrawFeedback), so nothing is ever erased by redrawing.

#include <cstdint>
#include <string>
#include <vector>

#include "draw/drag_list.h"
#include "draw/geometry.h"
#include "draw/view_mapping.h"
#include "platform/dc_types.h"

namespace quill {

class KDC;
class TDragDocImplementBase;
class TDragObjectDocument;

/// Where a read-out box lies from its read-out point (in the units of the device
/// context it was measured on) and where its first line starts.
struct KReadoutLayout {
  KRectF box;
  KPointF text;
  double lineHeight = 0.0;
};

class TCommand {
 public:
  TCommand() = default;
  TCommand(const TCommand&) = delete;
  TCommand& operator=(const TCommand&) = delete;
  /// An active command puts the default cursor back and switches automatic scrolling on.
  virtual ~TCommand();

  virtual void Do() = 0;
  virtual void Undo() = 0;
  virtual void Redo() = 0;
  /// True when the command changed something and belongs on the undo stack.
  virtual bool IsUndoable() const = 0;
  /// The object that created the command becomes selected when it starts.
  virtual bool SelectsTarget() const { return true; }
  virtual void MouseMove(TPoint /*point*/, bool /*force*/) {}
  /// The button was released; false when the command goes on.
  virtual bool MouseUp(TPoint /*point*/) { return true; }
  virtual void MouseDown(TPoint /*point*/) {}
  virtual void RightButtonDown(TPoint /*point*/) {}
  virtual void DoubleClick(TPoint /*point*/) {}
  virtual void RightDoubleClick(TPoint /*point*/) {}
  /// Draws what a running command shows (outlines, rubber lines) over the page.
  virtual void DrawFeedback(KDC& /*dc*/) const {}
  /// The name shown for the command in the Undo and Redo menu hints.
  virtual std::string Name() const { return {}; }

  bool IsActive() const { return active_; }
  bool IsDone() const { return done_; }
  TDragDocImplementBase* Container() const { return container_; }
  void SetContainer(TDragDocImplementBase* container) { container_ = container; }

 protected:
  /// Tells the views (no container: nobody).
  void Notify(std::int32_t code, std::int32_t value = 0) const;
  /// The running command's feedback changed: the views repaint their overlay.
  void FeedbackChanged() const;
  TDragObjectDocument* Document() const;

  bool active_ = false;
  bool done_ = true;
  TDragDocImplementBase* container_ = nullptr;
};

/// A command driven by the mouse from a press to the release.
class TMouseCommand : public TCommand {
 public:
  /// Copies the selection into objects(); the command becomes active.
  void Do() override;

  virtual std::int32_t GetReadoutLevel() const { return readoutLevel_; }
  virtual std::int32_t GetReadoutDelay() const { return readoutDelay_; }
  /// Mouse points snap to the container's grid.
  virtual bool CanSnap() const;
  /// The two lines of the read-out box at point: offsets from the start point (relative
  /// status) or the absolute position. Empty when the command shows none.
  virtual std::vector<std::string> FormatReadout(TPoint point) const;
  /// The point the read-out box belongs to when the mouse is at `mouse` (logical).
  virtual TPoint ReadoutPoint(TPoint mouse) const { return mouse; }
  /// The box of `lines` measured on dc (which has the read-out font): their extent
  /// with a quarter of the text height as margin, below and right of the pointer.
  virtual KReadoutLayout ReadoutLayout(KDC& dc, const std::vector<std::string>& lines) const;
  virtual TPoint GetGridSpacing() const;
  std::string Name() const override { return name_; }

  const KDragList& Objects() const { return objects_; }
  bool FeedbackShown() const { return feedbackShown_; }
  /// The point the read-out measures from.
  virtual TPoint StartPoint() const { return {}; }

 protected:
  /// p snapped to the grid spacing (and kept inside the coordinate limit).
  TPoint Snapped(TPoint p) const;
  /// Gives the document the status record (name, start, current point, kind).
  void SetStatus(TPoint start, TPoint current, std::int32_t kind) const;
  void ClearStatus() const;
  /// Deselects everything and selects objects() again.
  void ReselectObjects() const;

  KDragList objects_;
  bool feedbackShown_ = false;
  std::int32_t readoutLevel_ = 0;
  std::int32_t readoutDelay_ = 0;
  std::string name_ = "NOTHING";
};

/// Coordinate rules of commands: objects stay within +-kCommandLimit logical units.
inline constexpr std::int32_t kCommandLimit = TViewMapping::kCoordinateLimit;
/// p snapped to the grid g, kept inside the limit.
TPoint SnapToGrid(TPoint p, TPoint g);
/// d reduced so that r displaced by it stays inside the limit.
TPoint ClampOffset(TPoint d, const TRect& r);
/// The union of the bounding rectangles of the objects; none when empty.
TRect UnionOfBounds(const KDragList& objects);

}  // namespace quill
