#pragma once
// Orientation codes of drawing objects and the quarter-turn rotation and mirroring
// of points about a pivot.

#include <cstdint>

#include "draw/geometry.h"

namespace quill {

/// Codes 1, 2, 4, 8: the unmirrored object turned by 0-3 quarter turns; 16, 32, 64,
/// 128: the mirrored one.
inline constexpr std::int32_t kOrientationNormal = 1;

/// The code after n quarter turns (n taken modulo 4, so -1 is 3); other codes stay.
std::int32_t RotateOrientation(std::int32_t code, std::int32_t quarterTurns);
/// The code after mirroring: axis flag 1 reflects y, 0 reflects x; other codes stay.
std::int32_t MirrorOrientation(std::int32_t code, std::int32_t axisFlag);
/// The number of quarter turns (0-3) of a code, 0 for an unknown code.
std::int32_t OrientationTurns(std::int32_t code);

/// p rotated by n quarter turns about pivot (n modulo 4).
TPoint RotatePoint(TPoint p, std::int32_t quarterTurns, TPoint pivot);
/// p mirrored about pivot: axis flag 1 reflects y, otherwise x.
TPoint MirrorPoint(TPoint p, std::int32_t axisFlag, TPoint pivot);

}  // namespace quill
