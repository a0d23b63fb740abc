#pragma once
// Records the largest single allocation made through operator new while a probe is
// active, so tests can show that hostile counts and lengths never drive an allocation.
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
};

}  // namespace quill::testing
