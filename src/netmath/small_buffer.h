#pragma once
// Element storage of the matrix and vector classes. A sweep holds one small matrix (and
// its vectors) per frequency point, often hundreds of thousands of them; a heap block
// each made allocation and release the main cost of building and dropping a sweep, and
// their size its memory. Up to N elements therefore live inside the object; only larger
// buffers go to the heap.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

namespace netmath_detail {

/// A buffer of a fixed number of elements, inline up to N. Copies are deep; a move takes
/// the heap block of a large buffer and copies the elements of a small one, so pointers
/// into a small buffer do not survive a move (the owner re-points them).
template <class T, std::size_t N>
class SmallBuffer {
 public:
  SmallBuffer() noexcept = default;
  /// n value-initialised elements (n = 0: no storage, Data() is null).
  explicit SmallBuffer(std::size_t n) { Reset(n); }
  SmallBuffer(const SmallBuffer& other) : SmallBuffer(other.size_) {
    std::copy_n(other.data_, size_, data_);
  }
  SmallBuffer(SmallBuffer&& other) noexcept { Take(other); }
  SmallBuffer& operator=(const SmallBuffer& other) {
    if (this == &other) return *this;
    if (size_ != other.size_) Reset(other.size_);
    std::copy_n(other.data_, size_, data_);
    return *this;
  }
  SmallBuffer& operator=(SmallBuffer&& other) noexcept {
    if (this != &other) {
      Release();
      Take(other);
    }
    return *this;
  }
  ~SmallBuffer() { Release(); }

  /// Replaces the contents by n value-initialised elements.
  void Reset(std::size_t n) {
    if (n > std::numeric_limits<std::uint32_t>::max()) throw std::bad_array_new_length();
    T* block = n <= N ? (n == 0 ? nullptr : local_) : new T[n]();
    Release();
    if (n <= N) std::fill_n(local_, n, T{});
    data_ = block;
    size_ = static_cast<std::uint32_t>(n);
  }

  std::size_t Size() const noexcept { return size_; }
  /// The first element (null when empty).
  T* Data() noexcept { return data_; }
  const T* Data() const noexcept { return data_; }
  T& operator[](std::size_t i) {
    assert(i < size_);
    return data_[i];
  }
  const T& operator[](std::size_t i) const {
    assert(i < size_);
    return data_[i];
  }

 private:
  void Release() noexcept {
    if (size_ > N) delete[] data_;
    data_ = nullptr;
    size_ = 0;
  }
  // Expects this buffer released.
  void Take(SmallBuffer& other) noexcept {
    size_ = std::exchange(other.size_, 0U);
    if (size_ > N) {
      data_ = std::exchange(other.data_, nullptr);
    } else {
      std::copy_n(other.local_, size_, local_);
      data_ = size_ == 0 ? nullptr : local_;
      other.data_ = nullptr;
    }
  }

  T* data_ = nullptr;
  std::uint32_t size_ = 0;
  T local_[N];
};

}  // namespace netmath_detail
