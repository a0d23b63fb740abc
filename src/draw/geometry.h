#pragma once
// Integer points and rectangles in the logical units of a drawing (x to the right,
// y downwards).

#include <algorithm>
#include <cstdint>

namespace quill {

struct TPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr TPoint() = default;
  constexpr TPoint(std::int32_t px, std::int32_t py) : x(px), y(py) {}

  constexpr TPoint operator+(TPoint o) const { return {x + o.x, y + o.y}; }
  constexpr TPoint operator-(TPoint o) const { return {x - o.x, y - o.y}; }
  friend constexpr bool operator==(TPoint, TPoint) = default;
};

/// A rectangle by its edges; drawing objects keep theirs normalised.
struct TRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  constexpr TRect() = default;
  constexpr TRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
      : left(l), top(t), right(r), bottom(b) {}
  constexpr TRect(TPoint a, TPoint b) : left(a.x), top(a.y), right(b.x), bottom(b.y) {}

  constexpr std::int32_t Width() const { return right - left; }
  constexpr std::int32_t Height() const { return bottom - top; }
  constexpr TPoint TopLeft() const { return {left, top}; }
  constexpr TPoint BottomRight() const { return {right, bottom}; }

  constexpr TRect Normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
  }
  constexpr TRect Offset(TPoint d) const {
    return {left + d.x, top + d.y, right + d.x, bottom + d.y};
  }
  /// Edges included.
  constexpr bool Contains(TPoint p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
  /// r lies wholly inside, edges included.
  constexpr bool Contains(const TRect& r) const {
    return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
  }
  /// The two overlap with positive area.
  constexpr bool Overlaps(const TRect& r) const {
    return std::max(left, r.left) < std::min(right, r.right) &&
           std::max(top, r.top) < std::min(bottom, r.bottom);
  }
  constexpr TRect Union(const TRect& r) const {
    return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
            std::max(bottom, r.bottom)};
  }

  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace quill
