/*
 * Uses eight orientation codes, each a base (1 unmirrored, 16 mirrored) shifted left by its
 * quarter turns, and transforms points about a pivot. A rotation keeps the base and adds turns
 * modulo 4. A mirror switches between the two groups by a fixed case table.
 */
#include "draw/orientation.h"

namespace quill {

namespace {
// Stays in 0-3 for negative n as well: Mod4(-1) is ((-1)+4)%4 = 3.
std::int32_t Mod4(std::int32_t n) {
  return ((n % 4) + 4) % 4;
}
}  // namespace

std::int32_t OrientationTurns(std::int32_t code) {
  switch (code) {
    case 1:
    case 16:
      return 0;
    case 2:
    case 32:
      return 1;
    case 4:
    case 64:
      return 2;
    case 8:
    case 128:
      return 3;
    default:
      return 0;
  }
}

std::int32_t RotateOrientation(std::int32_t code, std::int32_t quarterTurns) {
  std::int32_t base = 0;
  if (code == 1 || code == 2 || code == 4 || code == 8) {
    base = 1;
  } else if (code == 16 || code == 32 || code == 64 || code == 128) {
    base = 16;
  } else {
    return code;
  }
  // Code 8 (three turns) plus one turn gives 1 << Mod4(4) = 1. Code 32 minus two turns gives 16 <<
  // Mod4(-1) = 128.
  return base << Mod4(OrientationTurns(code) + quarterTurns);
}

std::int32_t MirrorOrientation(std::int32_t code, std::int32_t axisFlag) {
  const bool y = axisFlag == 1;
  switch (code) {
    case 1:
      return y ? 16 : 64;
    case 2:
      return y ? 128 : 32;
    case 4:
      return y ? 64 : 16;
    case 8:
      return y ? 32 : 128;
    case 16:
      return y ? 1 : 4;
    case 32:
      return y ? 8 : 2;
    case 64:
      return y ? 4 : 1;
    case 128:
      return y ? 2 : 8;
    default:
      return code;
  }
}

TPoint RotatePoint(TPoint p, std::int32_t quarterTurns, TPoint pivot) {
  // One turn maps the offset (dx,dy) from the pivot to (dy,-dx), so a point 10 to the right of the
  // pivot ends up 10 above it.
  static constexpr std::int32_t kB[4] = {1, 0, -1, 0};
  static constexpr std::int32_t kC[4] = {0, 1, 0, -1};
  const auto m = static_cast<std::size_t>(Mod4(quarterTurns));
  const std::int32_t b = kB[m];
  const std::int32_t c = kC[m];
  const std::int32_t dx = p.x - pivot.x;
  const std::int32_t dy = p.y - pivot.y;
  return {b * dx + c * dy + pivot.x, b * dy + pivot.y - c * dx};
}

TPoint MirrorPoint(TPoint p, std::int32_t axisFlag, TPoint pivot) {
  // Axis flag 1 reflects about the pivot's row: p (5,30) with pivot (0,20) becomes (5,10).
  if (axisFlag == 1) return {p.x, 2 * pivot.y - p.y};
  return {2 * pivot.x - p.x, p.y};
}

}  // namespace quill
