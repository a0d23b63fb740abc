/*
 * Captures graph documents into comparison buffers. SnapshotTraceOrder walks the measurement
 * templates and their records to fix each trace's position and format number. SnapshotGraph copies
 * the data, names and legend strings for each position. SnapshotProject does the same for every
 * output document of a project.
 */
#include "testing/graph_snapshot.h"

#include "graph/output_document.h"
#include "project/project_base.h"

namespace quill {

std::vector<KTracePosition> SnapshotTraceOrder(const TOutputDocument& graph) {
  std::vector<KTracePosition> order;
  const std::vector<TMeasurementTemplate>& templates = graph.Templates();
  std::int32_t format = 0;
  for (std::size_t t = 0; t < templates.size(); ++t) {
    // Records of a template that is not All-Files, or that is marked All in legend, each advance
    // the format number. Any other template shares one number, advanced once before its records,
    // even if it has no records. A single-file template followed by an All-Files template with
    // three records gives formats 1, 2, 2, 2.
    const bool ownFormats =
        !templates[t].allFiles || (templates[t].flags & TMeasurementTemplate::kAllInLegend) != 0;
    if (!ownFormats) ++format;
    for (std::int32_t r = 1; r <= graph.MeasurementCount(); ++r) {
      // Records are 1-based, and templateIndex is compared with the 1-based position of the
      // template.
      if (graph.Record(r).templateIndex != static_cast<std::int32_t>(t + 1)) continue;
      if (ownFormats) ++format;
      order.push_back({r, format});
    }
  }
  return order;
}

KGridTestBuffer SnapshotGraph(TOutputDocument& graph) {
  KGridTestBuffer snapshot;
  snapshot.title = graph.GetName();
  snapshot.graphType = graph.Settings().graphType;
  snapshot.legendMode = graph.Settings().legendMode;
  snapshot.legendStrings = graph.BuildLegendNames();
  for (const KTracePosition& p : SnapshotTraceOrder(graph)) {
    // A record with no data for output 1 still yields a trace, marked in error, so the trace list
    // stays aligned with the order.
    const TOutputData* data = graph.TraceData(p.record, 1);
    KGridTraceBuffer trace =
        data != nullptr ? KGridTraceBuffer(*data) : KGridTraceBuffer::InError();
    trace.sourceName = graph.SourceName(p.record);
    trace.label = graph.MeasurementLabel(p.record);
    trace.formatNumber = p.formatNumber;
    snapshot.traces.push_back(std::move(trace));
  }
  return snapshot;
}

KAllGridsBuffer SnapshotProject(KProjectBase& project) {
  KAllGridsBuffer set;
  for (std::size_t i = 1; i <= project.GraphCount(); ++i) {
    // Graphs that are not output documents are skipped, so positions in the set need not equal
    // project indices.
    if (auto* graph = dynamic_cast<TOutputDocument*>(&project.Graphs().GraphAt(i)))
      set.graphs.push_back(SnapshotGraph(*graph));
  }
  return set;
}

}  // namespace quill
