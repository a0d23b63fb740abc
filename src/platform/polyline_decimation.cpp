#include "platform/polyline_decimation.h"

#include <cfloat>
#include <cmath>

namespace quill {

namespace {

// NaN fails the comparison, infinity exceeds the bound.
bool FiniteValue(double v) {
  return std::fabs(v) <= DBL_MAX;
}

}  // namespace

void DecimatePolyline(std::span<const KPointF> points, std::vector<KPointF>& out) {
  out.clear();
  const std::size_t n = points.size();
  std::size_t begin = 0;
  while (begin < n) {
    const KPointF first = points[begin];
    if (!FiniteValue(first.x) || !FiniteValue(first.y)) {
      out.push_back(first);
      ++begin;
      continue;
    }
    // One pass finds the run of points in this pixel column and its extremes; the
    // range test avoids a floor() per point on this hot path.
    const double column = std::floor(first.x);
    const double next = column + 1.0;
    std::size_t lo = begin;
    std::size_t hi = begin;
    std::size_t end = begin + 1;
    for (; end < n; ++end) {
      const KPointF p = points[end];
      if (!(p.x >= column && p.x < next) || !FiniteValue(p.y)) break;
      if (p.y < points[lo].y) lo = end;
      if (p.y > points[hi].y) hi = end;
    }
    const std::size_t last = end - 1;
    if (last - begin < 4) {
      out.insert(out.end(), points.begin() + static_cast<std::ptrdiff_t>(begin),
                 points.begin() + static_cast<std::ptrdiff_t>(end));
    } else {
      // First, extremes in their order, last: the segments into and out of the column
      // stay as they were and the column keeps its span of rows.
      const std::size_t a = lo < hi ? lo : hi;
      const std::size_t b = lo < hi ? hi : lo;
      out.push_back(first);
      if (a != begin && a != last) out.push_back(points[a]);
      if (b != begin && b != last && b != a) out.push_back(points[b]);
      out.push_back(points[last]);
    }
    begin = end;
  }
}

}  // namespace quill
