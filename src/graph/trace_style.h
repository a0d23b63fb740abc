#pragma once
// How trace formats look on a device, shared by the grids and the legend: the pen style
// of a line style and the outlines of the nine symbols.

#include <cstdint>
#include <optional>

#include "platform/dc_state.h"
#include "platform/dc_types.h"

namespace quill {

class KDC;

/// Pen style of a trace line style: 1 solid ... 5 dash-dot-dot; none for 0 and others.
std::optional<KPenStyle> TracePenStyle(std::int32_t lineStyle);

/// The outline of symbol 1 ... 9 in units of the symbol size, y up.
struct KSymbolShape {
  int count;
  KPointF points[5];
};
/// Null for an index outside 1 ... 9.
const KSymbolShape* SymbolShape(int index);

/// Symbol `index` of the given size (logical units) around `centre` on a context whose
/// y axis points down, drawn with the selected pen.
void DrawDeviceSymbol(KDC& dc, KPointF centre, int index, double size);

}  // namespace quill
