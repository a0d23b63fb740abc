#pragma once
// Rotating and mirroring the selection: chosen from the menu, then a drag from the
// pivot gives the direction (a drag to the right is no turn, to the left a half turn;
// a mainly horizontal drag mirrors top to bottom).

#include "draw/command.h"
#include "draw/drag_codes.h"

namespace quill {

/// What rotation and mirroring share: the pivot, the rubber line and the turn's bounds.
class TPivotCommand : public TMouseCommand {
 public:
  void Do() override;
  void MouseDown(TPoint point) override;
  void MouseMove(TPoint point, bool force) override;
  bool MouseUp(TPoint point) override;
  void DrawFeedback(KDC& dc) const override;
  TPoint StartPoint() const override { return pivot_; }

 protected:
  /// The turn the drag from the pivot to point asks for; true when it changed.
  virtual bool Choose(TPoint delta) = 0;
  /// Draws the outline of one object as it would be after the turn.
  virtual void DrawObjectFeedback(KDC& dc, const TDragObject& object) const = 0;
  /// Applies the turn (false: refused); after the release and on Redo.
  virtual bool Apply(bool reverse) = 0;
  virtual std::int32_t DragCursor() const = 0;

  TPoint pivot_;
  TPoint last_;
  bool started_ = false;
  TRect bounds_;
};

class TRotateCommand : public TPivotCommand {
 public:
  TRotateCommand() { name_ = "Rotate Object"; }
  void Undo() override;
  void Redo() override;
  bool IsUndoable() const override { return turns_ >= 1 && turns_ <= 3; }
  std::int32_t QuarterTurns() const { return turns_; }

 protected:
  bool Choose(TPoint delta) override;
  void DrawObjectFeedback(KDC& dc, const TDragObject& object) const override;
  bool Apply(bool reverse) override;
  std::int32_t DragCursor() const override { return kCursorRotate; }

 private:
  std::int32_t turns_ = 0;
};

class TFlipCommand : public TPivotCommand {
 public:
  TFlipCommand() { name_ = "Flip Object"; }
  void Undo() override;
  void Redo() override;
  bool IsUndoable() const override { return flipped_; }
  std::int32_t AxisFlag() const { return axis_; }

 protected:
  bool Choose(TPoint delta) override;
  void DrawObjectFeedback(KDC& dc, const TDragObject& object) const override;
  bool Apply(bool reverse) override;
  std::int32_t DragCursor() const override {
    return axis_ == 1 ? kCursorFlipVertical : kCursorFlipHorizontal;
  }

 private:
  std::int32_t axis_ = 1;
  bool chosen_ = false;
  bool flipped_ = false;
};

}  // namespace quill
