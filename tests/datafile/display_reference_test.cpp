// The display reference impedances: what is accepted, what is refused and why, and how a
// value list maps onto a file's ports.

#include "datafile/display_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Each case must parse, and the text it shows must parse back to an equal value, so Text is a
// round trip. A list of all 50s stores no values and counts as the default, shown as "50".
TEST(DisplayReference, ParsesOneValueOrOnePerPort) {
  struct Case {
    const char* text;
    std::vector<double> values;  // empty: the default
    const char* shown;
  };
  // "1e-3" is shown as "0.001", so the shown text is built from the values and does not echo the
  // input.
  const Case cases[] = {
      {"75", {75}, "75"},  {" 25 , 100 ,50", {25, 100, 50}, "25,100,50"},
      {"50", {}, "50"},  // 50 everywhere is the default
      {"50,50", {}, "50"}, {"1e-3", {0.001}, "0.001"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto r = KDisplayReference::Parse(c.text, &error);
    ASSERT_TRUE(r) << c.text << ": " << error;
    EXPECT_EQ(r->Values(), c.values) << c.text;
    EXPECT_EQ(r->IsDefault(), c.values.empty()) << c.text;
    EXPECT_EQ(r->Text(), c.shown) << c.text;
    // Parsing Text() with a null error pointer must give back the same value; comparing the two
    // optionals checks that.
    EXPECT_EQ(KDisplayReference::Parse(r->Text(), nullptr), r) << c.text;
  }
}

// Each refusal quotes only the entry that failed, not the whole list: "50,abc" reports 'abc', and
// a trailing comma reports an empty entry ''. A unit suffix, NaN and infinity are refused just
// like zero and negatives.
TEST(DisplayReference, RefusesValuesThatAreNotNumbersAboveZero) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"0", "Reference impedance must be a number above 0: '0'"},
      {"-50", "Reference impedance must be a number above 0: '-50'"},
      {"50,abc", "Reference impedance must be a number above 0: 'abc'"},
      {"", "Reference impedance must be a number above 0: ''"},
      {"50,", "Reference impedance must be a number above 0: ''"},
      {"75ohm", "Reference impedance must be a number above 0: '75ohm'"},
      {"nan", "Reference impedance must be a number above 0: 'nan'"},
      {"inf", "Reference impedance must be a number above 0: 'inf'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(KDisplayReference::Parse(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
  }
  std::string error;
  // FromValues applies the same rule as Parse, and a NaN entry is quoted as 'nan'.
  EXPECT_FALSE(
      KDisplayReference::FromValues({50, std::numeric_limits<double>::quiet_NaN()}, &error));
  EXPECT_EQ(error, "Reference impedance must be a number above 0: 'nan'");
}

TEST(DisplayReference, MapsOntoThePortsOfAFile) {
  std::string error;
  // A default-constructed reference gives 50 for each port asked for.
  EXPECT_EQ(KDisplayReference().ForPorts(3, &error), (std::vector<double>{50, 50, 50}));
  const auto one = KDisplayReference::Parse("75", nullptr);
  EXPECT_EQ(one->ForPorts(2, &error), (std::vector<double>{75, 75}));
  const auto each = KDisplayReference::Parse("25,100", nullptr);
  EXPECT_EQ(each->ForPorts(2, &error), (std::vector<double>{25, 100}));
  // Two values against four ports is refused, and the message gives both counts.
  EXPECT_FALSE(each->ForPorts(4, &error));
  EXPECT_EQ(error, "2 reference impedances given for a 4-port data file");
}
