#pragma once
// Snapshots of graph documents: every trace in the order the graph presents them, with
// its trace format number, and the legend strings.

#include <cstdint>
#include <vector>

#include "testing/all_grids_buffer.h"
#include "testing/grid_test_buffer.h"

class KProjectBase;

namespace quill {

class TOutputDocument;

/// One presented trace: the record shown (1-based) and its trace format number.
struct KTracePosition {
  std::int32_t record = 0;
  std::int32_t formatNumber = 0;
};

/// Templates in order; a single-file entry gives one trace, an All-Files entry one per
/// expanded file, each with its own format number or (without "All in legend") sharing one.
std::vector<KTracePosition> SnapshotTraceOrder(const TOutputDocument& graph);

KGridTestBuffer SnapshotGraph(TOutputDocument& graph);

/// Version 1 and the snapshot of every graph of the project, in project order (graphs
/// that are not graph documents are left out).
KAllGridsBuffer SnapshotProject(KProjectBase& project);

}  // namespace quill
