#pragma once
// Reference output files: tabular results of another program, read as one graph snapshot
// without legend information.

#include <cstdint>
#include <istream>
#include <string>

#include "testing/grid_test_buffer.h"

namespace quill {

/// Most source names a reference output file may list.
inline constexpr std::int32_t kMaxReferenceSources = 40;

/// One trace per source name of the file; no traces when it cannot be opened, lists no
/// source names or the column count is not 1 or 2.
KGridTestBuffer ReadReferenceOutput(const std::string& fileName, std::int32_t valueColumns);
KGridTestBuffer ReadReferenceOutput(std::istream& in, std::int32_t valueColumns);

}  // namespace quill
