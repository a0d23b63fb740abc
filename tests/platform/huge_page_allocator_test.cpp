#include "platform/huge_page_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

TEST(HugePageAllocator, ArraysGrowAcrossTheLargeBlockSizeKeepingTheirElements) {
  std::vector<double, quill::HugePageAllocator<double>> v(1000);
  std::iota(v.begin(), v.end(), 0.0);
  const std::size_t large = quill::kLargeBlockBytes / sizeof(double) + 12345;
  v.resize(large);  // from operator new to a large block
#if defined(__linux__)
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % (std::uintptr_t{2} << 20), 0U);
#endif
  EXPECT_EQ(v[999], 999.0);
  EXPECT_EQ(v[large - 1], 0.0);  // value-initialised
  for (std::size_t i = 0; i < v.size(); ++i)
    v[i] = static_cast<double>(i);
  auto copy = v;  // a second large block, released with the first
  EXPECT_EQ(copy[large - 1], static_cast<double>(large - 1));
  v.resize(10);
  v.shrink_to_fit();  // and back to operator new
  EXPECT_EQ(v[9], 9.0);
}

}  // namespace
