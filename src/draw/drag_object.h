#pragma once
// The root of all drawing objects: a normalised rectangle with an origin, flags, an
// orientation, and a place in a group chain (the group object followed, through
// `next`, by its descendants in pre-order, each with a greater level).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "draw/drag_codes.h"
#include "draw/geometry.h"
#include "draw/graphic.h"
#include "platform/streamable.h"

namespace quill {

class KDC;
class TCommand;

class TDragObject : public KStreamable {
 public:
  /// Coordinates read from a file are clamped to this: far beyond any drawing, small
  /// enough that rotating and uniting rectangles never overflow.
  static constexpr std::int32_t kReadCoordinateLimit = 1 << 28;

  TDragObject() = default;
  ~TDragObject() override;
  TDragObject& operator=(const TDragObject&) = delete;

  // --- Streaming ---------------------------------------------------------------------
  std::string StreamableName() const override { return "TDragObject"; }
  std::uint32_t StreamableVersion() const override { return 1; }
  void Write(KObjectStreamWriter& out) const override { WriteDragObject(out); }
  void Read(KObjectStreamReader& in, std::uint32_t version) override;

  // --- Copies ------------------------------------------------------------------------
  /// A copy of the same class with its chain: every later chain member without
  /// kDragSkipOnClone is copied too, and parents are rebuilt.
  virtual std::unique_ptr<TDragObject> Clone() const;

  virtual bool IsReserved() const { return false; }
  /// The command a press at point starts: a move when the object is hit.
  virtual std::unique_ptr<TCommand> CreateMouseCommand(std::uint32_t keyFlags, TPoint point,
                                                       float tolerance);
  /// The command a double click at point starts; none here.
  virtual std::unique_ptr<TCommand> CreateEditCommand(TPoint point, float tolerance);
  /// Command ids of the popup menu for a click at point: View Area, Zoom Out, View
  /// All when the object is selected and hit; else none.
  virtual std::vector<std::int32_t> GetPopupCommands(std::uint32_t keyFlags, TPoint point,
                                                     float tolerance) const;
  /// The cursor id at point: the move cursor when selected and hit, else the default.
  virtual std::int32_t GetCursor(TPoint point, float tolerance) const;

  // --- Geometry ----------------------------------------------------------------------
  virtual void Deselect() { selected_ = false; }
  /// Moves the object and its descendants so that the origin lands on point, then
  /// turns them about it to the given orientation.
  virtual void PlaceAt(TPoint point, std::int32_t orientation);
  /// Sets the (normalised) bounds; only for a stretchable object.
  virtual void SetBounds(const TRect& rect);
  /// Flip on the object and each descendant.
  virtual void FlipAll(std::int32_t axisFlag, TPoint pivot);
  /// Whether point hits the object (inside its bounds, edges included).
  virtual bool HitTest(TPoint point, float tolerance) const;
  virtual bool IsInside(const TRect& rect) const;
  virtual bool Intersects(const TRect& rect) const;
  /// The union of the bounds of the object and its descendants.
  virtual TRect GetBoundingRect() const;
  virtual TPoint GetOrigin() const { return origin_; }
  virtual void SetOrigin(TPoint point) { origin_ = point; }
  virtual void Offset(TPoint offset);
  virtual void Rotate(std::int32_t quarterTurns, TPoint pivot);
  virtual void Flip(std::int32_t axisFlag, TPoint pivot);
  virtual TRect GetRect() const { return bounds_; }
  /// The handles the object shows, with their codes, in logical units: the four
  /// corners (top-left, top-right, bottom-right, bottom-left).
  virtual std::vector<std::pair<std::int32_t, TPoint>> Handles() const;

