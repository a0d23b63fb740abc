// Graph settings records: defaults, the kind defaults, copying, and the stored form
// field by field.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "graph/grid_data.h"
#include "graph/table_options.h"
#include "platform/colour_contrast.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"
#include "support/allocation_probe.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Serialises a record and drops the five bytes the writer puts first, so sizes and comparisons
// cover the record alone. A writer failure fails the test.
template <class Record>
Bytes Written(const Record& record) {
  std::ostringstream out;
  KObjectStreamWriter writer(out);
  record.Write(writer);
  EXPECT_FALSE(writer.Failed());
  const std::string s = out.str();
  return Bytes(s.begin() + 5, s.end());  // without the stream header
}

// Writes the record, puts a fixed five-byte header in front and reads it into a default record.
// AtEnd checks that the reader used every byte, so a field read too short or too long shows up.
// When failed is given, it receives the reader's failure flag.
template <class Record>
Record ReadBack(const Record& record, bool* failed = nullptr) {
  const Bytes body = Written(record);
  Bytes all{0x3A, 0x01, 0x01, 0x00, 0x00};
  all.insert(all.end(), body.begin(), body.end());
  KObjectStreamReader in(all);
  Record copy;
  copy.Read(in);
  if (failed != nullptr) *failed = in.Failed();
  EXPECT_TRUE(in.AtEnd());
  return copy;
}

// A default record is a rectangular graph with its default titles and ten trace formats.
TEST(GridSettings, NewRectangularGraphDefaults) {
  KGridData data;
  EXPECT_EQ(data.graphType, kGraphRect);
  EXPECT_EQ(data.rect.xTitle, "FREQUENCY");
  EXPECT_EQ(data.title, "Grid Title");
  // The eight trace colours, then again from the first.
  ASSERT_EQ(data.traceFormats.Count(), 10);
  // Formats count from 1, and colours cycle through the eight trace colours: format 9 gives (9 -
  // 1) % 8 = 0 and takes kColourTrace1 again.
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(data.traceFormats[k].colour, kColourTrace1 + (k - 1) % kTraceColourCount) << k;
    EXPECT_EQ(data.traceFormats[k].lineStyle, 1);
    EXPECT_EQ(data.traceFormats[k].weight, 0);
  }
  EXPECT_EQ(KTraceFormat().colour, kColourRed);
  EXPECT_EQ(data.polar.angleAxis.maximum, 360.0);
  EXPECT_EQ(data.polar.angleAxis.step, 24.0);
  EXPECT_FALSE(data.smith.chartAxis.autoLimits);
  EXPECT_EQ(data.smith.borderColour, kColourLightGrey);
  EXPECT_EQ(data.titleFont, MakeFont(36, 700, "Times New Roman"));
  EXPECT_EQ(TableColour(kColourLightYellow), (KColourValue{255, 255, 100, 0}));
  // An index equal to the table size, or a negative one, falls back to black.
  EXPECT_EQ(TableColour(kColourTableSize), TableColour(kColourBlack));
  EXPECT_EQ(TableColour(-1), TableColour(kColourBlack));
}

