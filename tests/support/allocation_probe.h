#pragma once
// Records the largest single allocation made through operator new while a probe is
// active, so tests can show that hostile counts and lengths never drive an allocation,
// and the number of allocations, so they can show that a path allocates nothing.
// A test program that includes this must link allocation_probe.cpp.

#include <cstddef>

namespace quill::testing {

class AllocationProbe {
 public:
  AllocationProbe();
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  /// Largest size requested since the probe was made.
  std::size_t Largest() const;
  /// Allocations made since the probe was made.
  std::size_t Count() const;
};

}  // namespace quill::testing
