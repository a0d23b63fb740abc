#pragma once
// Geometry and colour values of the device context. Coordinates are doubles so that
// the same types serve logical units (integers in the drawing) and sub-pixel device
// positions.

#include <algorithm>
#include <cstdint>

namespace quill {

struct KPointF {
  double x = 0.0;
  double y = 0.0;

  constexpr KPointF() = default;
  constexpr KPointF(double px, double py) : x(px), y(py) {}

  friend constexpr bool operator==(const KPointF&, const KPointF&) = default;
};

struct KSizeF {
  double cx = 0.0;
  double cy = 0.0;

  constexpr KSizeF() = default;
  constexpr KSizeF(double w, double h) : cx(w), cy(h) {}

  friend constexpr bool operator==(const KSizeF&, const KSizeF&) = default;
};

/// A rectangle by its edges. It may be unnormalised (a y-up mapping turns top and
/// bottom round); Normalised() orders the edges.
struct KRectF {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;

  constexpr KRectF() = default;
  constexpr KRectF(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
  constexpr KRectF(KPointF a, KPointF b) : left(a.x), top(a.y), right(b.x), bottom(b.y) {}

  constexpr double Width() const { return right - left; }
  constexpr double Height() const { return bottom - top; }
  constexpr KPointF Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  constexpr bool IsEmpty() const { return !(right > left && bottom > top); }

  constexpr KRectF Normalised() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
  }
  /// Edges inclusive, for a normalised rectangle.
  constexpr bool Contains(KPointF p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
  /// The overlap of two normalised rectangles (empty when they do not meet).
  constexpr KRectF Intersected(const KRectF& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
  /// The smallest normalised rectangle holding both.
  constexpr KRectF United(const KRectF& o) const {
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
  }

  friend constexpr bool operator==(const KRectF&, const KRectF&) = default;
};

struct KColour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend constexpr bool operator==(const KColour&, const KColour&) = default;
};

inline constexpr KColour kBlack{0, 0, 0};
inline constexpr KColour kWhite{255, 255, 255};

}  // namespace quill