// CIE 1976 distance of two colours in L*a*b* (D65): about 2 is just noticeable, 20 and
// more tells two traces apart at a glance.
double LabDistance(KColourValue p, KColourValue q) {
  auto lab = [](KColourValue c) {
    // Undoes the sRGB gamma. 255 maps to 1.0, and values at or below 0.04045 after scaling use the
    // straight line.
    auto lin = [](double v) {
      v /= 255.0;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = lin(c.red), g = lin(c.green), b = lin(c.blue);
    // Converts linear RGB to XYZ, with X and Z divided by the D65 white point, so white gives (1,
    // 1, 1).
    const double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047,
                           0.2126 * r + 0.7152 * g + 0.0722 * b,
                           (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883};
    double f[3];
    for (int i = 0; i < 3; ++i)
      f[i] = xyz[i] > 0.008856 ? std::cbrt(xyz[i]) : 7.787 * xyz[i] + 16.0 / 116.0;
    return std::array<double, 3>{116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
  };
  const auto a = lab(p);
  const auto b = lab(q);
  // The distance is the straight-line length between the two L*a*b* points.
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Each of the eight default trace colours needs a contrast of at least 3 against white. It must
// also lie at least 25 apart in L*a*b* from light grey, from black and from every earlier trace
// colour, which is 28 pairs among the traces themselves.
TEST(GridSettings, DefaultTraceColoursAreDistinctAndReadable) {
  const KGridData data;
  const KColour white{255, 255, 255};
  // Grid lines and the text of a failed legend entry are light grey; frames black.
  const KColourValue others[] = {TableColour(kColourLightGrey), TableColour(kColourBlack)};
  for (int k = 1; k <= kTraceColourCount; ++k) {
    const KColourValue c = TableColour(data.traceFormats[k].colour);
    EXPECT_GE(ContrastRatio({c.red, c.green, c.blue}, white), 3.0) << k;
    for (const KColourValue& o : others)
      EXPECT_GE(LabDistance(c, o), 25.0) << k;
    for (int j = 1; j < k; ++j)
      EXPECT_GE(LabDistance(c, TableColour(data.traceFormats[j].colour)), 25.0) << k << " " << j;
  }
}

// Text is drawn in the colours the settings hold, never darkened on the way: the
// colours a new graph of any kind starts with read on the white page by themselves.
TEST(GridSettings, DefaultTextColoursReadOnWhite) {
  // Every kind's four text colours must reach a contrast of at least 4.5 against white.
  const KColour white{255, 255, 255};
  for (const std::int32_t type : {kGraphRect, kGraphSmith, kGraphPolar}) {
    KGridData data;
    data.SetGraphType(type);
    for (const KColourValue& c : {data.legendFontColour, data.titleFontColour, data.labelFontColour,
                                  data.numberFontColour}) {
      EXPECT_GE(ContrastRatio({c.red, c.green, c.blue}, white), 4.5) << type;
    }
  }
}

// SetGraphType sets the value kind, the readout, and the number and label fonts for each kind.
// Only polar and Smith use 18-high grey numbers.
TEST(GridSettings, SetGraphTypeAppliesTheKindDefaults) {
  struct Case {
    std::int32_t type, valueKind, readoutSystem, readoutFormat, numberHeight;
    const char* numberFace;
    KColourValue numberColour;
  };
  const KColourValue grey = kChartNumberColour, black{};
  const Case cases[] = {
      {kGraphPolar, kValueComplex, kReadoutReflection, kReadoutMagAngle, 18, "Arial", grey},
      {kGraphSmith, kValueComplex, kReadoutImpedance, kReadoutRealImag, 18, "Arial", grey},
      {kGraphRect, kValueReal, kReadoutLeftAxis, kReadoutRealImag, 30, "Arial", black},
      {kGraphTable, kValueEither, kReadoutLeftAxis, kReadoutRealImag, 30, "Arial", black},
  };
  for (const auto& c : cases) {
    KGridData data;
    data.SetGraphType(c.type);
    EXPECT_EQ(data.graphType, c.type);
    EXPECT_EQ(data.valueKind, c.valueKind) << c.type;
    EXPECT_EQ(data.readoutSystem, c.readoutSystem) << c.type;
    EXPECT_EQ(data.readoutFormat, c.readoutFormat) << c.type;
    EXPECT_EQ(data.numberFont.height, c.numberHeight) << c.type;
    EXPECT_EQ(data.numberFont.faceName, c.numberFace) << c.type;
    // The label height is 22 when numbers are 18 high, and 30 otherwise.
    EXPECT_EQ(data.labelFont.height, c.numberHeight == 18 ? 22 : 30) << c.type;
    EXPECT_EQ(data.numberFontColour, c.numberColour) << c.type;
  }
}

// Every stored field, each set to a value of its own, so a field that is not
// written, or written in another field's place, shows as a difference.
std::vector<std::function<void(KGridData&)>> EveryStoredField() {
  std::vector<std::function<void(KGridData&)>> set;
  // n gives each setter values no other setter uses, starting at 100. Axes and fonts take blocks
  // of 20, and single fields take one value each.
  int n = 100;
  // For the first axis b is 100, which gives minimum 100.5, maximum 101.5, log limits 102.5 and
  // 103.5, step 104.5 and divisions 105. The booleans are set to fixed values.
  auto addAxis = [&](std::function<AxisSettings&(KGridData&)> pick) {
    const int b = n;
    n += 20;
    set.push_back([=](KGridData& d) {
      AxisSettings& a = pick(d);
      a.minimum = b + 0.5;
      a.maximum = b + 1.5;
      a.logMinimum = b + 2.5;
      a.logMaximum = b + 3.5;
      a.step = b + 4.5;
      a.divisions = b + 5;
      a.autoLimits = false;
      a.autoDivisions = false;
      a.logScale = true;
      a.showDivisions = false;
      a.showValues = false;
    });
  };
  auto addFont = [&](std::function<KFontDescription&(KGridData&)> pick) {
    const int b = n;
    n += 20;
    set.push_back([=](KGridData& d) {
      KFontDescription& f = pick(d);
      // Each numeric font field gets b plus its position, the last eight narrowed to a byte, and
      // the face name carries b as well.
      f = {b,
           b + 1,
           b + 2,
           b + 3,
           b + 4,
           static_cast<std::uint8_t>(b + 5),
           static_cast<std::uint8_t>(b + 6),
           static_cast<std::uint8_t>(b + 7),
           static_cast<std::uint8_t>(b + 8),
           static_cast<std::uint8_t>(b + 9),
           static_cast<std::uint8_t>(b + 10),
           static_cast<std::uint8_t>(b + 11),
           static_cast<std::uint8_t>(b + 12),
           "Face " + std::to_string(b)};
    });
  };
  // Takes a pointer to an int member, so one helper serves every plain int field of the record.
  auto addInt = [&](std::int32_t KGridData::*field) {
    const int v = n++;
    set.push_back([=](KGridData& d) { d.*field = v; });
  };
  auto addIntIn = [&](std::function<std::int32_t&(KGridData&)> pick) {
    const int v = n++;
    set.push_back([=](KGridData& d) { pick(d) = v; });
  };
  // Sets a colour from n to red v, green v + 1, blue v + 2 and a last byte of 0.
  auto addColour = [&](KColourValue KGridData::*field) {
    const auto v = static_cast<std::uint8_t>(n++);
    set.push_back([=](KGridData& d) {
      d.*field = {v, static_cast<std::uint8_t>(v + 1), static_cast<std::uint8_t>(v + 2), 0};
    });
  };
  // Inverts the boolean from whatever it started as. Each setter runs on a fresh record, so the
  // result always differs from the default.
  auto flip = [&](std::function<bool&(KGridData&)> pick) {
    set.push_back([=](KGridData& d) { pick(d) = !pick(d); });
  };
  // Rectangular grid.
  addIntIn([](KGridData& d) -> std::int32_t& { return d.rect.borderColour; });
  addIntIn([](KGridData& d) -> std::int32_t& { return d.rect.divisionColour; });
  addAxis([](KGridData& d) -> AxisSettings& { return d.rect.xAxis; });
  addAxis([](KGridData& d) -> AxisSettings& { return d.rect.leftAxis; });
  addAxis([](KGridData& d) -> AxisSettings& { return d.rect.rightAxis; });
  set.push_back([](KGridData& d) {
    d.rect.xTitle = "X";
    d.rect.leftTitle = "Left";
    d.rect.rightTitle = "Right side";
    d.rect.shadowPercent = 7.25;
  });
  flip([](KGridData& d) -> bool& { return d.rect.leftInUse; });
  flip([](KGridData& d) -> bool& { return d.rect.rightInUse; });
  flip([](KGridData& d) -> bool& { return d.rect.tickMarks; });
  addIntIn([](KGridData& d) -> std::int32_t& { return d.rect.reserved; });
  addIntIn([](KGridData& d) -> std::int32_t& { return d.rect.leftDivisionStyle; });
  addIntIn([](KGridData& d) -> std::int32_t& { return d.rect.rightDivisionStyle; });
  addIntIn([](KGridData& d) -> std::int32_t& { return d.rect.xDivisionStyle; });
  // Polar grid.
  addIntIn([](KGridData& d) -> std::int32_t& { return d.polar.borderColour; });
  addIntIn([](KGridData& d) -> std::int32_t& { return d.polar.divisionColour; });
  addAxis([](KGridData& d) -> AxisSettings& { return d.polar.magnitudeAxis; });
  addAxis([](KGridData& d) -> AxisSettings& { return d.polar.angleAxis; });
  addIntIn([](KGridData& d) -> std::int32_t& { return d.polar.reserved; });
  addIntIn([](KGridData& d) -> std::int32_t& { return d.polar.divisionStyle1; });
  addIntIn([](KGridData& d) -> std::int32_t& { return d.polar.divisionStyle2; });
  set.push_back([](KGridData& d) {
    d.polar.spare1 = -1.25;
    d.polar.spare2 = -2.25;
  });
  // Smith chart.
  addIntIn([](KGridData& d) -> std::int32_t& { return d.smith.borderColour; });
  addIntIn([](KGridData& d) -> std::int32_t& { return d.smith.divisionColour; });
  addAxis([](KGridData& d) -> AxisSettings& { return d.smith.chartAxis; });
  flip([](KGridData& d) -> bool& { return d.smith.impedanceGrid; });
  flip([](KGridData& d) -> bool& { return d.smith.admittanceGrid; });
  addIntIn([](KGridData& d) -> std::int32_t& { return d.smith.reserved; });
  addIntIn([](KGridData& d) -> std::int32_t& { return d.smith.divisionStyle1; });
  addIntIn([](KGridData& d) -> std::int32_t& { return d.smith.divisionStyle2; });
  set.push_back([](KGridData& d) {
    d.smith.spare1 = -3.5;
    d.smith.spare2 = -4.5;
  });
  // The record itself.
  for (auto f : {&KGridData::valueKind, &KGridData::graphType, &KGridData::symbolSize,
                 &KGridData::symbolInterval, &KGridData::painted, &KGridData::fontSizeMinimum,
                 &KGridData::fontSizeMaximum, &KGridData::legendMode, &KGridData::borderWeight,
                 &KGridData::divisionWeight, &KGridData::readoutFormat, &KGridData::readoutSystem,
                 &KGridData::readoutFlags}) {
    addInt(f);
  }
  for (auto f :
       {&KGridData::reservedColour, &KGridData::legendFontColour, &KGridData::titleFontColour,
        &KGridData::labelFontColour, &KGridData::numberFontColour}) {
    addColour(f);
  }
  for (auto f : {&KGridData::legendHidden, &KGridData::legendBorder, &KGridData::border,
                 &KGridData::shadows, &KGridData::autoSymbolInterval, &KGridData::reservedFlag,
                 &KGridData::showUnits, &KGridData::defaultTitle, &KGridData::frequencyArrows}) {
    set.push_back([f](KGridData& d) { d.*f = !(d.*f); });
  }
  set.push_back([](KGridData& d) { d.title = "Amplifier gain"; });
  addFont([](KGridData& d) -> KFontDescription& { return d.legendFont; });
  addFont([](KGridData& d) -> KFontDescription& { return d.titleFont; });
  addFont([](KGridData& d) -> KFontDescription& { return d.labelFont; });
  addFont([](KGridData& d) -> KFontDescription& { return d.numberFont; });
  set.push_back([](KGridData& d) {
    // TraceFormat(13) grows the table to 13 formats, which makes the count and the added formats
    // part of the check. traceFormats[2] changes one of the default ten.
    d.TraceFormat(13) = {4, 5, 6, 7};
    d.traceFormats[2] = {1, 2, 3, 9};
  });
  return set;
}

// Each setter first runs alone on a fresh record to prove it changes something and that it
// survives reading back. All setters are then applied to one record, where a field written in
// another field's place would clash.
TEST(GridSettings, EveryStoredFieldSurvivesWriteAndRead) {
  const auto fields = EveryStoredField();
  KGridData all;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    KGridData one;
    fields[i](one);
    ASSERT_NE(one, KGridData()) << "field setter " << i << " changes nothing";
    EXPECT_EQ(ReadBack(one), one) << "field setter " << i;
    fields[i](all);
  }
  EXPECT_EQ(ReadBack(all), all);

  // Copies are whole, trace formats included.
  const KGridData copy = all;
  EXPECT_EQ(copy, all);
  // There are 13 formats because of the TraceFormat(13) setter.
  EXPECT_EQ(copy.traceFormats.Count(), 13);
}

// legendChanged and lastFormatPage are not part of the stored form. Setting them leaves the bytes
// unchanged. Reading resets legendChanged to false but keeps the target's lastFormatPage.
TEST(GridSettings, UnstoredFieldsAreNotWritten) {
  KGridData data;
  data.legendChanged = true;
  data.lastFormatPage = 3;
  EXPECT_EQ(Written(data), Written(KGridData()));
  KGridData target;
  target.legendChanged = true;
  target.lastFormatPage = 2;
  const Bytes body = Written(data);
  Bytes all{0x3A, 0x01, 0x01, 0x00, 0x00};
  all.insert(all.end(), body.begin(), body.end());
  KObjectStreamReader in(all);
  target.Read(in);
  EXPECT_FALSE(target.legendChanged);
  EXPECT_EQ(target.lastFormatPage, 2);
}

TEST(GridSettings, StoredSizesFollowTheFileLayout) {
  // An axis is five 8-byte numbers, one 4-byte division count and five 4-byte flags: 64 bytes.
  const std::size_t axis = 5 * 8 + 4 + 5 * 4;
  EXPECT_EQ(Written(AxisSettings()).size(), axis);
  // The (4 + 9) term is a 4-byte length plus the nine characters of the default x title,
  // FREQUENCY.
  const std::size_t rect = 8 + 3 * axis + (4 + 9) + 4 + 4 + 8 + 4 + 8 + 4 + 12;
  EXPECT_EQ(Written(TRectGridSettings()).size(), rect);
  const std::size_t polar = 8 + 2 * axis + 12 + 16;
  EXPECT_EQ(Written(PolarGridSettings()).size(), polar);
  const std::size_t smith = 8 + axis + 8 + 12 + 16;
  EXPECT_EQ(Written(SmithGridSettings()).size(), smith);
  // A font is fixed fields plus a 4-byte length and its face name. Arial gives font(5), and Times
  // New Roman gives font(15).
  auto font = [](std::size_t face) { return 20 + 8 + 4 + face; };
  // The (4 + 10) term is the title "Grid Title". The closing 10 * 16 is the ten default trace
  // formats of 16 bytes each.
  const std::size_t grid = rect + polar + smith + 8 + 4 + 16 + 4 + 4 + 4 + 4 + 4 + (4 + 10) + 8 +
                           16 + font(5) + font(15) + font(5) + font(5) + 8 + 12 + 4 + 12 + 4 +
                           10 * 16;
  EXPECT_EQ(Written(KGridData()).size(), grid);
  EXPECT_EQ(Written(KODTableOptions()).size(), (4 + 5) + 8 + font(5));
}

// TraceFormat maps indices below 1 to format 1. Growth stops at 50, so asking for 80 leaves 50
// default-filled formats.
TEST(GridSettings, TraceFormatClampsAndGrows) {
  KGridData data;
  EXPECT_EQ(&data.TraceFormat(0), &data.traceFormats[1]);
  EXPECT_EQ(&data.TraceFormat(-5), &data.traceFormats[1]);
  data.TraceFormat(80);
  EXPECT_EQ(data.traceFormats.Count(), 50);
  EXPECT_EQ(data.traceFormats[50], KTraceFormat::Default(50));
  EXPECT_EQ(data.traceFormats[50].colour, kColourTrace1 + 1);  // 50 = 6 * 8 + 2
  // Direct indexing past the count throws instead of growing the table.
  EXPECT_THROW(data.traceFormats[51], std::out_of_range);
}

TEST(GridSettings, DamagedRecordsFailWithoutLargeAllocations) {
  KGridData data;
  data.title = "Some title";
  const Bytes body = Written(data);
  Bytes full{0x3A, 0x01, 0x01, 0x00, 0x00};
  full.insert(full.end(), body.begin(), body.end());
  testing::AllocationProbe probe;
  // Every third cut, from just after the header up to one byte short of the whole record, must
  // make the read fail.
  for (std::size_t cut = 5; cut < full.size(); cut += 3) {
    KObjectStreamReader in(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
    KGridData target;
    target.Read(in);
    EXPECT_TRUE(in.Failed()) << cut;
  }
  // The trace-format count at the end claims 2^31 formats.
  Bytes huge = full;
  // The count is the four bytes just before the ten 16-byte formats at the end of the record.
  const std::size_t countAt = full.size() - 10 * 16 - 4;
  huge[countAt + 3] = 0x80;
  KObjectStreamReader in(huge);
  KGridData target;
  target.Read(in);
  EXPECT_TRUE(in.Failed());
  // The read must fail without allocating for the claimed count: no single allocation in the whole
  // test reaches 64 KiB.
  EXPECT_LT(probe.Largest(), 64u * 1024u);
}

// Table options round-trip with a changed format, display mode, precision and face, and a format
// is checked before it is kept.
TEST(TableOptions, DefaultsRoundTripAndUnsafeFormats) {
  KODTableOptions options;
  EXPECT_EQ(options.formatString, "%.*lg");
  EXPECT_EQ(options.precision, 5);
  EXPECT_EQ(options.font, MakeFont(12, 400, "Arial"));
  options.formatString = "%-12.*e";
  options.displayFormat = 2;
  options.precision = 9;
  options.font.faceName = "Courier New";
  EXPECT_EQ(ReadBack(options), options);

  struct Case {
    const char* format;
    bool safe;
  };
  // Only formats with exactly one %.* conversion of a double pass, with %% allowed. %s, %n, a
  // fixed precision, the L modifier, two conversions, plain text and a cut-off spec all fail.
  const Case cases[] = {{"%.*lg", true},  {"%+8.*f dB", true}, {"%% %.*G", true},
                        {"%s", false},    {"%.*lg %n", false}, {"%.5g", false},
                        {"%.*Lg", false}, {"plain", false},    {"%.*g%.*g", false},
                        {"%.*", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(KODTableOptions::IsNumberFormat(c.format), c.safe) << c.format;
    options.formatString = c.format;
    // Reading back replaces a format that fails the check with the default "%.*lg".
    EXPECT_EQ(ReadBack(options).formatString, c.safe ? c.format : "%.*lg") << c.format;
  }
}

}  // namespace
}  // namespace quill
