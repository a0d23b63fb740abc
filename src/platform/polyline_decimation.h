#pragma once
// Reduces a dense polyline in device pixels to what can be seen: consecutive points
// that fall into the same pixel column are replaced by the first, the lowest, the
// highest and the last of them, in their original order. The segments between columns
// are unchanged and each column still spans the same rows, so a line of one pixel
// looks the same while a trace of 100,000 points becomes a few per column.

#include <span>
#include <vector>

#include "platform/dc_types.h"

namespace quill {

/// Writes the reduced line into `out` (cleared first). Points that are not finite are
/// kept as they are (they break the line when drawn).
void DecimatePolyline(std::span<const KPointF> points, std::vector<KPointF>& out);

}  // namespace quill