  // --- Drawing -------------------------------------------------------------------------
  /// The selection handles, inverting (drawing twice removes them).
  virtual void DrawSelection(KDC& dc) const;
  /// Inverting outline displaced by offset.
  virtual void DrawMoveFeedback(KDC& dc, TPoint offset) const;
  /// Inverting outline as it would be after rotation.
  virtual void DrawTurnFeedback(KDC& dc, std::int32_t quarterTurns, TPoint pivot) const;
  /// Inverting outline as it would be after mirroring.
  virtual void DrawFlipFeedback(KDC& dc, std::int32_t axisFlag, TPoint pivot) const;
  /// Black solid pen of width 0, hollow brush, transparent background.
  virtual void PrepareDC(KDC& dc) const;
  /// Puts back what PrepareDC replaced.
  virtual void RestoreDC(KDC& dc) const;
  /// A dashed inverting rectangle one unit inside the bounds.
  virtual void DrawFocus(KDC& dc) const;
  virtual void Draw(KDC& dc) const;
  /// A handle at each device point: squares for corners, diamonds for edge midpoints.
  virtual void DrawHandles(KDC& dc,
                           const std::vector<std::pair<std::int32_t, TPoint>>& device) const;
  /// Handles() in device pixels.
  virtual std::vector<std::pair<std::int32_t, TPoint>> GetHandlePoints(const KDC& dc) const;
  /// The outline of a rectangle as drag feedback draws it.
  virtual void DrawOutline(KDC& dc, const TRect& rect) const;

  /// Offset, rotation and mirroring of the object together with its descendants.
  void OffsetAll(TPoint offset);
  void RotateAll(std::int32_t quarterTurns, TPoint pivot);

  // --- Plain state ----------------------------------------------------------------------
  std::uint32_t Flags() const { return flags_; }
  bool HasFlag(std::uint32_t flag) const { return (flags_ & flag) != 0; }
  void SetFlags(std::uint32_t flags) { flags_ = flags; }
  void AddFlags(std::uint32_t flags) { flags_ |= flags; }
  void ClearFlags(std::uint32_t flags) { flags_ &= ~flags; }
  bool IsSelected() const { return selected_; }
  /// Only the container changes the selection, together with its selection list.
  void SetSelected(bool selected) { selected_ = selected; }
  std::int32_t Orientation() const { return orientation_; }
  std::int32_t EditState() const { return editState_; }
  void SetEditState(std::int32_t state) { editState_ = state; }
  std::int32_t Priority() const { return priority_; }
  void SetPriority(std::int32_t priority) { priority_ = priority; }
  const TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> graphic) { graphic_ = std::move(graphic); }

  // --- Groups ----------------------------------------------------------------------------
  std::int32_t Level() const { return level_; }
  TDragObject* Next() const { return next_.get(); }
  TDragObject* Parent() const { return parent_; }
  /// The objects that follow in the chain while their level exceeds this one's.
  std::vector<TDragObject*> Descendants() const;
  bool IsGroup() const { return next_ && next_->level_ > level_; }
  /// Splices child (with its chain) in right after this object, one level deeper.
  void AttachChild(std::unique_ptr<TDragObject> child);
  /// Unlinks child and its descendants; null when child is not a descendant.
  std::unique_ptr<TDragObject> DetachChild(TDragObject* child);
  /// Sets every parent of this chain from the levels.
  void RebuildParents();

 protected:
  /// A copy of the object alone: no chain, not selected, the graphic cloned.
  TDragObject(const TDragObject& other);
  /// The copy of the object alone, of the most derived class.
  virtual std::unique_ptr<TDragObject> CloneSelf() const;

  /// The part of this class in the stream, after which derived classes write theirs.
  void WriteDragObject(KObjectStreamWriter& out) const;
  void ReadDragObject(KObjectStreamReader& in);

  /// Draws the outline of rect with the feedback pen in inverting mode.
  void DrawFeedback(KDC& dc, const TRect& rect) const;
  /// Sets bounds regardless of the stretchable flag (kept normalised).
  void SetBoundsDirect(const TRect& rect) { bounds_ = rect.Normalized(); }

 private:
  TRect bounds_{100, 100, 200, 200};
  TPoint origin_{100, 100};
  std::uint32_t flags_ = 0;
  std::int32_t level_ = 0;
  std::unique_ptr<TDragObject> next_;
  TDragObject* parent_ = nullptr;
  std::unique_ptr<TGraphic> graphic_;
  bool selected_ = false;
  std::int32_t orientation_ = 1;
  std::int32_t editState_ = 0;
  std::int32_t priority_ = 1;
};

}  // namespace quill
