#pragma once
// Moving the selected objects with the mouse, and placing a new object.

#include <memory>

#include "draw/command.h"

namespace quill {

class TDragObject;

class TMoveCommand : public TMouseCommand {
 public:
  explicit TMoveCommand(TPoint start);

  void Do() override;
  void Undo() override;
  void Redo() override;
  bool IsUndoable() const override { return offset_ != TPoint{}; }
  void MouseMove(TPoint point, bool force) override;
  bool MouseUp(TPoint point) override;
  void DrawFeedback(KDC& dc) const override;
  TPoint StartPoint() const override { return start_; }
  /// Not when a moved object has the no-snap flag.
  bool CanSnap() const override;

  TPoint Offset() const { return offset_; }

 protected:
  /// The offset for the mouse at point: snapped and kept inside the coordinate limit.
  TPoint OffsetAt(TPoint point) const;

  TPoint start_;
  TPoint offset_{0, 0};
  TRect bounds_{0, 0, 10, 10};
};

/// Places a new object: the first move puts it at the mouse, later moves drag it, the
/// release inserts it.
class TAddObjectCommand : public TMoveCommand {
 public:
  explicit TAddObjectCommand(std::unique_ptr<TDragObject> object);
  ~TAddObjectCommand() override;

  void Do() override;
  void Undo() override;
  void Redo() override;
  bool IsUndoable() const override { return inserted_ != nullptr; }
  bool SelectsTarget() const override { return false; }
  void MouseMove(TPoint point, bool force) override;
  bool MouseUp(TPoint point) override;

 private:
  std::unique_ptr<TDragObject> object_;  // held while not in the drawing
  TDragObject* inserted_ = nullptr;
  bool placed_ = false;
};

}  // namespace quill
