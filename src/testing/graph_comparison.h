#pragma once
// Comparing graph snapshots and regression sets; findings are written as lines of text.

#include <ostream>

#include "testing/all_grids_buffer.h"
#include "testing/grid_test_buffer.h"

namespace quill {

/// Largest relative error (percent) a trace may show and still pass.
inline constexpr double kErrorLimitPercent = 0.05;

/// Compares every current trace with every reference trace of the same measurement.
/// False when the counts differ (unless skipped), a legend string differs or an error is
/// above the limit; a trace without reference is reported but does not fail.
bool CompareGraphs(const KGridTestBuffer& current, const KGridTestBuffer& reference,
                   std::ostream& results, bool compareSources, bool skipCountCheck, bool verbose);

/// Compares each reference graph with the current graph of the same title and kind;
/// "TEST_PASSED" when all passed.
bool CompareSets(const KAllGridsBuffer& current, const KAllGridsBuffer& reference,
                 std::ostream& results, bool compareSources, bool verbose);

}  // namespace quill
