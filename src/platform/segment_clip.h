#pragma once
// The plane geometry that the device context, the draw layer and the trace cursor share:
// which points can be drawn at all, and the cut of a line segment to a rectangle.

#include <algorithm>
#include <cmath>

#include "platform/dc_types.h"

namespace quill {

/// True when both coordinates are finite numbers.
inline bool Finite(KPointF p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

/// Narrows [t0, t1], the part of the segment a + t (b - a) kept so far, to what lies within
/// the normalised rectangle r, edges included (Liang-Barsky). False when nothing is left.
/// The ends are taken as finite: a caller checks them first.
inline bool ClipSegmentParameters(KPointF a, KPointF b, const KRectF& r, double& t0, double& t1) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - r.left, r.right - a.x, a.y - r.top, r.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      // Parallel to this edge: wholly outside it or not cut by it.
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  return true;
}

/// Moves a and b to the ends of the part [t0, t1] of the segment a-b; an end whose
/// parameter is 0 or 1 is kept exactly as it was.
inline void CutSegment(KPointF& a, KPointF& b, double t0, double t1) {
  const KPointF start = a;
  const double dx = b.x - start.x;
  const double dy = b.y - start.y;
  if (t1 < 1.0) b = {start.x + t1 * dx, start.y + t1 * dy};
  if (t0 > 0.0) a = {start.x + t0 * dx, start.y + t0 * dy};
}

/// Cuts the segment a-b to the normalised rectangle r. False when an end is not finite
/// or no part of the segment lies within r; a and b are then left as they were.
inline bool ClipSegment(KPointF& a, KPointF& b, const KRectF& r) {
  if (!Finite(a) || !Finite(b)) return false;
  double t0 = 0.0;
  double t1 = 1.0;
  if (!ClipSegmentParameters(a, b, r, t0, t1)) return false;
  CutSegment(a, b, t0, t1);
  return true;
}

}  // namespace quill
