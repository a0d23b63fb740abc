#pragma once
// A summary of a trace whose frequencies rise, kept between paints so that a window of
// a million-point trace is drawn without visiting every point: the lowest and highest
// value of each block of 16, 256, 4096 ... points, and whether a block holds a value
// that is not finite. Any range of points then yields its extremes in a few dozen steps,
// which is all that one pixel column of a dense trace shows.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quill {

class KTraceEnvelope {
 public:
  /// Built over the values y; x only decides whether the trace can use it (finite and
  /// never falling).
  KTraceEnvelope(std::span<const double> x, std::span<const double> y);

  bool Usable() const { return usable_; }
  std::size_t Size() const { return size_; }

  struct Extent {
    std::size_t low = 0;   ///< index of the lowest value (the first of equal ones)
    std::size_t high = 0;  ///< index of the highest value
    bool finite = true;    ///< false when a value in the range is not finite
  };
  /// The extremes of y[first ... last] (inclusive); y is the span the envelope was built
  /// over.
  Extent Over(std::span<const double> y, std::size_t first, std::size_t last) const;

 private:
  struct Block {
    std::uint32_t low;
    std::uint32_t high;
    bool finite;
  };
  static constexpr std::size_t kFanOut = 16;

  bool usable_ = false;
  std::size_t size_ = 0;
  // levels_[k] has one block per kFanOut^(k+1) points.
  std::vector<std::vector<Block>> levels_;
};

}  // namespace quill
