/*
 * Checks measurement labels in both directions: BuildLabel assembles a short name, port list,
 * complex modifier and dB flag into text, and ParseMeasurementName splits a 'source:label' string
 * back into those parts or rejects it. Modifiers 1 to 4 read Re, Im, magnitude and Ang, and dB
 * flag 1 wraps the result in DB(...). The last test ties the two together by round-tripping every
 * modifier and flag.
 */
#include "measure/measurement_name.h"

#include <gtest/gtest.h>

using quill::measure::BuildLabel;
using quill::measure::ParseMeasurementName;

TEST(MeasurementName, BuildsLabelsOfEveryShape) {
  struct Case {
    const char* shortName;
    std::vector<int32_t> ports;
    int32_t modifier, db;
    // With wrap false the modifier is left out even when one is given, while DB still applies.
    bool wrap;
    const char* label;
  };
  const Case cases[] = {
      {"S", {1, 1}, 0, 0, true, "S[1,1]"},
      {"Z", {2, 2}, 1, 0, true, "Re(Z[2,2])"},
      {"Y", {1, 2}, 2, 0, true, "Im(Y[1,2])"},
      {"S", {2, 1}, 3, 1, true, "DB(|S[2,1]|)"},
      {"ABCD", {1, 2}, 4, 0, true, "Ang(ABCD[1,2])"},
      {"VSWR", {2}, 3, 0, false, "VSWR[2]"},
      {"VSWR", {1}, 0, 1, false, "DB(VSWR[1])"},
      {"GMax", {}, 4, 0, false, "GMax"},
      {"MSG", {}, 0, 1, false, "DB(MSG)"},
      {"S", {1, 1}, 0, 2, true, "S[1,1]"},  // only dbFlag 1 means dB
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildLabel(c.shortName, c.ports, c.modifier, c.db, c.wrap), c.label) << c.label;
}

TEST(MeasurementName, ParsesNamesBackToTheirParts) {
  struct Case {
    const char* name;
    const char* source;
    const char* shortName;
    std::vector<int32_t> ports;
    int32_t modifier, db;
  };
  // Whitespace around tokens is skipped, yet the source keeps the space before its colon; port
  // numbers that overflow saturate at 2147483647, and GD always gets its aperture as a third port
  // entry, 0 when it is omitted.
  const Case cases[] = {
      {"amp:DB(|S[2,1]|)", "amp", "S", {2, 1}, 3, 1},
      {"  amp : DB( | S [ 2 , 1 ] | )  ", "amp ", "S", {2, 1}, 3, 1},
      {"f:Re(Z[2,2])", "f", "Z", {2, 2}, 1, 0},
      {"f:Im(Y[1,2])", "f", "Y", {1, 2}, 2, 0},
      {"f:Ang(ABCD[1,2])", "f", "ABCD", {1, 2}, 4, 0},
      {"f:DB(VSWR[1])", "f", "VSWR", {1}, 0, 1},
      {"f:GMax", "f", "GMax", {}, 0, 0},
      {"f:S[]", "f", "S", {}, 0, 0},
      {"f:S[1,,2]", "f", "S", {1}, 0, 0},       // an empty piece ends the list
      {"f:S[x,2]", "f", "S", {0, 2}, 0, 0},     // atol: no digits is 0
      {"f:S[-3,2]", "f", "S", {-3, 2}, 0, 0},   // parsed; the port check rejects it later
      {"f:DB(S[1,1]", "f", "S", {1, 1}, 0, 1},  // closing parenthesis is optional
      {"S[1,1]", "S[1,1]", "S", {1, 1}, 0, 0},  // no colon: source equals the label
      {"a:b:K", "a", "b:K", {}, 0, 0},          // split at the first colon
      {"f:S[99999999999,1]", "f", "S", {2147483647, 1}, 0, 0},
      // Phase functions: the catalogue name carries the wrapped kind, GD its aperture.
      {"f:GD(S[2,1])", "f", "GD(S)", {2, 1, 0}, 0, 0},
      {"f:GD( Z[1,2] , 5 )", "f", "GD(Z)", {1, 2, 5}, 0, 0},
      {"f:UPH(ABCD[1,2])", "f", "UPH(ABCD)", {1, 2}, 0, 0},
      {"f:Ang(UPH(S[1,1]))", "f", "UPH(S)", {1, 1}, 4, 0},
  };
  for (const auto& c : cases) {
    const auto p = ParseMeasurementName(c.name);
    ASSERT_TRUE(p) << c.name;
    EXPECT_EQ(p->sourceName, c.source) << c.name;
    EXPECT_EQ(p->shortName, c.shortName) << c.name;
    EXPECT_EQ(p->ports, c.ports) << c.name;
    EXPECT_EQ(p->complexModifier, c.modifier) << c.name;
    EXPECT_EQ(p->dbFlag, c.db) << c.name;
  }
}

TEST(MeasurementName, RejectsUnclosedAndOverlongPortLists) {
  // Rejected: unclosed brackets, trailing text, more than ten ports, GD without a port list or
  // with three ports, an empty aperture or trailing text, and any aperture on UPH.
  for (const char* name :
       {"f:S[1,2", "f:S[1,2]x", "f:|S[1,2|", "f:S[", "f:P[1,2,3,4,5,6,7,8,9,10,11]", "f:GD(S[2,1]",
        "f:GD(S)", "f:GD(S[2,1,3])", "f:GD(S[2,1],)", "f:GD(S[2,1]x)", "f:UPH(S[2,1],3)"})
    EXPECT_FALSE(ParseMeasurementName(name)) << name;
  EXPECT_TRUE(ParseMeasurementName("f:P[1,2,3,4,5,6,7,8,9,10]"));
}

TEST(MeasurementName, BuiltLabelsParseBackToTheSameLabel) {
  // Five modifiers times two dB flags give ten labels, each of which must rebuild to itself.
  for (int32_t modifier = 0; modifier <= 4; ++modifier)
    for (int32_t db = 0; db <= 1; ++db) {
      const std::string label = BuildLabel("Z", {2, 1}, modifier, db, true);
      const auto p = ParseMeasurementName("src:" + label);
      ASSERT_TRUE(p) << label;
      EXPECT_EQ(BuildLabel(p->shortName, p->ports, p->complexModifier, p->dbFlag, true), label);
    }
}
