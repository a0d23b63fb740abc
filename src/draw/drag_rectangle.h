#pragma once
// The rectangle drawing object with eight stretch handles. A rectangle with no
// height (or no width) is a horizontal (vertical) line and is handled as one.

#include <cstdint>
#include <utility>
#include <vector>

#include "draw/drag_stretch.h"

namespace quill {

class TDragRectangle : public TDragStretch {
 public:
  TDragRectangle();
  /// The normalised rectangle of two corners, its top-left corner as origin.
  TDragRectangle(TPoint a, TPoint b);

  std::string StreamableName() const override { return "TDragRectangle"; }
  std::uint32_t StreamableVersion() const override { return 1; }
  void Write(KObjectStreamWriter& out) const override;
  void Read(KObjectStreamReader& in, std::uint32_t version) override;

  TPoint StretchBy(std::int32_t handle, TPoint offset, bool constrain) override;
  bool HitBody(TPoint point) const override { return GetRect().Contains(point); }
  std::int32_t GetPointCount() const override { return 2; }
  /// Point 1 top-left, point 2 bottom-right; normalised, the origin at point 1.
  void SetPoints(const std::vector<TPoint>& points) override;
  TPoint GetPoint(std::int32_t index) const override;
  void MapPoints(const std::function<TPoint(TPoint)>& map) override;
  std::int32_t HitHandle(TPoint point, float tolerance) const override;
  void DrawStretchFeedback(KDC& dc, std::int32_t handle, TPoint offset,
                           bool constrain) const override;
  /// The outline of the bounds between PrepareDC and RestoreDC.
  void Draw(KDC& dc) const override;

  /// The bounds after dragging handle by offset, normalised.
  virtual TRect StretchedRect(std::int32_t handle, TPoint offset) const;

  /// The handles the rectangle shows, in hit-testing order, with their positions:
  /// both ends always; the other corners unless it is a line; the left (top) edge
  /// midpoint when it has height (width); the right and bottom ones when it has both.
  std::vector<std::pair<std::int32_t, TPoint>> Handles() const override;

 protected:
  TDragRectangle(const TDragRectangle&) = default;
  std::unique_ptr<TDragObject> CloneSelf() const override;
};

}  // namespace quill
