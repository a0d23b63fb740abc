/*
 * Checks current graph snapshots against reference snapshots and writes each finding as a line to
 * the results stream. CompareSets pairs graphs by title and kind and passes each pair to
 * CompareGraphs. CompareGraphs pairs traces through TracesMatch, measures them with CompareTraces,
 * and adds a legend check through LegendDiscrepancy when both sides carry a legend mode. The
 * verdict and the text are kept apart: a trace without a reference is written out but does not
 * fail the verdict.
 */
#include "testing/graph_comparison.h"

#include <string>

#include "testing/trace_comparison.h"

namespace quill {

namespace {

/// The legend discrepancy between two traces, or empty.
std::string LegendDiscrepancy(const KGridTestBuffer& cur, const KGridTestBuffer& ref,
                              const KGridTraceBuffer& t, const KGridTraceBuffer& u) {
  // The current graph's mode sets the stride for both sides. With bit 1 set, each trace format
  // owns two legend strings, so format n starts at string 2(n-1)+1; format 3 gives strings 5 and
  // 6. Without that bit, format n uses string n.
  const std::int64_t w = (cur.legendMode & 2) != 0 ? 2 : 1;
  const std::int64_t f = w * (std::int64_t{t.formatNumber} - 1) + 1;
  const std::int64_t g = w * (std::int64_t{u.formatNumber} - 1) + 1;
  const auto differs = [&](std::int64_t i, std::int64_t j) -> std::string {
    if (cur.LegendString(i) == ref.LegendString(j)) return {};
    return "Legend item " + std::to_string(i) + " should be " + ref.LegendString(j) + " not " +
           cur.LegendString(i);
  };
  std::string text = differs(f, g);
  // The second string of a pair is checked only when the first matched, so at most one discrepancy
  // is reported per trace pair.
  if (text.empty() && w == 2) text = differs(f + 1, g + 1);
  return text;
}

}  // namespace

bool CompareGraphs(const KGridTestBuffer& cur, const KGridTestBuffer& ref, std::ostream& results,
                   bool compareSources, bool skipCountCheck, bool verbose) {
  if (!skipCountCheck && cur.traces.size() != ref.traces.size()) {
    results << "Trace count is " << cur.traces.size() << ", should be " << ref.traces.size() << "."
            << std::endl;
    return false;
  }
  const bool checkLegend = compareSources && cur.legendMode != KGridTestBuffer::kNoLegend &&
                           ref.legendMode != KGridTestBuffer::kNoLegend;
  bool verdict = true;
  for (const KGridTraceBuffer& t : cur.traces) {
    bool matched = false;
    for (const KGridTraceBuffer& u : ref.traces) {
      // The current trace is compared with every matching reference trace, not only the first, so
      // duplicates in the reference give several reports.
      if (!TracesMatch(t, u, compareSources)) continue;
      matched = true;
      const KTraceError e = CompareTraces(t, u);
      const std::string discrepancy = checkLegend ? LegendDiscrepancy(cur, ref, t, u) : "";
      // The limit is a percentage, and an error exactly equal to it still passes.
      const bool tooLarge = e.error > kErrorLimitPercent;
      if (!discrepancy.empty() || tooLarge) verdict = false;
      if (!discrepancy.empty() || tooLarge || verbose)
        results << cur.title << "->" << t.sourceName << ":" << t.label << std::endl;
      if (!discrepancy.empty()) results << "Legend name discrepancy: " << discrepancy << std::endl;
      if (tooLarge) {
        results << "Max error of " << e.error << " at index " << e.index << " because " << e.reason
                << std::endl;
      } else if (verbose) {
        results << (e.error > 0.0 ? " - Close Enough" : " - Perfect Match") << std::endl;
      }
    }
    // A trace with no reference is reported but leaves the verdict unchanged.
    if (!matched) results << t.sourceName << ":" << t.label << " not found" << std::endl;
  }
  return verdict;
}

bool CompareSets(const KAllGridsBuffer& cur, const KAllGridsBuffer& ref, std::ostream& results,
                 bool compareSources, bool verbose) {
  bool verdict = true;
  // A count mismatch fails the set, but the loop below still runs so every graph gets its
  // findings.
  if (cur.graphs.size() != ref.graphs.size()) {
    results << "Different Number of Grids in Regression Set" << std::endl;
    verdict = false;
  }
  // The loop walks the reference side, so extra current graphs show up only through the count
  // check above.
  for (const KGridTestBuffer& g : ref.graphs) {
    const KGridTestBuffer* match = nullptr;
    for (const KGridTestBuffer& c : cur.graphs) {
      // The first current graph with the same title and graph type is taken; later graphs with the
      // same pair are never compared.
      if (c.title == g.title && c.graphType == g.graphType) {
        match = &c;
        break;
      }
    }
    if (match == nullptr) {
      results << g.title << " Grid Not Found" << std::endl;
      verdict = false;
    } else if (!CompareGraphs(*match, g, results, compareSources, false, verbose)) {
      verdict = false;
    }
  }
  // TEST_PASSED is written only when nothing failed, including the grid count.
  if (verdict) results << "TEST_PASSED" << std::endl;
  return verdict;
}

}  // namespace quill
