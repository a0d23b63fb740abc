// Regression set files: the exact text written, reading it back, and damaged files.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "testing/regression_set_file.h"

namespace quill {
namespace {

// One graph holding a two-point, two-column trace whose values need more than six digits, an
// in-error trace with no points, and a legend containing an empty string.
KAllGridsBuffer SmallSet() {
  KGridTestBuffer graph;
  graph.title = "Gain plot";
  graph.graphType = 3;
  graph.legendMode = 2;
  KGridTraceBuffer complexTrace(2, 2);
  complexTrace.sourceName = "amp 1";
  complexTrace.label = "S[2,1]";
  complexTrace.formatNumber = 1;
  complexTrace.valueFormat = KGridTraceBuffer::kMagnitudeAngle;
  complexTrace.SetX(1, 1e9);
  complexTrace.SetValue(1, 1.23456789, 1);
  complexTrace.SetValue(1, -0.5, 2);
  complexTrace.SetX(2, 2.5e9);
  complexTrace.SetValue(2, 1e-7, 1);
  complexTrace.SetValue(2, 180, 2);
  graph.traces.push_back(complexTrace);
  KGridTraceBuffer failed = KGridTraceBuffer::InError();
  failed.sourceName = "amp2";
  failed.label = "K";
  failed.formatNumber = 2;
  graph.traces.push_back(failed);
  graph.legendStrings = {"S[2,1]", "amp 1", "", "amp2"};
  KAllGridsBuffer set;
  set.graphs.push_back(graph);
  return set;
}

// Read against SmallSet: after a leading 1 come the graph count, title, type, legend mode and
// trace count. Each trace gives its source, label, format number and error flag. A trace not in
// error then gives points and columns, the value-format word and tab-ended rows. A blank line
// closes every trace, and the legend count and strings end the graph. 1.23456789 is written as
// 1.23457.
const char* const kSmallSetText =
    "1\n1\nGain plot\n3\n2\n2\n"
    "amp 1\nS[2,1]\n1\n0\n2\t2\nMagnitude/Angle\n"
    "1e+09\t1.23457\t-0.5\t\n2.5e+09\t1e-07\t180\t\n\n"
    "amp2\nK\n2\n1\n\n"
    "4\nS[2,1]\namp 1\n\namp2\n";

TEST(RegressionSetFile, WritesTheTextFormatWithSixSignificantDigits) {
  std::ostringstream out;
  WriteRegressionSet(out, SmallSet());
  EXPECT_EQ(out.str(), kSmallSetText);
}

// The value read back is the rounded 1.23457, which is why writing the read set again reproduces
// the text exactly.
TEST(RegressionSetFile, ReadsBackWhatItWrote) {
  std::istringstream in(kSmallSetText);
  const KRegressionSetRead read = ReadRegressionSet(in);
  ASSERT_TRUE(read.Ok()) << read.error;
  ASSERT_EQ(read.set.graphs.size(), 1u);
  const KGridTestBuffer& g = read.set.graphs[0];
  EXPECT_EQ(g.title, "Gain plot");
  EXPECT_EQ(g.graphType, 3);
  EXPECT_EQ(g.legendMode, 2);
  // An empty legend string keeps its place.
  EXPECT_EQ(g.legendStrings, (std::vector<std::string>{"S[2,1]", "amp 1", "", "amp2"}));
  ASSERT_EQ(g.traces.size(), 2u);
  const KGridTraceBuffer& t = g.traces[0];
  EXPECT_EQ(t.sourceName, "amp 1");
  EXPECT_EQ(t.label, "S[2,1]");
  EXPECT_EQ(t.valueFormat, KGridTraceBuffer::kMagnitudeAngle);
  ASSERT_EQ(t.PointCount(), 2);
  ASSERT_EQ(t.ValueColumnCount(), 2);
  EXPECT_DOUBLE_EQ(t.Value(1, 1), 1.23457);
  EXPECT_DOUBLE_EQ(t.X(2), 2.5e9);
  EXPECT_TRUE(g.traces[1].inError);
  EXPECT_EQ(g.traces[1].PointCount(), 0);
  EXPECT_EQ(g.traces[1].formatNumber, 2);

  std::ostringstream again;
  WriteRegressionSet(again, read.set);
  EXPECT_EQ(again.str(), kSmallSetText);
}

// Carriage returns before line ends are dropped, and an unknown value-format word such as "Polar"
// is read as real/imaginary.
TEST(RegressionSetFile, WindowsLineEndsAndUnknownFormatWords) {
  std::string text =
      "1\r\n1\r\nG\r\n3\r\n0\r\n1\r\nf\r\nS11\r\n1\r\n0\r\n1\t2\r\nPolar\r\n"
      "1\t2\t3\t\r\n\r\n0\r\n";
  std::istringstream in(text);
  const KRegressionSetRead read = ReadRegressionSet(in);
  ASSERT_TRUE(read.Ok()) << read.error;
  EXPECT_EQ(read.set.graphs[0].title, "G");
  EXPECT_EQ(read.set.graphs[0].traces[0].sourceName, "f");
  EXPECT_EQ(read.set.graphs[0].traces[0].valueFormat, KGridTraceBuffer::kRealImaginary);
}

// Every case fails as a whole: even when the graph count and title parsed, the result holds no
// graphs. The huge case declares 2000000000 points but gives only one row.
TEST(RegressionSetFile, DamagedFilesAreReportedWithoutCrashing) {
  const std::string head = "1\n1\nG\n3\n0\n1\nf\nS11\n1\n0\n";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"negative graph count", "1\n-1\n"},
      {"cut after the title", "1\n1\nG\n"},
      {"three value columns", head + "1\t3\n1 2 3 4\n\n0\n"},
      {"huge point count, few points", head + "2000000000\t1\n1 2\n"},
      {"letters for a value", head + "1\t1\n1 abc\n\n0\n"},
      {"error flag 7", "1\n1\nG\n3\n0\n1\nf\nS11\n1\n7\n"},
      {"legend strings missing", head + "0\t1\n\n3\nA\n"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    const KRegressionSetRead read = ReadRegressionSet(in);
    EXPECT_FALSE(read.Ok()) << c.name;
    EXPECT_TRUE(read.set.graphs.empty()) << c.name;
  }
}

}  // namespace
}  // namespace quill
