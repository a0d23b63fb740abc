// Reference output files and the mapping of their measurement names.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "testing/external_names.h"
#include "testing/reference_output_reader.h"

namespace quill {
namespace {

// Each name goes through MapExternalName, then ExternalLabel wraps the result for the unit: "Y12"
// with "MAG" becomes "|Y[1,2]|", while "K" with "MAG" stays a plain "K". Names that cannot be
// mapped, such as "XYZ" or "S2", become "?", which is still wrapped when the unit is "DB".
TEST(ReferenceOutput, ExternalNamesMapOntoLabels) {
  const struct {
    const char* name;
    const char* unit;
    const char* label;
  } cases[] = {
      {"S21", "DB", "DB(|S[2,1]|)"},
      {"VSWR2", "DB", "DB(VSWR[2])"},
      {"MAG", "DB", "DB(GMax)"},
      {"K", "DB", "DB(K)"},
      {"K", "MAG", "K"},
      {"MSG", "REAL", "MSG"},
      {"Y12", "MAG", "|Y[1,2]|"},
      {"Z11", "ANG", "Ang(Z[1,1])"},
      {"H21", "REAL", "Re(H[2,1])"},
      {"G22", "IMAG", "Im(G[2,2])"},
      {"S11", "RI", "S[1,1]"},
      {"XYZ", "DB", "DB(|?|)"},
      {"S2", "DB", "DB(|?|)"},
      {"VSW", "", "?"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExternalLabel(MapExternalName(c.name), c.unit), c.label) << c.name << " " << c.unit;
}

// The frequency unit scales X to hertz, so 1000 in MHZ becomes 1e9. The row "3000 12.5" lacks its
// K value, so only two points are kept, and K's second point is 2.5.
TEST(ReferenceOutput, OneColumnFileInMegahertz) {
  std::istringstream in(
      "a b c d e f  amp1 amp2 FREQ  S21 K x  MHZ  DB DB  end\n"
      "1000  10.5 1.5\n"
      "2000  11.5 2.5\n"
      "3000  12.5\n");  // the cut last row is dropped
  const KGridTestBuffer g = ReadReferenceOutput(in, 1);
  EXPECT_EQ(g.title, "");
  EXPECT_EQ(g.legendMode, KGridTestBuffer::kNoLegend);
  ASSERT_EQ(g.traces.size(), 2u);
  EXPECT_EQ(g.traces[0].sourceName, "amp1");
  EXPECT_EQ(g.traces[0].label, "DB(|S[2,1]|)");
  EXPECT_EQ(g.traces[1].label, "DB(K)");
  EXPECT_EQ(g.traces[1].formatNumber, 0);
  ASSERT_EQ(g.traces[1].PointCount(), 2);
  EXPECT_DOUBLE_EQ(g.traces[0].X(1), 1e9);
  EXPECT_DOUBLE_EQ(g.traces[1].Value(2, 1), 2.5);
}

// With two columns, each measurement takes a pair of units, and the pair picks the value format.
// In the row "1.5 1 2 3 4 5 6", S21 owns values 3 and 4, so point 1, column 2 is 4.
TEST(ReferenceOutput, TwoColumnsTakeTheValueFormatFromTheFirstUnit) {
  std::istringstream in(
      "1 2 3 4 5 6 f g h FREQ S11 S21 S22 GHZ DB ANG REAL IMAG MAG ANG x\n"
      "1.5  1 2 3 4 5 6\n");
  const KGridTestBuffer g = ReadReferenceOutput(in, 2);
  ASSERT_EQ(g.traces.size(), 3u);
  EXPECT_EQ(g.traces[0].valueFormat, KGridTraceBuffer::kDbAngle);
  EXPECT_EQ(g.traces[1].valueFormat, KGridTraceBuffer::kRealImaginary);
  EXPECT_EQ(g.traces[2].valueFormat, KGridTraceBuffer::kMagnitudeAngle);
  EXPECT_EQ(g.traces[1].label, "S[2,1]");
  EXPECT_DOUBLE_EQ(g.traces[1].X(1), 1.5e9);
  EXPECT_DOUBLE_EQ(g.traces[1].Value(1, 2), 4);
}

TEST(ReferenceOutput, FilesWithoutTracesToCompare) {
  std::string tooMany = "1 2 3 4 5 6";
  // Runs kMaxReferenceSources + 1 times, putting one source name past the limit.
  for (int i = 0; i <= kMaxReferenceSources; ++i)
    tooMany += " s" + std::to_string(i);
  tooMany += " FREQ";
  const struct {
    const char* name;
    std::string text;
    int columns;
  } cases[] = {
      {"no source names", "1 2 3 4 5 6 FREQ GHZ x\n1 2\n", 1},
      {"header cut short", "1 2 3 4 5 6 a FREQ S21 GHZ", 1},
      {"three columns", "1 2 3 4 5 6 a FREQ S21 GHZ DB DB DB x\n1 2 3 4\n", 3},
      {"too many source names", tooMany, 1},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    EXPECT_TRUE(ReadReferenceOutput(in, c.columns).traces.empty()) << c.name;
  }
  // The path overload also gives no traces when the file cannot be opened.
  EXPECT_TRUE(ReadReferenceOutput("/nonexistent/ref.out", 1).traces.empty());
}

}  // namespace
}  // namespace quill
