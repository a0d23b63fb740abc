#include "platform/integer_sqrt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLargestRoot = 3037000499;  // floor of the root of kMax

TEST(IntegerSqrt, EdgeValues) {
  struct Case {
    std::int64_t m;
    std::int64_t root;
  };
  const Case cases[] = {
      {-1, 0},
      {0, 0},
      {1, 1},
      {2, 1},
      {3, 1},
      {4, 2},
      {5, 2},
      {8, 2},
      {9, 3},
      {10, 3},
      {15, 3},
      {16, 4},
      {17, 4},
      {1023, 31},
      {1024, 32},
      {1025, 32},
      // The largest int and its neighbourhood: what a count of values on a line can reach.
      {std::int64_t{46340} * 46340, 46340},
      {std::int64_t{46341} * 46341 - 1, 46340},
      {std::numeric_limits<int>::max(), 46340},
      // Around 2^53, where the double that holds m is no longer exact.
      {std::int64_t{94906265} * 94906265 - 1, 94906264},
      {std::int64_t{94906265} * 94906265, 94906265},
      {std::int64_t{94906267} * 94906267 - 1, 94906266},
      {std::int64_t{94906267} * 94906267 + 1, 94906267},
      {std::int64_t{1} << 62, std::int64_t{1} << 31},
      {(std::int64_t{1} << 62) - 1, (std::int64_t{1} << 31) - 1},
      // The top of the range, where (r + 1) squared no longer fits.
      {kLargestRoot * kLargestRoot - 1, kLargestRoot - 1},
      {kLargestRoot * kLargestRoot, kLargestRoot},
      {kLargestRoot * kLargestRoot + 1, kLargestRoot},
      {kMax - 1, kLargestRoot},
      {kMax, kLargestRoot},
  };
  for (const Case& c : cases)
    EXPECT_EQ(quill::IntegerSqrt(c.m), c.root) << "m = " << c.m;
}

TEST(IntegerSqrt, BracketsEveryValueAroundSquares) {
  // r * r <= m < (r + 1) * (r + 1) next to the squares of small roots and of roots whose
  // squares pass 2^53.
  for (const std::int64_t base :
       {std::int64_t{1}, std::int64_t{94906200}, std::int64_t{3037000000}}) {
    for (std::int64_t k = base; k < base + 400; ++k) {
      for (const std::int64_t m : {k * k - 1, k * k, k * k + 1, k * k + 2 * k}) {
        const std::int64_t r = quill::IntegerSqrt(m);
        ASSERT_LE(r * r, m) << "m = " << m;
        ASSERT_GT((r + 1) * (r + 1), m) << "m = " << m;
      }
    }
  }
}

}  // namespace
