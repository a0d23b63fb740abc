/*
 * Gives resizable objects their shared mouse behaviour: a press on a handle of a selected object
 * becomes a stretch command, and any other press falls back to the base object. The cursor and
 * hit-testing use the same HitHandle and HitBody overrides, so handles count only while the object
 * is selected. The stretch part streams its own version word, then the base object part, then the
 * stretch mode.
 */
#include "draw/drag_stretch.h"

#include "draw/stretch_command.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

namespace {
// A stored value above this fails the read before any of the object is read.
constexpr std::uint32_t kObjectPartVersion = 1;
}  // namespace

std::unique_ptr<TCommand> TDragStretch::HandleCommand(TPoint point, float tolerance) const {
  if (!IsSelected()) return nullptr;
  const std::int32_t handle = HitHandle(point, tolerance);
  if (handle == kHandleNone) return nullptr;
  // The float tolerance is truncated and used for both axes, so 4.9 becomes (4,4).
  const auto t = static_cast<std::int32_t>(tolerance);
  return CreateStretchCommand(point, handle, TPoint{t, t});
}

std::unique_ptr<TCommand> TDragStretch::CreateStretchCommand(TPoint point, std::int32_t handle,
                                                             TPoint tolerance) const {
  return std::make_unique<TStretchCommand>(point, handle, tolerance);
}

std::unique_ptr<TCommand> TDragStretch::CreateMouseCommand(std::uint32_t keyFlags, TPoint point,
                                                           float tolerance) {
  if (auto stretch = HandleCommand(point, tolerance)) return stretch;
  return TDragObject::CreateMouseCommand(keyFlags, point, tolerance);
}

std::int32_t TDragStretch::GetCursor(TPoint point, float tolerance) const {
  // An object that is unselected or lacks the stretchable flag shows the default cursor even over
  // its body.
  if (!IsSelected() || !HasFlag(kDragStretchable)) return kCursorDefault;
  switch (HitHandle(point, tolerance)) {
    case kHandleTopLeft:
    case kHandleBottomRight:
      return kCursorSizeNwse;
    case kHandleTopRight:
    case kHandleBottomLeft:
      return kCursorSizeNesw;
    case kHandleLeft:
    case kHandleRight:
      return kCursorSizeWe;
    case kHandleTop:
    case kHandleBottom:
      return kCursorSizeNs;
    default:
      return HitBody(point) ? kCursorMove : kCursorDefault;
  }
}

bool TDragStretch::HitTest(TPoint point, float tolerance) const {
  if (IsSelected() && HitHandle(point, tolerance) != kHandleNone) return true;
  return HitBody(point);
}

void TDragStretch::WriteStretchPart(KObjectStreamWriter& out) const {
  out.WriteInt32(static_cast<std::int32_t>(kObjectPartVersion));
  WriteDragObject(out);
  out.WriteInt32(stretchMode_);
}

void TDragStretch::ReadStretchPart(KObjectStreamReader& in, std::uint32_t partVersion) {
  // The version word is read only in streams with object versions.
  if (in.HasObjectVersions() && in.ReadWord32() > kObjectPartVersion) {
    in.Fail();
    return;
  }
  ReadDragObject(in);
  stretchMode_ = in.ReadInt32();
  // Objects stored before the flag existed were all stretchable.
  if (partVersion < 2) AddFlags(kDragStretchable);
}

}  // namespace quill
