/*
 * Maps trace line-style indices to pen styles and draws trace symbols as polylines from a fixed
 * table of nine outlines. SymbolShape turns a 1-based symbol index into a table entry or null.
 * DrawDeviceSymbol scales that outline by the size, flips y for a device whose y axis points down,
 * and draws it with the pen already selected.
 */
#include "graph/trace_style.h"

#include "platform/kdc.h"

namespace quill {

namespace {
// Each entry gives its point count and then its points in symbol-size units, y up. Closed outlines
// repeat their first point, so five points are the most any entry needs.
constexpr KSymbolShape kShapes[9] = {
    {4, {{0, 0.67}, {-0.5, -0.33}, {0.5, -0.33}, {0, 0.67}}},
    {5, {{-0.5, 0.5}, {-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}},
    {5, {{0, 0.5}, {-0.4, 0}, {0, -0.5}, {0.4, 0}, {0, 0.5}}},
    {5, {{-0.4, 0.5}, {0.4, 0.5}, {-0.4, -0.5}, {0.4, -0.5}, {-0.4, 0.5}}},
    {2, {{-0.5, 0}, {0.5, 0}}},
    {2, {{0, -0.5}, {0, 0.5}}},
    {2, {{-0.3535, -0.3535}, {0.3535, 0.3535}}},
    {2, {{0.3535, -0.3535}, {-0.3535, 0.3535}}},
    {4, {{0, -0.67}, {-0.5, 0.33}, {0.5, 0.33}, {0, -0.67}}},
};
}  // namespace

std::optional<KPenStyle> TracePenStyle(std::int32_t lineStyle) {
  switch (lineStyle) {
    case 1:
      return KPenStyle::Solid;
    case 2:
      return KPenStyle::Dash;
    case 3:
      return KPenStyle::Dot;
    case 4:
      return KPenStyle::DashDot;
    case 5:
      return KPenStyle::DashDotDot;
    default:
      return std::nullopt;
  }
}

const KSymbolShape* SymbolShape(int index) {
  if (index < 1 || index > 9) return nullptr;
  return &kShapes[index - 1];
}

void DrawDeviceSymbol(KDC& dc, KPointF centre, int index, double size) {
  const KSymbolShape* shape = SymbolShape(index);
  if (shape == nullptr) return;
  KPointF points[5];
  // Example: centre (10,10), size 4 and outline point (0.5,-0.5) map to (12,12), because device y
  // grows downward while the outline's y grows upward.
  for (int i = 0; i < shape->count; ++i)
    points[i] = {centre.x + shape->points[i].x * size, centre.y - shape->points[i].y * size};
  dc.Polyline({points, static_cast<std::size_t>(shape->count)});
}

}  // namespace quill
