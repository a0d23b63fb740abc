// Trace, graph and set comparisons and the lines they write.

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "testing/graph_comparison.h"
#include "testing/regression_set_file.h"
#include "testing/trace_comparison.h"

namespace quill {
namespace {

// Makes values.size() / columns points, with point k at k GHz and its column c taken from
// values[(k-1)*columns + c-1], indexes counted from 1; for example, {1,2,3,4} with two columns
// gives point 1 {1,2} and point 2 {3,4}.
KGridTraceBuffer MakeTrace(const std::string& source, const std::string& label, int format,
                           std::vector<double> values, int columns = 1) {
  const auto points = static_cast<std::int32_t>(values.size()) / columns;
  KGridTraceBuffer t(points, columns);
  for (std::int32_t k = 1; k <= points; ++k) {
    t.SetX(k, 1e9 * k);
    for (int c = 1; c <= columns; ++c)
      t.SetValue(k, values[static_cast<std::size_t>((k - 1) * columns + c - 1)], c);
  }
  t.sourceName = source;
  t.label = label;
  t.formatNumber = format;
  return t;
}

KGridTestBuffer MakeGraph(std::vector<KGridTraceBuffer> traces,
                          std::vector<std::string> legend = {}) {
  KGridTestBuffer g;
  g.title = "G";
  g.graphType = 3;
  g.legendMode = 0;
  g.traces = std::move(traces);
  g.legendStrings = std::move(legend);
  return g;
}

struct Outcome {
  bool verdict;
  std::string text;
};

// Returns the verdict of CompareGraphs together with everything it wrote; with sources false,
// traces pair up by label alone.
Outcome Compare(const KGridTestBuffer& cur, const KGridTestBuffer& ref, bool sources = true,
                bool verbose = false) {
  std::ostringstream out;
  const bool v = CompareGraphs(cur, ref, out, sources, false, verbose);
  return {v, out.str()};
}

TEST(Comparison, RelativeErrorIsRelativeToTheCurrentValue) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The error is a percentage of the first value: 100 against 99 gives 1, but 99 against 100 gives
  // 100/99. A zero first value gives 100, 1e-101 against 0 counts as equal, NaN or infinity on one
  // side only gives infinity, and matching NaNs or infinities give 0.
  const struct {
    double a, b, expected;
  } cases[] = {{100, 99, 1},    {99, 100, 100.0 / 99}, {0, 2, 100},     {0, 0, 0},
               {1e-101, 0, 0},  {-4, 4, 200},          {kNaN, 1, kInf}, {1, kNaN, kInf},
               {kNaN, kNaN, 0}, {kInf, kInf, 0},       {kInf, 1, kInf}, {1, -kInf, kInf}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(RelativeError(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(Comparison, TraceErrorsNameTheWorstPointAndWhy) {
  const KGridTraceBuffer base = MakeTrace("f", "S", 1, {1, 2, 3, 4}, 2);
  KGridTraceBuffer changed = base;
  changed.SetValue(2, 4.004, 2);  // 0.1 %
  KTraceError e = CompareTraces(changed, base);
  // 4.004 against 4 is 0.004/4.004, which is 0.0999 percent of the current value, and the reason
  // names the second column.
  EXPECT_EQ(e.index, 2);
  EXPECT_EQ(e.reason, "the second data point is different");
  EXPECT_NEAR(e.error, 0.0999, 1e-3);
  // At one point the frequency wins a tie with the values; earlier points win later ones.
  changed = base;
  // All three changes tie at 50 percent: the frequency 2 GHz against 1 GHz, value 2 against 1 at
  // point 1, and 6 against 3 at point 2.
  changed.SetX(1, 2e9);
  changed.SetValue(1, 2, 1);
  changed.SetValue(2, 6, 1);
  e = CompareTraces(changed, base);
  EXPECT_EQ(e.index, 1);
  EXPECT_EQ(e.reason, "the frequency point is different");

  // The mismatches are a trace in error, one point against two, and two one-column points against
  // two two-column points; each yields error 1000 at index 0.
  const struct {
    KGridTraceBuffer t, u;
    const char* reason;
  } incomparable[] = {
      {KGridTraceBuffer::InError(), base, "One of the measurements is in error"},
      {MakeTrace("f", "S", 1, {1, 2}, 2), base, "Number of frequency points do not match"},
      {MakeTrace("f", "S", 1, {1, 2}), base,
       "Number of data points per frequncy point do not match"},
  };
  for (const auto& c : incomparable) {
    e = CompareTraces(c.t, c.u);
    EXPECT_EQ(e.error, 1000);
    EXPECT_EQ(e.index, 0);
    EXPECT_EQ(e.reason, c.reason);
  }
  // Two traces that are both in error compare as equal.
  EXPECT_EQ(CompareTraces(KGridTraceBuffer::InError(), KGridTraceBuffer::InError()).error, 0);
}

TEST(Comparison, VerboseSelfComparisonOfARoundTrippedSetPasses) {
  KGridTestBuffer g = MakeGraph({MakeTrace("amp", "DB(|S[2,1]|)", 1, {12.3456789, 1.0 / 3}),
                                 MakeTrace("amp", "K", 2, {1, 2})},
                                {"amp", "amp"});
  KAllGridsBuffer cur;
  cur.graphs.push_back(g);
  std::stringstream file;
  // The set is written to a stream and read back, so the in-memory set is held against its stored
  // form.
  WriteRegressionSet(file, cur);
  const KRegressionSetRead ref = ReadRegressionSet(file);
  std::ostringstream out;
  EXPECT_TRUE(CompareSets(cur, ref.set, out, true, true));
  EXPECT_EQ(out.str(),
            "G->amp:DB(|S[2,1]|)\n - Close Enough\nG->amp:K\n - Perfect Match\nTEST_PASSED\n");
}

TEST(Comparison, AChangeOfOneTenthPercentFailsNamingThePoint) {
  const KGridTestBuffer ref = MakeGraph({MakeTrace("amp", "S", 1, {5, 10})}, {"amp"});
  KGridTestBuffer cur = ref;
  // 0.01 against 10.01 is 0.0999001 percent, reported at point 2 in the first column.
  cur.traces[0].SetValue(2, 10.01, 1);
  const Outcome o = Compare(cur, ref);
  EXPECT_FALSE(o.verdict);
  EXPECT_EQ(o.text,
            "G->amp:S\nMax error of 0.0999001 at index 2 because the first data point is "
            "different\n");
}

TEST(Comparison, RenamedDataFileIsNotFoundUnlessSourcesAreIgnored) {
  const KGridTestBuffer ref = MakeGraph({MakeTrace("old", "S", 1, {5})}, {"old"});
  const KGridTestBuffer cur = MakeGraph({MakeTrace("new", "S", 1, {5})}, {"new"});
  // With sources compared, the current trace from new has no partner, and it is reported as not
  // found while the verdict still passes.
  Outcome o = Compare(cur, ref);
  EXPECT_TRUE(o.verdict);
  EXPECT_EQ(o.text, "new:S not found\n");
  // By label alone the traces pair up, and the legend (which names the file) is not checked.
  o = Compare(cur, ref, false, true);
  EXPECT_TRUE(o.verdict);
  EXPECT_EQ(o.text, "G->new:S\n - Perfect Match\n");
}

TEST(Comparison, LegendDiscrepancies) {
  KGridTestBuffer ref =
      MakeGraph({MakeTrace("a", "S", 1, {5}), MakeTrace("b", "S", 2, {6})}, {"S", "a", "S", "b"});
  ref.legendMode = 2;
  KGridTestBuffer cur = ref;
  // Legend items count from 1, so the fourth string, b, is the one changed.
  cur.legendStrings[3] = "B";
  Outcome o = Compare(cur, ref);
  EXPECT_FALSE(o.verdict);
  EXPECT_EQ(o.text, "G->b:S\nLegend name discrepancy: Legend item 4 should be b not B\n");
  // A missing string counts as empty; mode -1 on either side switches the check off.
  cur.legendStrings.resize(1);
  EXPECT_NE(Compare(cur, ref).text.find("Legend item 2 should be a not \n"), std::string::npos);
  cur.legendMode = KGridTestBuffer::kNoLegend;
  EXPECT_TRUE(Compare(cur, ref).verdict);
}

TEST(Comparison, GraphFailures) {
  const KGridTestBuffer two = MakeGraph({MakeTrace("a", "S", 1, {5}), MakeTrace("b", "S", 2, {6})});
  KGridTestBuffer three = two;
  three.traces.push_back(MakeTrace("c", "S", 3, {7}));
  // An extra trace fails on the count alone, before any trace is compared.
  Outcome o = Compare(three, two);
  EXPECT_FALSE(o.verdict);
  EXPECT_EQ(o.text, "Trace count is 3, should be 2.\n");

  KGridTestBuffer failed = two;
  failed.traces[0] = KGridTraceBuffer::InError();
  // The trace in error keeps the source and label of a, so it still pairs with a and fails at
  // error 1000.
  failed.traces[0].sourceName = "a";
  failed.traces[0].label = "S";
  o = Compare(failed, two);
  EXPECT_FALSE(o.verdict);
  EXPECT_EQ(o.text,
            "G->a:S\nMax error of 1000 at index 0 because One of the measurements is in error\n");

  KAllGridsBuffer cur, ref;
  cur.graphs.push_back(two);
  ref.graphs.push_back(two);
  ref.graphs.push_back(two);
  // The reference has a second graph, titled Lost, that the current set lacks, so the set fails on
  // the grid count and on Lost being unmatched.
  ref.graphs[1].title = "Lost";
  std::ostringstream out;
  EXPECT_FALSE(CompareSets(cur, ref, out, true, false));
  EXPECT_EQ(out.str(), "Different Number of Grids in Regression Set\nLost Grid Not Found\n");
  // An empty reference passes only a project without graphs.
  out.str("");
  EXPECT_TRUE(CompareSets(KAllGridsBuffer(), KAllGridsBuffer(), out, true, false));
  EXPECT_EQ(out.str(), "TEST_PASSED\n");
}

}  // namespace
}  // namespace quill
