#pragma once
// Stretching a selected object by one of its handles.

#include <memory>
#include <vector>

#include "draw/command.h"

namespace quill {

class TDragObject;
class TDragStretch;

class TStretchCommand : public TMouseCommand {
 public:
  TStretchCommand(TPoint start, std::int32_t handle, TPoint tolerance);
  ~TStretchCommand() override;

  void Do() override;
  void Undo() override;
  void Redo() override;
  bool IsUndoable() const override { return offset_ != TPoint{}; }
  void MouseMove(TPoint point, bool force) override;
  bool MouseUp(TPoint point) override;
  void DrawFeedback(KDC& dc) const override;
  TPoint StartPoint() const override { return start_; }

  TPoint Offset() const { return offset_; }
  std::int32_t Handle() const { return handle_; }

 protected:
  /// The stretched object (the first of objects()), or null.
  TDragStretch* Target() const;
  /// Remembers the object's shape before the stretch is applied the first time.
  virtual void SaveState();
  /// Applies the stretch by offset (after the release and on Redo).
  virtual void Apply();
  /// Puts the object back as it was before the stretch.
  virtual void Restore();
  /// The offset for the mouse at point: snapped, and held to one axis when the
  /// container constrains stretching.
  TPoint OffsetAt(TPoint point) const;

  TPoint start_;
  TPoint offset_{0, 0};
  std::int32_t handle_;
  TPoint tolerance_;

 private:
  std::vector<TPoint> savedPoints_;
  bool removed_ = false;
  std::unique_ptr<TDragObject> removedObject_;  // held while out of the drawing
};

}  // namespace quill
