// The axis and grid pages: every refusal with the value that triggers it, the values
// that just pass, and the log-scale and division switching.

#include <gtest/gtest.h>

#include <set>

#include "format_dialog_fixture.h"
#include "formatdlg/divisions_dlg_page.h"
#include "formatdlg/limits_dlg_page.h"
#include "formatdlg/number_text.h"
#include "formatdlg/polar_dlg_page.h"
#include "formatdlg/smith_dlg_page.h"
#include "formatdlg/traces_dlg_page.h"

namespace quill::testing {
namespace {

// The empty text reads as 0, and leading spaces are allowed. A trailing space, a comma, letters,
// inf or nan each make the whole text unreadable.
TEST(NumberText, ReadsWholeTextsOnlyAndWritesSixDigits) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {{"", 0.0},
                        {"  2.5", 2.5},
                        {"1 ", std::nullopt},
                        {"1e-40", 1e-40},
                        {"+5", 5.0},
                        {"-3", -3.0},
                        {"abc", std::nullopt},
                        {"1,5", std::nullopt},
                        {"inf", std::nullopt},
                        {"nan", std::nullopt},
                        {" ", std::nullopt}};
  for (const Case& c : cases)
    EXPECT_EQ(ReadNumberText(c.text), c.value) << '"' << c.text << '"';
  // Beyond 79 characters nothing is read: the rest of a long text does not count.
  EXPECT_EQ(ReadNumberText(std::string(79, '1') + "x"), std::stod(std::string(79, '1')));
  // Writing keeps six significant digits in shortest form: 123456.7 becomes 123457, and 1e6
  // becomes 1e+06.
  for (const auto& [value, text] : std::vector<std::pair<double, std::string>>{
           {0.1, "0.1"}, {1e6, "1e+06"}, {123456.7, "123457"}, {-40, "-40"}, {1e-40, "1e-40"}})
    EXPECT_EQ(NumberText(value), text);
}

// Each case gets a fresh dialog, so exactly one warning, or none, is expected per Ok.
TEST(LimitsPage, RefusesEachAxisWithItsOwnMessage) {
  struct Case {
    int axis;  // 0 X, 1 left Y, 2 right Y
    const char* minimum;
    const char* maximum;
    bool log;
    const char* message;  // empty: accepted
  };
  // With linear limits, 1000 .. 1000.001 is refused as too narrow while 1000 .. 1000.1 passes, and
  // the same rule is used for the two Y axes.
  const Case cases[] = {
      {0, "x", "1", false, "Min X must be a number"},
      {0, "1 ", "2", false, "Min X must be a number"},
      {0, "0", "", false, "Max X must be greater than min X"},  // empty reads as 0
      {0, "0", "y", false, "Max X must be a number"},
      {0, "2", "1", false, "Max X must be greater than min X"},
      {0, "1000", "1000.001", false, "Min X to Max X range must be greater"},
      {0, "0", "10", true, "Min X cannot be less than 1e-40 for log scale"},
      {0, "5e-41", "10", true, ""},
      {0, "1000", "1000.1", false, ""},
      {1, "a", "1", false, "Min Y left must be a number"},
      {1, "0", "b", false, "Max Y left must be a number"},
      {1, "0", "-40", false, "Max Y left must be greater than min Y left"},
      {1, "1000", "1000.001", false, "Left Min Y to Max Y range must be greater"},
      {1, "-1", "10", true, "Min Y left cannot be less than 1e-40 for log scale"},
      {1, "-40", "0", false, ""},
      {2, "a", "1", false, "Min Y right must be a number"},
      {2, "0", "b", false, "Max Y right must be a number"},
      {2, "3", "3", false, "Max Y right must be greater than min Y right"},
      {2, "-1000", "-999.999", false, "Right Min Y to Max Y range must be greater"},
      {2, "0", "1", true, "Min Y right cannot be less than 1e-40 for log scale"},
  };
  for (const Case& c : cases) {
    KFormatDialogRun run(kGraphRect);
    KScriptedControls& page = run.Show("&Limits");
    // kAxes is indexed by the case's axis number: 0 for X, 1 for left Y, 2 for right Y.
    const auto& ids = KLimitsDlgPage::kAxes[c.axis];
    // Clicking goes through the page, so its handler runs and switches to the log limits before
    // the edits are filled in.
    if (c.log) page.Click(run.Page("&Limits"), ids.logBox);
    page.SetText(ids.minEdit, c.minimum);
    page.SetText(ids.maxEdit, c.maximum);
    // Ok reports whether the pages validated and stored into the settings copy; an empty expected
    // message means the input is accepted.
    const bool stored = run.Dialog().Ok();
    EXPECT_EQ(stored, *c.message == '\0') << c.minimum << " .. " << c.maximum;
    EXPECT_EQ(run.Warnings(),
              stored ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    if (stored) {
      const AxisSettings& a =
          c.axis == 0 ? run.settings.rect.xAxis
                      : (c.axis == 1 ? run.settings.rect.leftAxis : run.settings.rect.rightAxis);
      // A log axis stores into logMinimum and logMaximum, leaving the linear pair untouched.
      EXPECT_EQ(c.log ? a.logMinimum : a.minimum, *ReadNumberText(c.minimum));
      EXPECT_EQ(c.log ? a.logMaximum : a.maximum, *ReadNumberText(c.maximum));
    }
  }
}

TEST(LimitsPage, LogScaleKeepsSeparateLimitsAndAutoDisablesTheEdits) {
  KFormatDialogRun run(kGraphRect);
  KScriptedControls& page = run.Show("&Limits");
  KPropertyPage& limits = run.Page("&Limits");
  const auto& x = KLimitsDlgPage::kAxes[KPropertyPage::kXAxis];
  // Limits are automatic by default, so the edits start disabled until the Auto box is cleared.
  EXPECT_FALSE(page.At(x.minEdit).enabled);  // auto limits by default
  page.Click(limits, x.autoBox);
  for (int id : {x.minEdit, x.minLabel, x.maxEdit, x.maxLabel})
    EXPECT_TRUE(page.At(id).enabled) << id;
  // left Y still automatic
  EXPECT_FALSE(page.At(KLimitsDlgPage::kAxes[KPropertyPage::kLeftAxis].minEdit).enabled);
  page.SetText(x.minEdit, "2");
  page.SetText(x.maxEdit, "3");
  // Turning log on puts the log pair (0.1 .. 10 here) into the edits and sets logScale at once,
  // without waiting for Ok.
  page.Click(limits, x.logBox);  // log on: the linear pair keeps 2 .. 3
  EXPECT_EQ(page.Text(x.minEdit), "0.1");
  EXPECT_EQ(page.Text(x.maxEdit), "10");
  EXPECT_TRUE(run.settings.rect.xAxis.logScale);
  page.SetText(x.minEdit, "0.01");
  page.SetText(x.maxEdit, "1000");
  // Turning log off stores the log pair as edited, 0.01 .. 1000, and brings the linear 2 .. 3 back
  // into the edits.
  page.Click(limits, x.logBox);  // log off again
  EXPECT_EQ(page.Text(x.minEdit), "2");
  EXPECT_EQ(page.Text(x.maxEdit), "3");
  EXPECT_EQ(run.settings.rect.xAxis.logMinimum, 0.01);
  EXPECT_EQ(run.settings.rect.xAxis.logMaximum, 1000);
  EXPECT_FALSE(run.settings.rect.xAxis.logScale);
}

TEST(DivisionsPage, RefusesStepsAndStoresDecades) {
  struct Case {
    int axis;
    const char* step;
    bool autoDivs;
    const char* message;
  };
  // With limits 0 .. 1, 0.02 passes while 0.019 and smaller are refused as too small. The empty
  // text reads as 0 and so fails the zero check.
  const Case cases[] = {
      {0, "s", false, "X step size must be a number"},
      {0, "s", true, "X step size must be a number"},
      {0, "0", false, "X step size must be greater than zero"},
      {0, "0.01", false, "X step size too small"},
      {0, "0.02", false, ""},
      {0, "0", true, ""},  // not checked while automatic, still stored
      {1, "q", false, "Y left step size must be a number"},
      {1, "-1", false, "Y left step size must be greater than zero"},
      {1, "0.019", false, "Y left step size too small"},
      {2, "", false, "Y right step size must be greater than zero"},
      {2, "1e-3", false, "Y right step size too small"},
      {2, "0.5", false, ""},
  };
  for (const Case& c : cases) {
    KFormatDialogRun run(kGraphRect);  // limits 0 .. 1
    KScriptedControls& page = run.Show("&Divisions");
    const auto& ids = KDivisionsDlgPage::kAxes[c.axis];
    page.SetChecked(ids.autoBox, c.autoDivs);
    page.SetText(ids.stepEdit, c.step);
    const bool stored = run.Dialog().Ok();
    EXPECT_EQ(stored, *c.message == '\0') << c.axis << " " << c.step;
    EXPECT_EQ(run.Warnings(),
              stored ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    const AxisSettings& a =
        c.axis == 0 ? run.settings.rect.xAxis
                    : (c.axis == 1 ? run.settings.rect.leftAxis : run.settings.rect.rightAxis);
    if (stored) {
      EXPECT_EQ(a.step, *ReadNumberText(c.step));
    }
  }

  KFormatDialogRun run(kGraphRect);
  run.settings.rect.leftAxis.logScale = true;
  // A log axis shows a decade list of entries for 1 .. 6, so the out-of-range 9 falls back to the
  // first entry.
  run.settings.rect.leftAxis.divisions = 9;  // outside 1 ... 6: first entry
  KScriptedControls& page = run.Show("&Divisions");
  const auto& left = KDivisionsDlgPage::kAxes[KPropertyPage::kLeftAxis];
  const auto& x = KDivisionsDlgPage::kAxes[KPropertyPage::kXAxis];
  EXPECT_EQ(page.At(left.decades).items.at(1), "x100");
  EXPECT_EQ(page.Selection(left.decades), 0);
  EXPECT_TRUE(page.At(left.decades).shown);
  EXPECT_FALSE(page.At(left.stepEdit).shown);
  EXPECT_EQ(page.Text(left.label), "Log Divs");
  EXPECT_FALSE(page.At(x.decades).shown);
  EXPECT_EQ(page.Text(x.label), "Step");
  // The step edit of a log axis is hidden, and its text is not validated.
  page.SetText(left.stepEdit, "not looked at");  // hidden step of a log axis
  // List entry 1 stores 2 divisions: each entry index is one less than its division count.
  page.Choose(run.Page("&Divisions"), left.decades, 1);
  ASSERT_TRUE(run.Dialog().Ok());
  EXPECT_EQ(run.settings.rect.leftAxis.divisions, 2);
}

TEST(DivisionsPage, FollowsTheLogScaleChosenOnTheLimitsPage) {
  KFormatDialogRun run(kGraphRect);
  const auto& x = KDivisionsDlgPage::kAxes[KPropertyPage::kXAxis];
  KScriptedControls& divisions = run.Show("&Divisions");
  EXPECT_TRUE(divisions.At(x.stepEdit).shown);
  KScriptedControls& limits = run.Show("&Limits");
  limits.Click(run.Page("&Limits"), KLimitsDlgPage::kAxes[KPropertyPage::kXAxis].logBox);
  // Showing the page again refreshes the same window from the settings, which the log click on the
  // limits page has already changed.
  run.Show("&Divisions");
  EXPECT_FALSE(divisions.At(x.stepEdit).shown);
  EXPECT_TRUE(divisions.At(x.decades).shown);
  EXPECT_EQ(divisions.Text(x.label), "Log Divs");
}

TEST(PolarPage, RefusesDivisionsAndMaximum) {
  struct Case {
    const char* magDivs;
    const char* angDivs;
    const char* maximum;
    const char* message;
  };
  // Angle 50.5 passes because only the whole part, 50, is compared. The maximum must both read as
  // a number and be above zero.
  const Case cases[] = {
      {"60", "10", "1", "Magnitude divisions must be 50 or less"},
      {"51", "10", "1", "Magnitude divisions must be 50 or less"},
      {"10", "50.5", "1", ""},  // whole part 50
      {"10", "51", "1", "Angle divisions must be 50 or less"},
      {"10", "10", "m", "Max magnitude must be a number"},
      {"10", "10", "0", "Max magnitude must be greater than zero"},
      {"10", "10", "-2", "Max magnitude must be greater than zero"},
      {"2.9", "0", "1.5", ""},
  };
  for (const Case& c : cases) {
    KFormatDialogRun run(kGraphPolar);
    KScriptedControls& page = run.Show("&Grid");
    page.SetText(KPolarDlgPage::kMagDivs, c.magDivs);
    page.SetText(KPolarDlgPage::kAngDivs, c.angDivs);
    page.SetText(KPolarDlgPage::kMaxEdit, c.maximum);
    const bool stored = run.Dialog().Ok();
    EXPECT_EQ(stored, *c.message == '\0') << c.magDivs << " " << c.angDivs << " " << c.maximum;
    EXPECT_EQ(run.Warnings(),
              stored ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
  KFormatDialogRun run(kGraphPolar);
  KScriptedControls& page = run.Show("&Grid");
  page.SetText(KPolarDlgPage::kMagDivs, "2.9");
  // The typed 2.9 is stored as 2, and an angle count of 0 is raised to 1.
  page.SetText(KPolarDlgPage::kAngDivs, "0");  // the grid divides by it: at least 1
  ASSERT_TRUE(run.Dialog().Ok());
  EXPECT_EQ(run.settings.polar.magnitudeAxis.step, 2);
  EXPECT_EQ(run.settings.polar.angleAxis.step, 1);
}

// Each Auto box disables exactly the controls of its own row while it is checked, on
// setup as on a click, and gives them back when it is cleared.
TEST(AutoRows, EachAutoBoxDisablesExactlyItsRow) {
  struct Row {
    int autoBox;
    std::set<int> controls;
  };
  struct Case {
    int kind;
    const char* page;
    std::vector<Row> rows;
  };
  using Limits = KLimitsDlgPage;
  using Divs = KDivisionsDlgPage;
  using P = KPolarDlgPage;
  using S = KSmithDlgPage;
  using T = KTracesDlgPage;
  std::vector<Case> cases;
  Case limits{kGraphRect, "&Limits", {}};
  Case divisions{kGraphRect, "&Divisions", {}};
  for (int axis : {KPropertyPage::kXAxis, KPropertyPage::kLeftAxis, KPropertyPage::kRightAxis}) {
    const auto& l = Limits::kAxes[axis];
    limits.rows.push_back({l.autoBox, {l.minLabel, l.minEdit, l.maxLabel, l.maxEdit}});
    const auto& d = Divs::kAxes[axis];
    divisions.rows.push_back({d.autoBox, {d.label, d.stepEdit, d.decades}});
  }
  cases.push_back(limits);
  cases.push_back(divisions);
  cases.push_back({kGraphPolar,
                   "&Grid",
                   {{P::kAutoLimit, {P::kMaxLabel, P::kMaxEdit}},
                    {P::kMagAutoDivs, {P::kMagDivsLabel, P::kMagDivs}},
                    {P::kAngAutoDivs, {P::kAngDivsLabel, P::kAngDivs}}}});
  cases.push_back({kGraphSmith,
                   "&Grid",
                   {{S::kAutoSize, {S::kSizeLabel, S::kSize}},
                    {S::kAutoContour, {S::kDensityLabel, S::kDensity}}}});
  cases.push_back({kGraphRect, "&Traces", {{T::kAutoInterval, {T::kIntervalLabel, T::kInterval}}}});

  for (const Case& c : cases) {
    for (bool automatic : {false, true}) {
      KFormatDialogRun run(c.kind);
      // Every axis and the symbol interval get the same automatic state, so whichever page is
      // shown starts with all its Auto boxes alike.
      for (AxisSettings* axis : {&run.settings.rect.xAxis, &run.settings.rect.leftAxis,
                                 &run.settings.rect.rightAxis, &run.settings.polar.magnitudeAxis,
                                 &run.settings.polar.angleAxis, &run.settings.smith.chartAxis}) {
        axis->autoLimits = automatic;
        axis->autoDivisions = automatic;
      }
      run.settings.autoSymbolInterval = automatic;
      KScriptedControls& view = run.Show(c.page);
      KPropertyPage& page = run.Page(c.page);
      // Every control but those of the rows whose box is checked is enabled.
      auto expectDisabled = [&](const std::set<int>& disabled, const std::string& when) {
        for (const KControlDef& def : page.Controls()) {
          // Controls with id 0 cannot be looked up, so they are skipped.
          if (def.id == 0) continue;
          EXPECT_EQ(view.At(def.id).enabled, disabled.count(def.id) == 0)
              << c.page << " control " << def.id << " " << when;
        }
      };
      // all collects the controls of every row, meaning everything that is disabled while all the
      // boxes are checked.
      std::set<int> all;
      for (const Row& row : c.rows) {
        EXPECT_EQ(view.IsChecked(row.autoBox), automatic) << c.page << " " << row.autoBox;
        all.insert(row.controls.begin(), row.controls.end());
      }
      expectDisabled(automatic ? all : std::set<int>{}, "after setup");
      for (const Row& row : c.rows) {
        std::set<int> others = all;
        for (int id : row.controls)
          others.erase(id);
        const std::string clicked = "after clicking " + std::to_string(row.autoBox);
        view.Click(page, row.autoBox);
        // A click toggles the box. Starting automatic, it frees its own row and leaves the others
        // disabled; starting manual, it disables only its own row.
        expectDisabled(automatic ? others : row.controls, clicked);
        view.Click(page, row.autoBox);
        // A second click must restore the exact state the page had after setup.
        expectDisabled(automatic ? all : std::set<int>{}, clicked + " twice");
      }
    }
  }
}

TEST(PolarAndSmithPages, AutoBoxesDisableTheirRows) {
  KFormatDialogRun polar(kGraphPolar);
  KScriptedControls& p = polar.Show("&Grid");
  using P = KPolarDlgPage;
  for (int id :
       {P::kMaxEdit, P::kMaxLabel, P::kMagDivs, P::kMagDivsLabel, P::kAngDivs, P::kAngDivsLabel})
    EXPECT_FALSE(p.At(id).enabled) << id;  // everything automatic by default
  // Clearing the magnitude box enables only its own row; the angle row stays disabled.
  p.Click(polar.Page("&Grid"), P::kMagAutoDivs);
  EXPECT_TRUE(p.At(P::kMagDivs).enabled);
  EXPECT_TRUE(p.At(P::kMagDivsLabel).enabled);
  EXPECT_FALSE(p.At(P::kAngDivs).enabled);

  KFormatDialogRun smith(kGraphSmith);
  // A maximum of 7 is not among the size entries, so the size list falls back to entry 0, while
  // the step of 2.6 shows density entry 2, "Fine".
  smith.settings.smith.chartAxis.maximum = 7;  // outside the list: first entry
  smith.settings.smith.chartAxis.step = 2.6;
  smith.settings.smith.chartAxis.autoLimits = true;
  KScriptedControls& s = smith.Show("&Grid");
  EXPECT_EQ(s.Selection(KSmithDlgPage::kSize), 0);
  EXPECT_EQ(s.Selection(KSmithDlgPage::kDensity), 2);
  EXPECT_EQ(s.At(KSmithDlgPage::kDensity).def.items.at(2), "Fine");
  EXPECT_FALSE(s.At(KSmithDlgPage::kSize).enabled);
  s.Click(smith.Page("&Grid"), KSmithDlgPage::kAutoSize);
  EXPECT_TRUE(s.At(KSmithDlgPage::kSize).enabled);
  EXPECT_TRUE(s.At(KSmithDlgPage::kSizeLabel).enabled);
  s.Choose(smith.Page("&Grid"), KSmithDlgPage::kSize, 2);
  s.Click(smith.Page("&Grid"), KSmithDlgPage::kAdmittanceGrid);
  // After the Auto click and choosing size entry 2, Ok stores autoLimits off, a maximum of 2 and a
  // step of 2, and turns the admittance grid on.
  ASSERT_TRUE(smith.Dialog().Ok());
  EXPECT_FALSE(smith.settings.smith.chartAxis.autoLimits);
  EXPECT_EQ(smith.settings.smith.chartAxis.maximum, 2.0);
  EXPECT_EQ(smith.settings.smith.chartAxis.step, 2.0);
  EXPECT_TRUE(smith.settings.smith.admittanceGrid);
}

}  // namespace
}  // namespace quill::testing
