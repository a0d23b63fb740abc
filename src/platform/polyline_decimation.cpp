#include "platform/polyline_decimation.h"

#include <cmath>

namespace quill {

namespace {

/// Emits the kept points of one column run [begin, end) in their original order.
void EmitRun(std::span<const KPointF> pts, std::size_t begin, std::size_t end,
             std::vector<KPointF>& out) {
  const std::size_t last = end - 1;
  if (last - begin < 4) {
    out.insert(out.end(), pts.begin() + static_cast<std::ptrdiff_t>(begin),
               pts.begin() + static_cast<std::ptrdiff_t>(end));
    return;
  }
  std::size_t lo = begin;
  std::size_t hi = begin;
  for (std::size_t i = begin + 1; i <= last; ++i) {
    if (pts[i].y < pts[lo].y) lo = i;
    if (pts[i].y > pts[hi].y) hi = i;
  }
  const std::size_t a = lo < hi ? lo : hi;
  const std::size_t b = lo < hi ? hi : lo;
  out.push_back(pts[begin]);
  if (a != begin && a != last) out.push_back(pts[a]);
  if (b != begin && b != last && b != a) out.push_back(pts[b]);
  out.push_back(pts[last]);
}

}  // namespace

void DecimatePolyline(std::span<const KPointF> points, std::vector<KPointF>& out) {
  out.clear();
  const std::size_t n = points.size();
  std::size_t begin = 0;
  while (begin < n) {
    const double x = points[begin].x;
    if (!std::isfinite(x) || !std::isfinite(points[begin].y)) {
      out.push_back(points[begin]);
      ++begin;
      continue;
    }
    const double column = std::floor(x);
    std::size_t end = begin + 1;
    while (end < n && std::isfinite(points[end].y) && std::isfinite(points[end].x) &&
           std::floor(points[end].x) == column) {
      ++end;
    }
    EmitRun(points, begin, end, out);
    begin = end;
  }
}

}  // namespace quill
