// Graph document: entries, All-Files expansion, legend names, trace formats, the
// persistent form and the mouse read-out.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "draw/draw_streamables.h"
#include "graph/graph_kind.h"
#include "graph/output_document.h"
#include "platform/doc_manager.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"
#include "platform/streamable_registry.h"
#include "support/stored_bytes.h"

namespace quill {
namespace {

// A function-local static, so every test in this file shares one document manager, built on the
// first call.
KDocManager& Manager() {
  static KDocManager manager("test");
  return manager;
}

// The lambda captures this, so the document reads files at the time of each rebuild: pushing a
// name onto files and calling RebuildRecords picks it up.
struct Graph {
  std::vector<std::string> files{"a", "b", "c"};
  TOutputDocument doc{Manager(), "G", kGraphRect};
  Graph() {
    doc.SetDataFileNames([this] { return files; });
  }
  // Record ordinals are 1-based and run from 1 to MeasurementCount inclusive.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 1; i <= doc.MeasurementCount(); ++i)
      names.push_back(doc.RecordName(i));
    return names;
  }
};

using Names = std::vector<std::string>;

// The All Files entry is added first but its expanded records come after the single-file record x,
// in project order. Template(1) is still the All Files entry, so templates keep their add order
// while records do not. After "d" joins the project, the rebuild gives 1 + 4 = 5 records, and the
// expansion count goes from 3 to 4.
TEST(OutputDocument, AllFilesExpandAfterSingleFileEntriesAndFollowTheProject) {
  Graph g;
  EXPECT_TRUE(g.doc.AddTemplate("All Files:S[2,1]"));
  EXPECT_TRUE(g.doc.AddTemplate("x:S[1,1]"));
  EXPECT_FALSE(g.doc.AddTemplate("x:S[1,1]"));
  EXPECT_EQ(g.Names(), (Names{"x:S[1,1]", "a:S[2,1]", "b:S[2,1]", "c:S[2,1]"}));
  EXPECT_EQ(g.doc.Template(1).expandedCount, 3);
  g.files.push_back("d");
  EXPECT_TRUE(g.doc.RebuildRecords());
  EXPECT_EQ(g.doc.MeasurementCount(), 5);
  EXPECT_EQ(g.doc.RecordName(5), "d:S[2,1]");
  EXPECT_EQ(g.doc.Template(1).expandedCount, 4);
}

// "b:S[2,1]" already exists as a single-file record, so the expansion adds only a and c. The All
// Files entry, Template(2), therefore counts 2 rather than 3.
TEST(OutputDocument, ExpansionMeetingASingleFileRecordLowersTheCount) {
  Graph g;
  g.doc.AddTemplate("b:S[2,1]");
  g.doc.AddTemplate("All Files:S[2,1]");
  EXPECT_EQ(g.Names(), (Names{"b:S[2,1]", "a:S[2,1]", "c:S[2,1]"}));
  EXPECT_EQ(g.doc.Template(2).expandedCount, 2);
}

// Replacing a name with itself succeeds, and an unknown old name fails. Turning a:S11 into the All
// Files entry keeps its legend name "kept".
TEST(OutputDocument, ReplaceTemplate) {
  Graph g;
  g.doc.AddTemplate("a:S11");
  g.doc.AddTemplate("b:S11");
  g.doc.Template(1).legendMeasName = "kept";
  EXPECT_TRUE(g.doc.ReplaceTemplate("b:S11", "b:S11"));
  EXPECT_FALSE(g.doc.ReplaceTemplate("zz:S11", "q:S11"));
  EXPECT_TRUE(g.doc.ReplaceTemplate("a:S11", "All Files:S11"));
  EXPECT_TRUE(g.doc.Template(1).allFiles);
  EXPECT_EQ(g.doc.Template(1).legendMeasName, "kept");
  // Onto an existing name: the old entry goes, no duplicate appears.
  EXPECT_TRUE(g.doc.ReplaceTemplate("b:S11", "All Files:S11"));
  ASSERT_EQ(g.doc.Templates().size(), 1u);
  EXPECT_EQ(g.Names(), (Names{"a:S11", "b:S11", "c:S11"}));
  // A second removal of the same name returns false. With the only entry gone, no records remain.
  EXPECT_TRUE(g.doc.RemoveTemplate("All Files:S11"));
  EXPECT_FALSE(g.doc.RemoveTemplate("All Files:S11"));
  EXPECT_EQ(g.doc.MeasurementCount(), 0);
}

// No data-file source is set, so a rebuild reports no change and a template produces no records.
TEST(OutputDocument, WithoutAProjectRebuildChangesNothing) {
  TOutputDocument doc(Manager(), "G", kGraphRect);
  EXPECT_FALSE(doc.RebuildRecords());
  doc.AddTemplate("a:S11");
  EXPECT_EQ(doc.MeasurementCount(), 0);
}

// Nothing serves a, so the record stays unresolved. TraceCount gives -1, the record error is set
// and trace data is null. An ordinal past the end, such as 7, also gives -1 rather than failing.
// The name still splits at the colon into source "a" and label "S11".
TEST(OutputDocument, UnresolvedMeasurementsAreErrorsNotCrashes) {
  Graph g;
  g.doc.AddTemplate("a:S11");
  EXPECT_EQ(g.doc.TraceCount(1), -1);
  EXPECT_TRUE(g.doc.GetRecordError(1));
  EXPECT_EQ(g.doc.TraceData(1, 1), nullptr);
  EXPECT_EQ(g.doc.TraceCount(7), -1);
  EXPECT_EQ(g.doc.SourceName(1), "a");
  EXPECT_EQ(g.doc.MeasurementLabel(1), "S11");
  EXPECT_EQ(g.doc.FindMeasurement("a:S11"), nullptr);
  EXPECT_EQ(g.doc.GetErrorLevel(), 3);
}

// With kLegendBoth and both axes in use, each entry gives two names: its label with an axis
// suffix, then its data name. Entry 2 is moved off the left axis, so it gets "(R)".
TEST(OutputDocument, LegendBothNamesWithAxisSuffixes) {
  Graph g;
  g.doc.Settings().SetGraphType(kGraphRect);
  g.doc.Settings().legendMode = kLegendBoth;
  g.doc.Settings().rect.leftInUse = g.doc.Settings().rect.rightInUse = true;
  g.doc.AddTemplate("a:S11");
  g.doc.AddTemplate("b:S21");
  g.doc.Template(2).leftAxis = false;
  // A new count means new texts to measure as well.
  EXPECT_EQ(g.doc.RebuildLegendNames(),
            TOutputDocument::kLegendCountChanged | TOutputDocument::kLegendTextChanged);
  EXPECT_EQ(g.doc.LegendNames(), (Names{"S11 (L)", "a", "S21 (R)", "b"}));
  // Nothing changed since the last rebuild, so no change bits are returned.
  EXPECT_EQ(g.doc.RebuildLegendNames(), 0);
  // Clearing kDefaultDataName makes the legend use legendDataName instead of the source name. Only
  // the text changes, not the count, and the new name lands at index 1.
  g.doc.Template(1).flags &= ~TMeasurementTemplate::kDefaultDataName;
  g.doc.Template(1).legendDataName = "mine";
  EXPECT_EQ(g.doc.RebuildLegendNames(), TOutputDocument::kLegendTextChanged);
  EXPECT_EQ(g.doc.LegendNames()[1], "mine");
}

// Ordinals below 1, such as 0 and -5, resolve to format 1. Asking for 80 grows the list only to 50
// entries and returns the 50th.
TEST(OutputDocument, TraceFormatClampsAndGrows) {
  Graph g;
  EXPECT_EQ(&g.doc.TraceFormat(0), &g.doc.TraceFormat(1));
  EXPECT_EQ(&g.doc.TraceFormat(-5), &g.doc.TraceFormat(1));
  KTraceFormat& last = g.doc.TraceFormat(80);
  EXPECT_EQ(g.doc.Settings().traceFormats.Count(), 50);
  EXPECT_EQ(&last, &g.doc.TraceFormat(50));
}

// An empty grid page already holds two objects, its plot area and its legend. The expected extent
// is the union of their rectangles, widened by 20 on the bottom and right only while shadows are
// on.
TEST(OutputDocument, ExtentOfAnEmptyPageAndOfThePlotObjects) {
  TGridDocImpBase empty;
  EXPECT_EQ(empty.Count(), 2);
  Graph g;
  g.doc.Settings().shadows = true;
  // The shadow margin is added once, to the objects' own rectangles.
  TRect expected = g.doc.Page().PlotArea().GetRect().Union(g.doc.Page().Legend().GetRect());
  expected.bottom += 20;
  expected.right += 20;
  EXPECT_EQ(g.doc.GetExtent(), expected);
  g.doc.Settings().shadows = false;
  EXPECT_EQ(g.doc.GetExtent().right, expected.right - 20);
  EXPECT_EQ(TDragDocImplementBase::kEmptyExtent, (TRect{0, 0, 4096, 4096}));
}

// Neither entry is an All Files entry, so template mode writes none of them. The stream ends with
// a zero 32-bit count, and it is shorter than the full form.
TEST(OutputDocument, TemplateModeWritesOnlyAllFilesEntries) {
  Graph g;
  g.doc.AddTemplate("a:S11");
  g.doc.AddTemplate("b:S21");
  const std::string full = quill::testing::StoredBytes(g.doc);
  g.doc.SetTemplateMode(true);
  const std::string templ = quill::testing::StoredBytes(g.doc);
  // The stream ends with the template count (0) after the settings.
  ASSERT_GE(templ.size(), 4u);
  EXPECT_EQ(templ.substr(templ.size() - 4), std::string(4, '\0'));
  EXPECT_GT(full.size(), templ.size());
}

// h starts as a Smith graph so the settings comparison shows that ReadFrom replaces them.
// TraceFormat(12) grows the format list, so the stored settings carry more than the default
// formats.
TEST(OutputDocument, WriteThenReadKeepsEntriesAndSettings) {
  Graph g;
  g.doc.AddTemplate("a:S11");
  g.doc.AddTemplate("All Files:S21");
  g.doc.Template(2).flags = 3;
  g.doc.Template(2).legendMeasName = "gain";
  g.doc.Template(1).leftAxis = false;
  g.doc.Settings().title = "My graph";
  g.doc.Settings().TraceFormat(12);
  g.doc.TableOptions().formatString = "%.*lf";
  const std::string bytes = quill::testing::StoredBytes(g.doc);

  // Registers the draw classes in the global registry before any read of the stored bytes.
  RegisterDrawStreamables(KStreamableRegistry::Global());
  Graph h;
  h.doc.Settings().SetGraphType(kGraphSmith);
  KObjectStreamReader reader(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_TRUE(h.doc.ReadFrom(reader));
  EXPECT_EQ(h.doc.Settings(), g.doc.Settings());
  EXPECT_EQ(h.doc.TableOptions().formatString, "%.*lf");
  ASSERT_EQ(h.doc.Templates().size(), 2u);
  EXPECT_FALSE(h.doc.Template(1).leftAxis);
  EXPECT_EQ(h.doc.Template(2).flags, 3);
  EXPECT_EQ(h.doc.Template(2).legendMeasName, "gain");
  EXPECT_EQ(h.Names(), g.Names());

  // Cut short anywhere: a failed read, never a crash, the entries unchanged.
  for (std::size_t n = 0; n < bytes.size(); n += 7) {
    Graph k;
    KObjectStreamReader cut(
        std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_FALSE(k.doc.ReadFrom(cut)) << n;
  }
}

// One Smith-chart case: the readout system and format, the mouse point, the two expected numbers
// and the expected status texts of fields 2 and 3.
struct ReadoutCase {
  int graphType;
  int system;
  int format;
  TPoint point;
  double first;
  double second;
  const char* field2;
  const char* field3;
};

// With a 0..100 plot box, the centre (50,50) reads as a reflection of 0. That gives impedance 50
// and admittance 0.02. The right edge (100,50) reads Re 1. The top centre (50,0) reads magnitude 1
// at 90 degrees, which is 0 dB, so screen y grows downward while Im grows upward.
TEST(OutputDocument, MouseReadout) {
  const ReadoutCase cases[] = {
      {kGraphSmith,
       kReadoutImpedance,
       kReadoutRealImag,
       {50, 50},
       50.0,
       0.0,
       "r      50",
       "x       0"},
      {kGraphSmith,
       kReadoutAdmittance,
       kReadoutRealImag,
       {50, 50},
       0.02,
       0.0,
       "g    0.02",
       "b       0"},
      {kGraphSmith,
       kReadoutReflection,
       kReadoutRealImag,
       {100, 50},
       1.0,
       0.0,
       "Re       1",
       "Im       0"},
      {kGraphSmith,
       kReadoutReflection,
       kReadoutMagAngle,
       {50, 0},
       1.0,
       90.0,
       "Mag       1",
       "Ang      90 deg"},
      {kGraphSmith,
       kReadoutReflection,
       kReadoutDbAngle,
       {50, 0},
       0.0,
       90.0,
       "Mag dB       0",
       "Ang      90 deg"},
  };
  // Each case builds a fresh Graph, so no settings carry over between cases.
  for (const ReadoutCase& c : cases) {
    Graph g;
    g.doc.Settings().SetGraphType(c.graphType);
    g.doc.Settings().readoutSystem = c.system;
    g.doc.Settings().readoutFormat = c.format;
    g.doc.SetPlotBox({0, 0, 100, 100});
    const KReadout r = g.doc.MouseReadoutAt(c.point);
    EXPECT_NEAR(r.first, c.first, 1e-12) << c.field2;
    EXPECT_NEAR(r.second, c.second, 1e-12) << c.field3;
    std::vector<std::string> fields(3);
    // Three sinks capture the status fields. ShowStatus with kind 1 writes a single space into
    // field 0 and the formatted texts into fields 1 and 2. ClearStatus then empties all three.
    g.doc.SetStatusFields({[&](const std::string& t) { fields[0] = t; },
                           [&](const std::string& t) { fields[1] = t; },
                           [&](const std::string& t) { fields[2] = t; }});
    TDragStatusRecord status;
    status.kind = 1;
    status.current = c.point;
    g.doc.SetStatusRecord(status);
    g.doc.ShowStatus();
    EXPECT_EQ(fields, (Names{" ", c.field2, c.field3}));
    g.doc.ClearStatus();
    EXPECT_EQ(fields, (Names{"", "", ""}));
  }
}

// Worked numbers for the read-out. The log x axis runs 0.1..10, so pixel 50 of 100 is the
// geometric midpoint, sqrt(0.1 * 10) = 1. The linear left axis runs -10..30 with y growing
// downward, so pixel 25 reads 30 - 0.25 * 40 = 20. Case 3 formats as "YL" plus the value, while
// unknown case 9 gives "bad case".
TEST(OutputDocument, RectangularReadoutLinearAndLog) {
  Graph g;
  g.doc.Settings().SetGraphType(kGraphRect);
  g.doc.SetPlotBox({0, 0, 100, 100});
  AxisSettings& x = g.doc.Settings().rect.xAxis;
  x.logScale = true;
  x.logMinimum = 0.1;
  x.logMaximum = 10.0;
  AxisSettings& y = g.doc.Settings().rect.leftAxis;
  y.logScale = false;
  y.minimum = -10;
  y.maximum = 30;
  g.doc.Settings().readoutSystem = kReadoutLeftAxis;
  const KReadout r = g.doc.MouseReadoutAt({50, 25});
  EXPECT_NEAR(r.first, 1.0, 1e-12);
  EXPECT_NEAR(r.second, 20.0, 1e-12);
  EXPECT_EQ(g.doc.FormatStatus(3, 20.0), "YL      20");
  EXPECT_EQ(g.doc.FormatStatus(9, 1.0), "bad case");
}

}  // namespace
}  // namespace quill
