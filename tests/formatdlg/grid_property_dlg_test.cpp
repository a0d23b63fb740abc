// The format dialog as a whole: pages and captions by graph kind, the page remembered,
// OK and Apply storing only the pages shown, and every page's fields going back
// unchanged when nothing is edited.

#include <gtest/gtest.h>

#include "format_dialog_fixture.h"
#include "formatdlg/labels_dlg_page.h"
#include "formatdlg/limits_dlg_page.h"

namespace quill::testing {
namespace {

std::vector<std::string> Titles(KGridPropertyDlg& d) {
  std::vector<std::string> titles;
  for (int i = 0; i < d.PageCount(); ++i)
    titles.push_back(d.Page(i).Title());
  return titles;
}

TEST(GridPropertyDlg, PagesCaptionAndHelpByKind) {
  const std::vector<std::string> common = {"&Traces", "&Format",       "La&bels",
                                           "Fo&nts",  "&Measurements", "Data &Cursor"};
  struct Case {
    int kind;
    const char* caption;
    std::vector<std::string> first;
    int help;
  };
  const Case cases[] = {
      {kGraphRect, "Grid Format Options", {"&Limits", "&Divisions"}, 88},
      {kGraphPolar, "Polar Grid Format Options", {"&Grid"}, 87},
      {kGraphSmith, "Smith Chart Format Options", {"&Grid"}, 29},
  };
  for (const Case& c : cases) {
    KFormatDialogRun run(c.kind);
    std::vector<std::string> expected = c.first;
    expected.insert(expected.end(), common.begin(), common.end());
    EXPECT_EQ(Titles(run.Dialog()), expected) << c.caption;
    EXPECT_EQ(run.Dialog().Caption(), c.caption);
    EXPECT_EQ(run.Dialog().HelpContext(), c.help);
    // Help opens the page of the current tab.
    run.Dialog().Help(0);
    ASSERT_EQ(run.platform.help.shown.size(), 1u);
    EXPECT_EQ(run.platform.help.shown[0], run.Dialog().Page(0).HelpPage());
  }
}

TEST(GridPropertyDlg, RemembersTheLastPageInTheCopy) {
  KFormatDialogRun run(kGraphRect);
  run.settings.lastFormatPage = 5;
  EXPECT_EQ(run.Dialog().InitialPage(), 5);
  run.Show("&Measurements");
  EXPECT_EQ(run.settings.lastFormatPage, 6);
  // A page number of another kind's dialog starts at the first page.
  KFormatDialogRun polar(kGraphPolar);
  polar.settings.lastFormatPage = 7;
  EXPECT_EQ(polar.Dialog().InitialPage(), 0);
}

TEST(GridPropertyDlg, OkAndApplyStoreOnlyShownPagesAndStopAtTheFirstRefusal) {
  KFormatDialogRun run(kGraphRect);
  // Divisions never shown: its fields stay, whatever they are.
  run.settings.rect.xAxis.step = -3;
  KScriptedControls& labels = run.Show("La&bels");
  labels.SetText(KLabelsDlgPage::kTitle, "Typed");
  labels.Click(run.Page("La&bels"), KLabelsDlgPage::kDefaultTitle);  // Default title off
  labels.SetText(KLabelsDlgPage::kTitle, "My graph");
  KScriptedControls& limits = run.Show("&Limits");
  const int minX = KLimitsDlgPage::kAxes[KPropertyPage::kXAxis].minEdit;
  limits.SetText(minX, "abc");
  EXPECT_FALSE(run.Dialog().Apply());
  EXPECT_EQ(run.applies, 0);
  EXPECT_EQ(run.Warnings(), std::vector<std::string>{"Min X must be a number"});
  EXPECT_EQ(run.settings.title, "Grid Title");  // Labels comes after Limits
  limits.SetText(minX, "0");
  EXPECT_TRUE(run.Dialog().Apply());
  EXPECT_EQ(run.applies, 1);
  EXPECT_EQ(run.settings.title, "My graph");
  EXPECT_FALSE(run.settings.defaultTitle);
  EXPECT_EQ(run.settings.rect.xAxis.step, -3);
  EXPECT_TRUE(run.Dialog().Ok());
  EXPECT_EQ(run.applies, 1);
  EXPECT_FALSE(run.Dialog().PageCreated(run.IndexOf("&Divisions")));
}

/// Settings away from the defaults, so that a page that stores a wrong field shows.
KGridData Unusual(int kind) {
  KGridData s;
  s.SetGraphType(kind);
  s.traceFormats.ExtendTo(12);
  s.traceFormats[3] = {3, 4, 7, 9};
  for (AxisSettings* a : {&s.rect.xAxis, &s.rect.leftAxis, &s.rect.rightAxis}) {
    a->minimum = -12.5;
    a->maximum = 250;
    a->logMinimum = 0.001;
    a->logMaximum = 1e6;
    a->step = 25;
    a->divisions = 3;
    a->autoLimits = false;
    a->autoDivisions = false;
    a->showValues = false;
  }
  s.rect.leftAxis.logScale = true;
  s.rect.xTitle = "F";
  s.rect.leftTitle = "Gain (dB)";
  s.rect.rightTitle = "VSWR";
  s.rect.tickMarks = false;
  s.rect.xDivisionStyle = 3;
  s.rect.leftDivisionStyle = 2;
  s.rect.rightDivisionStyle = 1;
  s.rect.borderColour = 6;
  s.polar.magnitudeAxis = {0, 2.5, 0.1, 10, 7, 1, false, false, false, true, false};
  s.polar.angleAxis.step = 12;
  s.polar.divisionStyle1 = 2;
  s.polar.divisionStyle2 = 3;
  s.polar.divisionColour = 4;
  s.smith.chartAxis.maximum = 2;
  s.smith.chartAxis.step = 0;
  s.smith.chartAxis.autoLimits = false;
  s.smith.admittanceGrid = true;
  s.smith.divisionStyle1 = 1;
  s.smith.borderColour = 5;
  s.legendHidden = true;
  s.shadows = false;
  s.borderWeight = 3;
  s.divisionWeight = 4;
  s.defaultTitle = false;
  s.title = "Amplifier";
  s.legendMode = 1;
  s.showUnits = false;
  s.symbolSize = 7;
  s.autoSymbolInterval = false;
  s.symbolInterval = 9;
  s.readoutFlags = 2 | 8;
  s.readoutFormat = 2;
  s.readoutSystem = kind == kGraphRect ? 4 : 2;
  s.frequencyArrows = kind != kGraphRect;
  return s;
}

TEST(GridPropertyDlg, EveryPageGivesBackTheSettingsWhenNothingIsEdited) {
  for (int kind : {kGraphRect, kGraphPolar, kGraphSmith}) {
    KFormatDialogRun run(
        kind, {TMeasurementTemplate("amp:DB(|S[2,1]|)"), TMeasurementTemplate("All Files:K")});
    run.settings = Unusual(kind);
    run.templates[0].leftAxis = false;
    run.templates[0].flags = 0;
    run.templates[0].legendDataName = "Amp";
    run.templates[1].flags = TMeasurementTemplate::kDefaultMeasName;
    const auto templates = run.templates;
    for (int i = 0; i < run.Dialog().PageCount(); ++i)
      run.Show(run.Dialog().Page(i).Title());
    KGridData expected = run.settings;  // lastFormatPage: the last page shown
    ASSERT_TRUE(run.Dialog().Ok()) << kind;
    EXPECT_TRUE(run.settings == expected) << kind;
    EXPECT_EQ(run.Warnings(), std::vector<std::string>{});
    for (std::size_t i = 0; i < templates.size(); ++i) {
      EXPECT_EQ(run.templates[i].flags, templates[i].flags);
      EXPECT_EQ(run.templates[i].leftAxis, templates[i].leftAxis);
      EXPECT_EQ(run.templates[i].legendDataName, templates[i].legendDataName);
    }
  }
}

TEST(GridPropertyDlg, RectangularGraphStoresNoArrowsAndReadoutSystemFour) {
  // The hidden controls of a rectangular graph: arrows off, readout system 4 (the
  // automatic scaling writes its own system again when the graph is drawn).
  KFormatDialogRun run(kGraphRect);
  EXPECT_TRUE(run.settings.frequencyArrows);
  run.Show("&Traces");
  run.Show("Data &Cursor");
  ASSERT_TRUE(run.Dialog().Ok());
  EXPECT_FALSE(run.settings.frequencyArrows);
  EXPECT_EQ(run.settings.readoutSystem, 4);
}

}  // namespace
}  // namespace quill::testing
