#pragma once
// The integer square root, for readers that find a port count n from the n * n values of
// a matrix.

#include <cmath>
#include <cstdint>

namespace quill {

/// The largest r with r * r <= m; 0 when m <= 0.
inline std::int64_t IntegerSqrt(std::int64_t m) {
  if (m <= 0) return 0;
  // The root of the largest std::int64_t, rounded down: (r + 1) * (r + 1) past it overflows.
  constexpr std::int64_t kLargestRoot = 3037000499;
  // The double's root is off by at most one once m has more bits than a double holds.
  auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(m)));
  if (r > kLargestRoot) r = kLargestRoot;
  while (r > 0 && r * r > m)
    --r;
  while (r < kLargestRoot && (r + 1) * (r + 1) <= m)
    ++r;
  return r;
}

}  // namespace quill
