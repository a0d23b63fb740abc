#pragma once
// A drawing object that can be resized by its handles.

#include <cstdint>
#include <functional>
#include <vector>

#include "draw/drag_object.h"

namespace quill {

class TDragStretch : public TDragObject {
 public:
  TDragStretch() { AddFlags(kDragStretchable); }

  std::string StreamableName() const override { return "TDragStretch"; }
  std::uint32_t StreamableVersion() const override { return 2; }
  void Write(KObjectStreamWriter& out) const override { WriteStretchPart(out); }
  void Read(KObjectStreamReader& in, std::uint32_t version) override {
    ReadStretchPart(in, version);
  }

  /// A handle of the selected object starts a stretch; otherwise as any object.
  std::unique_ptr<TCommand> CreateMouseCommand(std::uint32_t keyFlags, TPoint point,
                                               float tolerance) override;
  /// A handle gives its resize cursor, the body the move cursor (when selected).
  std::int32_t GetCursor(TPoint point, float tolerance) const override;
  /// A selected object is hit on any of its handles; otherwise on its body.
  bool HitTest(TPoint point, float tolerance) const override;

  /// 0: no axis preference; 1 horizontal, 2 vertical for classes that constrain a handle.
  virtual std::int32_t GetHandleAxis(std::int32_t /*handle*/) const { return 0; }
  /// Called after a stretch is done.
  virtual bool EndStretch() { return false; }
  /// An object that answers false is removed after the stretch.
  virtual bool IsValidAfterStretch() const { return true; }
  virtual void StretchHook1() {}
  virtual void StretchHook2() {}
  /// Applies a drag of the handle by offset; returns the offset applied.
  virtual TPoint StretchBy(std::int32_t handle, TPoint offset, bool constrain) = 0;
  virtual bool HitBody(TPoint point) const = 0;
  virtual std::int32_t GetPointCount() const = 0;
  virtual void SetPoints(const std::vector<TPoint>& points) = 0;
  /// Control point index (from 1).
  virtual TPoint GetPoint(std::int32_t index) const = 0;
  virtual void MapPoints(const std::function<TPoint(TPoint)>& map) = 0;
  /// Inverting outline as it would be after StretchBy(handle, offset, constrain).
  virtual void DrawStretchFeedback(KDC& dc, std::int32_t handle, TPoint offset,
                                   bool constrain) const = 0;
  /// The handle under point (tolerance in logical units), or kHandleNone.
  virtual std::int32_t HitHandle(TPoint point, float tolerance) const = 0;

  std::int32_t StretchMode() const { return stretchMode_; }

 protected:
  /// The stretch a press on one of the selected object's handles starts; null elsewhere.
  std::unique_ptr<TCommand> HandleCommand(TPoint point, float tolerance) const;
  /// The command that stretches this object by a handle.
  virtual std::unique_ptr<TCommand> CreateStretchCommand(TPoint point, std::int32_t handle,
                                                         TPoint tolerance) const;
  TDragStretch(const TDragStretch&) = default;

  void WriteStretchPart(KObjectStreamWriter& out) const;
  /// partVersion: the version of this part as stored (0 in streams without versions).
  void ReadStretchPart(KObjectStreamReader& in, std::uint32_t partVersion);

 private:
  std::int32_t stretchMode_ = 3;
};

}  // namespace quill
