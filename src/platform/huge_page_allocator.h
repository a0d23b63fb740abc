#pragma once
// An allocator for the large per-point arrays (a sweep of matrices, a data file's
// elements). Filling such an array a 4 KiB page at a time costs a page fault per page,
// which on a virtual machine took as long as computing the values; a large block
// therefore comes straight from the system, aligned and marked for 2 MiB pages where the
// system offers them. Smaller blocks come from operator new as usual.

#include <cstddef>
#include <limits>
#include <memory>
#include <new>

namespace quill {

/// Blocks of at least this many bytes come from AllocateLargeBlock.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{4} << 20;

/// bytes (at least kLargeBlockBytes) of zeroed memory, on 2 MiB pages where available.
/// Throws std::bad_alloc.
void* AllocateLargeBlock(std::size_t bytes);
/// Returns a block of AllocateLargeBlock(bytes).
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;

template <class T>
class HugePageAllocator {
 public:
  using value_type = T;

  HugePageAllocator() noexcept = default;
  template <class U>
  HugePageAllocator(const HugePageAllocator<U>& /*other*/) noexcept {}

  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kLargeBlockBytes) return std::allocator<T>().allocate(n);
    return static_cast<T*>(AllocateLargeBlock(bytes));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kLargeBlockBytes)
      std::allocator<T>().deallocate(p, n);
    else
      FreeLargeBlock(p, bytes);
  }

  template <class U>
  bool operator==(const HugePageAllocator<U>& /*other*/) const noexcept {
    return true;
  }
};

}  // namespace quill
