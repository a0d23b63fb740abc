#pragma once
// A regression set: the snapshots of every graph of a project, in project order.

#include <cstdint>
#include <vector>

#include "testing/grid_test_buffer.h"

namespace quill {

struct KAllGridsBuffer {
  std::int32_t version = 1;
  std::vector<KGridTestBuffer> graphs;
};

}  // namespace quill
