/*
 * Implements the rectangle object, whose bounds are its whole geometry and whose origin follows
 * the top-left corner. StretchedRect decides which edges a handle moves, and both StretchBy and
 * the stretch feedback use it. Handles gives the list that HitHandle scans. Write and Read put a
 * version word in front of the stretch part, and Read passes that word down so older streams get
 * the stretchable flag.
 */
#include "draw/drag_rectangle.h"

#include <algorithm>
#include <cmath>

#include "platform/kdc.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

namespace {
// Read fails the stream when the stored part version is above this and hands smaller versions on
// to ReadStretchPart.
constexpr std::uint32_t kStretchPartVersion = 2;

bool In(std::int32_t h, std::initializer_list<std::int32_t> set) {
  for (const std::int32_t s : set) {
    if (s == h) return true;
  }
  return false;
}
}  // namespace

TDragRectangle::TDragRectangle() {
  SetBoundsDirect({10, 10, 50, 50});
  SetOrigin({10, 10});
}

TDragRectangle::TDragRectangle(TPoint a, TPoint b) {
  SetBoundsDirect(TRect(a, b));
  SetOrigin(GetRect().TopLeft());
}

std::unique_ptr<TDragObject> TDragRectangle::CloneSelf() const {
  return std::unique_ptr<TDragObject>(new TDragRectangle(*this));
}

void TDragRectangle::Write(KObjectStreamWriter& out) const {
  out.WriteInt32(static_cast<std::int32_t>(kStretchPartVersion));
  WriteStretchPart(out);
}

void TDragRectangle::Read(KObjectStreamReader& in, std::uint32_t /*version*/) {
  // Streams without object versions count as part version 0, so ReadStretchPart adds the
  // stretchable flag to them.
  const std::uint32_t partVersion = in.HasObjectVersions() ? in.ReadWord32() : 0;
  if (partVersion > kStretchPartVersion) {
    in.Fail();
    return;
  }
  ReadStretchPart(in, partVersion);
}

// Only the edges a handle touches move, then the result is normalised. For example, bounds
// (10,10,50,50) with the left handle dragged by (50,0) put the left edge at 60, past the right
// edge at 50, which gives the span 50 to 60.
TRect TDragRectangle::StretchedRect(std::int32_t h, TPoint offset) const {
  TRect r = GetRect();
  if (In(h, {kHandleTopLeft, kHandleLeft, kHandleBottomLeft})) r.left += offset.x;
  if (In(h, {kHandleTopRight, kHandleRight, kHandleBottomRight})) r.right += offset.x;
  if (In(h, {kHandleTopLeft, kHandleTop, kHandleTopRight})) r.top += offset.y;
  if (In(h, {kHandleBottomLeft, kHandleBottom, kHandleBottomRight})) r.bottom += offset.y;
  return r.Normalized();
}

// The constrain flag is ignored and the whole offset is returned as applied.
TPoint TDragRectangle::StretchBy(std::int32_t handle, TPoint offset, bool /*constrain*/) {
  const TRect r = StretchedRect(handle, offset);
  SetOrigin(r.TopLeft());
  SetBoundsDirect(r);
  return offset;
}

void TDragRectangle::SetPoints(const std::vector<TPoint>& points) {
  if (points.size() < 2) return;
  SetBoundsDirect(TRect(points[0], points[1]));
  SetOrigin(points[0]);
}

TPoint TDragRectangle::GetPoint(std::int32_t index) const {
  return index == 2 ? GetRect().BottomRight() : GetRect().TopLeft();
}

void TDragRectangle::MapPoints(const std::function<TPoint(TPoint)>& map) {
  // Both mapped corners go through SetPoints, so the result is normalised and the origin lands on
  // the mapped first corner.
  SetPoints({map(GetPoint(1)), map(GetPoint(2))});
}

// A line with no height, such as (0,0,40,0), shows only its two ends and the top midpoint (20,0).
// HitHandle returns the first match, so overlapping handles resolve in this order.
std::vector<std::pair<std::int32_t, TPoint>> TDragRectangle::Handles() const {
  const TRect r = GetRect();
  const bool hasWidth = r.Width() > 0;
  const bool hasHeight = r.Height() > 0;
  const std::int32_t midX = r.left + r.Width() / 2;
  const std::int32_t midY = r.top + r.Height() / 2;
  std::vector<std::pair<std::int32_t, TPoint>> out;
  out.push_back({kHandleTopLeft, {r.left, r.top}});
  out.push_back({kHandleBottomRight, {r.right, r.bottom}});
  if (hasWidth && hasHeight) {
    out.push_back({kHandleTopRight, {r.right, r.top}});
    out.push_back({kHandleBottomLeft, {r.left, r.bottom}});
  }
  if (hasWidth) out.push_back({kHandleTop, {midX, r.top}});
  if (hasWidth && hasHeight) out.push_back({kHandleBottom, {midX, r.bottom}});
  if (hasHeight) out.push_back({kHandleLeft, {r.left, midY}});
  if (hasWidth && hasHeight) out.push_back({kHandleRight, {r.right, midY}});
  return out;
}

std::int32_t TDragRectangle::HitHandle(TPoint p, float tolerance) const {
  // A tolerance beyond any drawing is as good as the largest one.
  const float bounded = std::isfinite(tolerance) ? std::clamp(tolerance, 0.0f, 1.0e6f) : 0.0f;
  // Each axis is tested as the half-open range from p-t up to p+t. A tolerance of 3.7 gives t=3,
  // so from x 10 a handle at x 7 to 12 is hit, while any tolerance below 1 gives t=0 and hits
  // nothing.
  const auto t = static_cast<std::int32_t>(std::trunc(bounded));
  for (const auto& [code, h] : Handles()) {
    if (p.x - t <= h.x && h.x < p.x + t && p.y - t <= h.y && h.y < p.y + t) return code;
  }
  return kHandleNone;
}

void TDragRectangle::DrawStretchFeedback(KDC& dc, std::int32_t handle, TPoint offset,
                                         bool /*constrain*/) const {
  DrawFeedback(dc, StretchedRect(handle, offset));
}

void TDragRectangle::Draw(KDC& dc) const {
  PrepareDC(dc);
  DrawOutline(dc, GetRect());
  RestoreDC(dc);
}

}  // namespace quill
