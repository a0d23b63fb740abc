// Test cases against a project built in the test: snapshots of real graph documents,
// making and comparing regression sets, reference output comparisons and keywords.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness_fixture.h"
#include "testing/graph_snapshot.h"
#include "testing/test_case.h"

namespace quill {
namespace {

using harness_test::HarnessProject;
using harness_test::Trace;

// Two data files, "amp" and "filter", and traces for three of the four file/label pairs. Gain
// holds three templates, and its All-Files template yields one trace per data file, so Gain has
// four traces; Empty has none.
struct TestCase : ::testing::Test {
  TestCase() {
    dir = std::filesystem::temp_directory_path() /
          ("quill_case_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(dir);
    h.AddFile("amp");
    h.AddFile("filter");
    // 10.123456789 has more digits than the six a regression set keeps, which later makes this
    // trace "Close Enough" rather than a perfect match.
    h.traces.emplace("amp:DB(|S[2,1]|)", Trace({1e9, 2e9}, {10.123456789, 11}));
    h.traces.emplace("filter:DB(|S[2,1]|)", Trace({1e9, 2e9}, {-3, -40}));
    h.traces.emplace("amp:K", Trace({1e9, 2e9}, {1.5, 2}));
    // "filter:K" has no data: that measurement is in error.
    gain = &h.AddGraph("Gain", kGraphRect, {"amp:K", "All Files:DB(|S[2,1]|)", "filter:K"});
    h.AddGraph("Empty", kGraphSmith, {});
  }
  ~TestCase() override { std::filesystem::remove_all(dir); }

  // Runs the lines as one case against the current project and returns what it printed; the pass
  // flag is reported only when a pointer is given.
  std::string Run(const std::vector<std::string>& lines, bool* passed = nullptr) {
    std::ostringstream out;
    const bool p = ExecuteTestCase(*h.project, lines, out);
    if (passed != nullptr) *passed = p;
    return out.str();
  }
  std::string File(const char* name) const { return (dir / name).string(); }

  HarnessProject h;
  std::filesystem::path dir;
  TOutputDocument* gain = nullptr;
};

TEST_F(TestCase, SnapshotFollowsTheTraceOrderAndLegend) {
  // The legend then holds three strings for four traces, one per template.
  gain->Template(2).flags &= ~TMeasurementTemplate::kAllInLegend;
  gain->Settings().legendMode = kLegendMeasurementName;
  const KGridTestBuffer g = SnapshotGraph(*gain);
  EXPECT_EQ(g.title, "Gain");
  EXPECT_EQ(g.graphType, kGraphRect);
  EXPECT_EQ(g.legendMode, kLegendMeasurementName);
  // Both axes of a new rectangular graph are in use: the names carry the axis.
  EXPECT_EQ(g.legendStrings, (std::vector<std::string>{"K (L)", "DB(|S[2,1]|) (L)", "K (L)"}));
  ASSERT_EQ(g.traces.size(), 4u);
  // Template order, not record order; the All-Files traces share one format here.
  const struct {
    const char* source;
    const char* label;
    int format;
    bool inError;
  } expected[] = {{"amp", "K", 1, false},
                  {"amp", "DB(|S[2,1]|)", 2, false},
                  {"filter", "DB(|S[2,1]|)", 2, false},
                  {"filter", "K", 3, true}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(g.traces[i].sourceName, expected[i].source) << i;
    EXPECT_EQ(g.traces[i].label, expected[i].label) << i;
    EXPECT_EQ(g.traces[i].formatNumber, expected[i].format) << i;
    EXPECT_EQ(g.traces[i].inError, expected[i].inError) << i;
  }
  EXPECT_DOUBLE_EQ(g.traces[1].Value(1, 1), 10.123456789);
}

// Making a set prints nothing. VERBOSE adds a line for each trace and TEST_PASSED; without it only
// failing traces are printed. filter:K is in error both in the project and in the file, which
// counts as a perfect match.
TEST_F(TestCase, MakeThenCompareTheUnchangedProject) {
  bool passed = false;
  EXPECT_EQ(Run({"MAKE_REGRESSION", File("set.reg")}, &passed), "");
  EXPECT_TRUE(passed);
  EXPECT_EQ(Run({"VERBOSE", "COMPARE_REGRESSION", File("set.reg")}, &passed),
            "Gain->amp:K\n - Perfect Match\n"
            "Gain->amp:DB(|S[2,1]|)\n - Close Enough\n"
            "Gain->filter:DB(|S[2,1]|)\n - Perfect Match\n"
            "Gain->filter:K\n - Perfect Match\n"
            "TEST_PASSED\n");
  EXPECT_TRUE(passed);
  // By label alone every K trace meets both stored K traces, one of which is in error.
  EXPECT_NE(Run({"COMPARE_REGRESSION_IGNORE_SOURCE", File("set.reg")}, &passed)
                .find("Gain->amp:K\nMax error of 1000 at index 0 because One of the measurements"),
            std::string::npos);
  EXPECT_FALSE(passed);

  // K's second point becomes 2.002 against the stored 2. 0.002 / 2.002 × 100 gives the reported
  // 0.0999001, so the error is a percentage of the project's value, at point index 2.
  h.traces.at("amp:K").SetValue(2, 2.002, 1);
  EXPECT_EQ(Run({"COMPARE_REGRESSION", File("set.reg")}, &passed),
            "Gain->amp:K\nMax error of 0.0999001 at index 2 because the first data point is "
            "different\n");
  EXPECT_FALSE(passed);
}

// A missing file reads as a different grid count. The cut file gives count 2, a title and a type,
// then ends before the legend mode. MAKE_REGRESSION into a missing directory prints nothing yet
// fails.
TEST_F(TestCase, RegressionFilesThatAreMissingOrDamaged) {
  bool passed = true;
  EXPECT_EQ(Run({"COMPARE_REGRESSION", File("missing.reg")}, &passed),
            "Different Number of Grids in Regression Set\n");
  EXPECT_FALSE(passed);
  std::ofstream(File("cut.reg")) << "1\n2\nGain\n3\n";
  EXPECT_EQ(
      Run({"COMPARE_REGRESSION", File("cut.reg")}, &passed),
      "Regression set " + File("cut.reg") + " is damaged: missing or malformed legend mode\n");
  EXPECT_FALSE(passed);
  EXPECT_EQ(Run({"MAKE_REGRESSION", (dir / "no" / "such" / "dir.reg").string()}, &passed), "");
  EXPECT_FALSE(passed);
  EXPECT_EQ(Run({"COMPARE_REGRESSION"}, &passed), "Missing file name after COMPARE_REGRESSION\n");
  EXPECT_FALSE(passed);
}

// Keywords match only exactly and in upper case. The argument after an unknown keyword is not
// acted on, and an empty case passes.
TEST_F(TestCase, UnknownKeywordsDoNothing) {
  for (const std::vector<std::string>& lines : std::vector<std::vector<std::string>>{
           {"COMPARE_REGRESSIONS", File("x.reg")}, {"VERBOSE"}, {}, {"compare_regression"}}) {
    bool passed = false;
    EXPECT_EQ(Run(lines, &passed), "");
    EXPECT_TRUE(passed);
  }
  EXPECT_FALSE(std::filesystem::exists(File("x.reg")));
}

// CNL takes groups of graph name, reference file and column count. gain.out holds only amp:K, so
// the other Gain traces are "not found". A missing graph is reported by name, and an unreadable
// file leaves every trace of the graph not found.
TEST_F(TestCase, ReferenceOutputGroups) {
  std::ofstream(File("gain.out")) << "h h h h h h amp FREQ K x GHZ MAG -\n1 1.5\n2 2\n";
  bool passed = false;
  EXPECT_EQ(Run({"VERBOSE", "CNL", "Gain", File("gain.out"), "1", "Nothing", File("gain.out"), "1",
                 "Gain", File("gone.out"), "1"},
                &passed),
            "Gain->amp:K\n - Perfect Match\n"
            "amp:DB(|S[2,1]|) not found\nfilter:DB(|S[2,1]|) not found\nfilter:K not found\n"
            "Unable to find graph named Nothing\n"
            "amp:K not found\namp:DB(|S[2,1]|) not found\nfilter:DB(|S[2,1]|) not found\n"
            "filter:K not found\n");
  EXPECT_FALSE(passed);  // the missing graph
  // amp:K's second point is 2 in the project and 2.5 here, and 0.5 / 2 × 100 gives 25. The
  // trailing "Gain" has no file or column count after it.
  std::ofstream(File("bad.out")) << "h h h h h h amp FREQ K x GHZ MAG -\n1 1.5\n2 2.5\n";
  const std::string bad = Run({"CNL", "Gain", File("bad.out"), "1", "Gain"}, &passed);
  EXPECT_NE(bad.find("Max error of 25 at index 2 because the first data point is different\n"),
            std::string::npos);
  EXPECT_NE(bad.find("Incomplete CNL group after graph Gain\n"), std::string::npos);
  EXPECT_FALSE(passed);
}

}  // namespace
}  // namespace quill
