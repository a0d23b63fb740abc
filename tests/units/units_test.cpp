/*
 * Checks the process-wide unit table: the defaults of each category, changes made through SetUnit,
 * frequency text parsing, and the mapping between list indices and codes. KUnitControl and
 * KFAUnitsDlg stage a choice shown through an IUnitControlView and write it to the table only on
 * Commit or Ok, while FakeView records what they push. Because the table is shared, the fixture
 * resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "platform/scripted_services.h"
#include "units/unit_control.h"
#include "units/units.h"
#include "units/units_dlg.h"

namespace {

class UnitsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetUnits(); }
  void TearDown() override { ResetUnits(); }
};

TEST_F(UnitsTest, DefaultsOfEveryCategory) {
  struct Case {
    int category;
    int code;
    const char* name;
    double factor;
  };
  const Case cases[] = {
      {0, 6, "", 1.0},
      {10, 6, "", 1.0},
      {1, 9, "GHz", 1e9},
      {2, 1, "pF", 1e-12},
      {3, 2, "nH", 1e-9},
      {4, 6, "Ohm", 1.0},
      {5, 6, "S", 1.0},
      {6, 3, "um", 1e-6},
      {7, 11, "mil", 2.54e-5},
      {8, 15, "DegC", 1.0},
      {9, 19, "Deg", std::numbers::pi / 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    EXPECT_EQ(UnitCode(c.category), c.code);
    EXPECT_EQ(UnitName(c.category), c.name);
    EXPECT_DOUBLE_EQ(UnitFactor(c.category), c.factor);
  }
}

// An SI value divided by the factor is the number shown: 1.5e9 / 1e6 = 1500 in MHz, and pi/2 /
// (pi/180) = 90 in Deg.
TEST_F(UnitsTest, FrequencyAndAngleShownInCurrentUnits) {
  EXPECT_DOUBLE_EQ(1.5e9 / UnitFactor(kUnitFrequency), 1.5);
  SetUnit(kUnitFrequency, kCodeMHz);
  EXPECT_DOUBLE_EQ(1.5e9 / UnitFactor(kUnitFrequency), 1500.0);
  EXPECT_EQ(UnitName(kUnitFrequency), "MHz");

  EXPECT_NEAR(std::numbers::pi / 2 / UnitFactor(kUnitAngle), 90.0, 1e-12);
  SetUnit(kUnitAngle, kCodeRad);
  EXPECT_NEAR(std::numbers::pi / 2 / UnitFactor(kUnitAngle), 1.5708, 1e-4);
  EXPECT_EQ(UnitName(kUnitAngle), "Rad");

  SetUnit(kUnitFrequency, 3);  // "uHz" is not offered: ignored
  EXPECT_EQ(UnitCode(kUnitFrequency), kCodeMHz);
}

// The whole text must be a non-negative number, optionally followed by a unit from the frequency
// list in any letter case, with a space allowed between them. Leading or trailing spaces, a minus
// sign, an incomplete exponent, hex, inf, nan or a comma give nullopt. So does a value out of
// double range before or after scaling, such as 1e306 THz = 1e318 Hz.
TEST_F(UnitsTest, FrequencyTextReadsWithItsUnit) {
  struct Case {
    const char* text;
    std::optional<double> hertz;
  };
  const Case cases[] = {
      {"2.4GHz", 2.4e9},  // exactly the double "2.4e9" reads as
      {"2.4 ghz", 2.4e9},
      {"0.267GHz", 0.267e9},  // 0.267 * 1e9 would be one step off
      {"900MHz", 900e6},
      {"900 MHZ", 900e6},
      {"12.5kHz", 12500.0},
      {"1e9Hz", 1e9},
      {"1e9", 1e9},
      {"2.4e9", 2.4e9},
      {"+5", 5.0},
      {".5GHz", 5e8},
      {"5.GHz", 5e9},
      {"1.5e-3GHz", 1.5e6},
      {"1.5E+3MHz", 1.5e9},
      {"0.001THz", 1e9},
      {"0", 0.0},
      {"", std::nullopt},
      {"GHz", std::nullopt},
      {"-1GHz", std::nullopt},
      {"2.4 GHz ", std::nullopt},
      {" 2.4GHz", std::nullopt},
      {"2.4mm", std::nullopt},
      {"2.4uHz", std::nullopt},  // not offered in the frequency list
      {"2.4e", std::nullopt},
      {"2.4e+", std::nullopt},
      {"1e400", std::nullopt},
      {"1e306THz", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"1,5GHz", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadFrequencyText(c.text), c.hertz);
  }
}

// Code 12 (inch) makes lengths English and code 4 (mm) makes them metric again, while the English
// category keeps 12. The English list has four entries, and index 1 is inch.
TEST_F(UnitsTest, LengthSwitchesBetweenMetricAndEnglish) {
  SetUnit(kUnitLength, 12);
  EXPECT_FALSE(CurrentUnits().metric);
  EXPECT_EQ(UnitName(kUnitLength), "inch");
  EXPECT_DOUBLE_EQ(UnitFactor(kUnitLength), 0.0254);
  EXPECT_EQ(UnitCount(kUnitLength), 4);
  EXPECT_EQ(ListIndexToCode(kUnitLength, 1), 12);
  SetUnit(kUnitLength, 4);
  EXPECT_TRUE(CurrentUnits().metric);
  EXPECT_EQ(UnitName(kUnitLength), "mm");
  EXPECT_EQ(UnitCode(kUnitEnglishLength), 12);
}

// Frequency codes run from 6 to 10 for list indices 0 to 4. A code missing from a list, such as 9
// for angles, or an index past the end gives -1, and kUnitNone has an empty list.
TEST_F(UnitsTest, ListsOfferTheNamedCodesInOrder) {
  const std::vector<std::string> frequency = {"Hz", "kHz", "MHz", "GHz", "THz"};
  ASSERT_EQ(UnitCount(kUnitFrequency), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(UnitListName(kUnitFrequency, i), frequency[static_cast<std::size_t>(i)]);
    EXPECT_EQ(ListIndexToCode(kUnitFrequency, i), 6 + i);
    EXPECT_EQ(CodeToListIndex(kUnitFrequency, 6 + i), i);
  }
  EXPECT_EQ(UnitCount(kUnitAngle), 2);
  EXPECT_EQ(UnitListName(kUnitAngle, 0), "Rad");
  EXPECT_EQ(ListIndexToCode(kUnitAngle, 1), 19);
  EXPECT_EQ(ListIndexToCode(kUnitCapacitance, 2), 3);  // fF pF uF F: nano is not offered
  EXPECT_EQ(ListIndexToCode(kUnitTemperature, 2), 17);
  EXPECT_EQ(CodeToListIndex(kUnitAngle, 9), -1);
  EXPECT_EQ(ListIndexToCode(kUnitAngle, 2), -1);
  EXPECT_EQ(UnitCount(kUnitNone), 0);
}

struct FakeView : IUnitControlView {
  std::vector<std::string> items;
  int selected = -2;
  bool enabled = true;
  void SetItems(const std::vector<std::string>& names) override { items = names; }
  void SetSelectedIndex(int index) override { selected = index; }
  void SetEnabled(bool e) override { enabled = e; }
};

// Setup fills the view with the five frequency names and selects the current one. SpinDown stages
// MHz and calls the notify callback with id 101, and only Commit writes it to the table. Index 7
// lies past the five entries.
TEST_F(UnitsTest, UnboundControlCommitsToTheCurrentUnit) {
  KUnitControl control(kUnitFrequency, 101);
  int notified = 0;
  control.SetNotify([&](int id) { notified = id; });
  FakeView view;
  control.Setup(&view);
  EXPECT_EQ(view.items.size(), 5u);
  EXPECT_EQ(view.selected, 3);  // GHz
  control.SpinDown();
  EXPECT_EQ(control.Code(), kCodeMHz);
  EXPECT_EQ(notified, 101);
  EXPECT_EQ(UnitCode(kUnitFrequency), kCodeGHz);  // nothing changes before Commit
  control.Commit();
  EXPECT_EQ(UnitCode(kUnitFrequency), kCodeMHz);
  control.SelectIndex(7);  // past the end: stays
  EXPECT_EQ(control.Code(), kCodeMHz);
}

// The staged code starts from the bound variable (Rad, index 0). SpinUp moves to Deg, and Commit
// then writes both the variable and the global angle unit.
TEST_F(UnitsTest, BoundControlCommitsToItsVariable) {
  int code = kCodeRad;
  KUnitControl control(kUnitAngle, &code, 112);
  FakeView view;
  control.Setup(&view);
  EXPECT_EQ(view.selected, 0);
  control.SpinUp();
  EXPECT_EQ(code, kCodeRad);
  control.Commit();
  EXPECT_EQ(code, kCodeDeg);
  EXPECT_EQ(UnitCode(kUnitAngle), kCodeDeg);
  EXPECT_EQ(control.Name(), "Deg");
}

// A dialog destroyed without Ok commits nothing. Ok writes both staged choices, MHz and Rad, to
// the table; the frequency and angle controls carry ids 101 and 103.
TEST_F(UnitsTest, UnitsDialogCommitsOnlyOnOk) {
  KScriptedPlatform platform;
  FakeView frequency, angle;
  {
    KFAUnitsDlg cancelled;
    cancelled.Setup(&frequency, &angle);
    cancelled.Frequency().SelectIndex(2);
  }  // Cancel: nothing committed
  EXPECT_EQ(UnitCode(kUnitFrequency), kCodeGHz);

  KFAUnitsDlg dlg;
  dlg.Setup(&frequency, &angle);
  EXPECT_EQ(frequency.items, (std::vector<std::string>{"Hz", "kHz", "MHz", "GHz", "THz"}));
  EXPECT_EQ(angle.items, (std::vector<std::string>{"Rad", "Deg"}));
  EXPECT_EQ(dlg.Frequency().ControlId(), 101);
  EXPECT_EQ(dlg.Angle().ControlId(), 103);
  dlg.Frequency().SelectIndex(2);
  dlg.Angle().SelectIndex(0);
  dlg.Ok();
  EXPECT_DOUBLE_EQ(1.5e9 / UnitFactor(kUnitFrequency), 1500.0);
  EXPECT_EQ(UnitName(kUnitAngle), "Rad");
  KFAUnitsDlg::Help();
  EXPECT_EQ(platform.help.shown.at(0), "units.html");
}

}  // namespace
