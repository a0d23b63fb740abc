/*
 * Builds a tree of blocks over a trace so that the lowest and highest y of any index range can be
 * found without visiting every point. Each level groups kFanOut blocks of the level below and
 * keeps the indices of their extreme finite values, plus whether every value was finite. Because
 * only indices are stored, Over must be given the same y values the constructor saw. If the x
 * values fail the checks, usable_ stays false and no levels are built, so Over visits the points
 * one by one.
 */
#include "render/trace_envelope.h"

#include <cmath>
#include <limits>

namespace quill {

KTraceEnvelope::KTraceEnvelope(std::span<const double> x, std::span<const double> y)
    : size_(std::min(x.size(), y.size())) {
  // Fewer than two points, or more than a uint32 can index, leaves the envelope unusable and
  // without levels.
  if (size_ < 2 || size_ > std::numeric_limits<std::uint32_t>::max()) return;
  for (std::size_t i = 0; i < size_; ++i) {
    // Any non-finite x, or any x lower than the one before it, stops construction here.
    if (!std::isfinite(x[i]) || (i > 0 && x[i] < x[i - 1])) return;
  }
  usable_ = true;
  // The first level from the points, each further one from the level below.
  std::vector<Block> level;
  level.reserve(size_ / kFanOut + 1);
  for (std::size_t start = 0; start < size_; start += kFanOut) {
    const std::size_t end = std::min(size_, start + kFanOut);
    // Low and high start at the block's first index even if that y is NaN; the first finite value
    // replaces them. An all-NaN block keeps its start index and has finite set to false.
    Block b{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(start), true};
    for (std::size_t i = start; i < end; ++i) {
      if (!std::isfinite(y[i])) {
        b.finite = false;
        continue;
      }
      if (!std::isfinite(y[b.low]) || y[i] < y[b.low]) b.low = static_cast<std::uint32_t>(i);
      if (!std::isfinite(y[b.high]) || y[i] > y[b.high]) b.high = static_cast<std::uint32_t>(i);
    }
    level.push_back(b);
  }
  // With fan-out F and n points, the levels hold ceil(n/F), ceil(n/F²), … blocks, down to a single
  // block.
  while (level.size() > 1) {
    std::vector<Block> up;
    up.reserve(level.size() / kFanOut + 1);
    for (std::size_t start = 0; start < level.size(); start += kFanOut) {
      const std::size_t end = std::min(level.size(), start + kFanOut);
      Block b = level[start];
      for (std::size_t i = start + 1; i < end; ++i) {
        const Block& c = level[i];
        b.finite = b.finite && c.finite;
        // A child whose extreme is NaN compares false and is taken only while b's own extreme is
        // also non-finite.
        if (y[c.low] < y[b.low] || !std::isfinite(y[b.low])) b.low = c.low;
        if (y[c.high] > y[b.high] || !std::isfinite(y[b.high])) b.high = c.high;
      }
      up.push_back(b);
    }
    levels_.push_back(std::move(level));
    level = std::move(up);
  }
  levels_.push_back(std::move(level));
}

KTraceEnvelope::Extent KTraceEnvelope::Over(std::span<const double> y, std::size_t first,
                                            std::size_t last) const {
  Extent e{first, first, true};
  bool seen = false;  // a finite value taken
  auto take = [&](std::size_t low, std::size_t high, bool finite) {
    if (!finite) e.finite = false;
    if (!std::isfinite(y[low]) || !std::isfinite(y[high])) return;  // an all-NaN block
    if (!seen || y[low] < y[e.low]) e.low = low;
    if (!seen || y[high] > y[e.high]) e.high = high;
    seen = true;
  };
  // last is clipped to the final point. A first beyond the end skips the loop and returns an
  // extent with finite false.
  const std::size_t end = std::min(last + 1, size_);
  std::size_t i = first;
  while (i < end) {
    // The largest block that starts here and ends within the range.
    std::size_t level = 0;
    std::size_t span = 1;
    // Climbs while i is aligned to the next larger block and that block fits in the range: from i
    // = 0 over F² points it stops at level 2, a block of F² points found at index i / span.
    while (level < levels_.size() && i % (span * kFanOut) == 0 && i + span * kFanOut <= end) {
      span *= kFanOut;
      ++level;
    }
    if (level == 0) {
      take(i, i, std::isfinite(y[i]));
    } else {
      const Block& b = levels_[level - 1][i / span];
      take(b.low, b.high, b.finite);
    }
    i += span;
  }
  // Without any finite value the extent is not finite, and low and high stay at first.
  if (!seen) e.finite = false;
  return e;
}

}  // namespace quill
