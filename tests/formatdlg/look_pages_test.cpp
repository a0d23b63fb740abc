// The pages about looks and texts: traces, format, labels, fonts, measurement entries
// and the data cursor, and the samples the owner-drawn lists draw.

#include <gtest/gtest.h>

#include "format_dialog_fixture.h"
#include "formatdlg/cursor_dlg_page.h"
#include "formatdlg/fonts_dlg_page.h"
#include "formatdlg/format_dlg_page.h"
#include "formatdlg/format_samples.h"
#include "formatdlg/labels_dlg_page.h"
#include "formatdlg/meas_format_dlg_page.h"
#include "formatdlg/traces_dlg_page.h"
#include "graph/trace_style.h"
#include "platform/recording_dc.h"

namespace quill::testing {
namespace {

using T = TMeasurementTemplate;

TEST(TracesPage, CombosEditTheSelectedFormatAtOnceAndSpinsAreClamped) {
  KFormatDialogRun run(kGraphPolar);
  run.settings.traceFormats[2] = {1, 3, 4, 5};
  KScriptedControls& page = run.Show("&Traces");
  KPropertyPage& traces = run.Page("&Traces");
  EXPECT_EQ(page.At(KTracesDlgPage::kTraceList).items.size(), 10u);
  EXPECT_EQ(page.Selection(KTracesDlgPage::kTraceList), 0);
  // Choosing row 1 loads traceFormats[2], not [1], because the list rows are offset by one.
  page.Choose(traces, KTracesDlgPage::kTraceList, 1);
  EXPECT_EQ(page.Selection(KTracesDlgPage::kColour), 4);
  EXPECT_EQ(page.Selection(KTracesDlgPage::kSymbol), 5);
  EXPECT_EQ(page.Selection(KTracesDlgPage::kLine), 3);
  EXPECT_EQ(page.Selection(KTracesDlgPage::kWeight), 1);
  page.Choose(traces, KTracesDlgPage::kColour, 1);
  page.Choose(traces, KTracesDlgPage::kLine, 2);
  EXPECT_EQ(run.settings.traceFormats[2], (KTraceFormat{1, 2, 1, 5}));
  // Each of the two combo edits repaints the list once, so the owner-drawn row shows the new
  // format.
  EXPECT_EQ(page.At(KTracesDlgPage::kTraceList).repaints, 2);
  EXPECT_TRUE(page.At(KTracesDlgPage::kArrows).shown);
  // The interval edit stays disabled while the automatic interval box is checked; clicking the box
  // toggles it off and enables the edit and its label.
  EXPECT_FALSE(page.At(KTracesDlgPage::kInterval).enabled);
  page.Click(traces, KTracesDlgPage::kAutoInterval);
  EXPECT_TRUE(page.At(KTracesDlgPage::kInterval).enabled);
  EXPECT_TRUE(page.At(KTracesDlgPage::kIntervalLabel).enabled);
  // On Ok the out-of-range entries are clamped rather than refused: 250.7 becomes the interval
  // ceiling of 100 and -3 becomes the size floor of 0.
  page.SetText(KTracesDlgPage::kInterval, "250.7");
  page.SetText(KTracesDlgPage::kSymbolSize, "-3");
  ASSERT_TRUE(run.Dialog().Ok());
  EXPECT_EQ(run.settings.symbolInterval, 100);
  EXPECT_EQ(run.settings.symbolSize, 0);
  EXPECT_FALSE(run.settings.autoSymbolInterval);

  // Only a rectangular graph hides the frequency arrow control and its label.
  KFormatDialogRun rect(kGraphRect);
  KScriptedControls& rectPage = rect.Show("&Traces");
  EXPECT_FALSE(rectPage.At(KTracesDlgPage::kArrows).shown);
  EXPECT_FALSE(rectPage.At(KTracesDlgPage::kArrowsLabel).shown);
}

// The Format page shares one set of controls across graph kinds, relabelling them and hiding the
// ones a kind lacks; Ok writes only the kind's own block of settings.
TEST(FormatPage, EditsTheFieldsOfTheGraphsOwnKind) {
  KFormatDialogRun polar(kGraphPolar);
  KScriptedControls& p = polar.Show("&Format");
  EXPECT_EQ(p.Text(KFormatDlgPage::kXStyleLabel), "Mag. div.");
  EXPECT_EQ(p.Text(KFormatDlgPage::kRightStyleLabel), "Ang. div.");
  for (int id :
       {KFormatDlgPage::kLeftStyle, KFormatDlgPage::kLeftStyleLabel, KFormatDlgPage::kTickMarks})
    EXPECT_FALSE(p.At(id).shown) << id;
  p.SetSelection(KFormatDlgPage::kXStyle, 2);
  p.SetSelection(KFormatDlgPage::kRightStyle, 3);
  p.SetSelection(KFormatDlgPage::kDivColour, 6);
  p.SetChecked(KFormatDlgPage::kLegend, false);
  // rect is captured before Ok so the test can check that editing a polar graph leaves every
  // rectangular field unchanged.
  const TRectGridSettings rectBefore = polar.settings.rect;
  ASSERT_TRUE(polar.Dialog().Ok());
  EXPECT_EQ(polar.settings.polar.divisionStyle1, 2);
  EXPECT_EQ(polar.settings.polar.divisionStyle2, 3);
  EXPECT_EQ(polar.settings.polar.divisionColour, 6);
  EXPECT_TRUE(polar.settings.legendHidden);
  EXPECT_TRUE(polar.settings.rect == rectBefore);

  KFormatDialogRun smith(kGraphSmith);
  // A stored style of 9 lies outside the combo's list, so the page shows entry 0; a border weight
  // of -1 also falls back to entry 0.
  smith.settings.smith.divisionStyle2 = 9;  // outside the list: first entry
  smith.settings.borderWeight = -1;
  KScriptedControls& s = smith.Show("&Format");
  EXPECT_EQ(s.Text(KFormatDlgPage::kBorderColourLabel), "Imped.");
  EXPECT_EQ(s.Text(KFormatDlgPage::kDivColourLabel), "Admit.");
  EXPECT_EQ(s.Text(KFormatDlgPage::kXStyleLabel), "Impedance");
  EXPECT_EQ(s.Text(KFormatDlgPage::kRightStyleLabel), "Admittance");
  EXPECT_EQ(s.Selection(KFormatDlgPage::kRightStyle), 0);
  EXPECT_EQ(s.Selection(KFormatDlgPage::kBorderWeight), 0);

  // Only the rectangular kind shows tick marks; its left style, tick marks and border weight go
  // into settings.rect and the shared borderWeight.
  KFormatDialogRun rect(kGraphRect);
  KScriptedControls& r = rect.Show("&Format");
  EXPECT_TRUE(r.At(KFormatDlgPage::kTickMarks).shown);
  r.SetSelection(KFormatDlgPage::kLeftStyle, 1);
  r.SetChecked(KFormatDlgPage::kTickMarks, false);
  r.SetSelection(KFormatDlgPage::kBorderWeight, 4);
  ASSERT_TRUE(rect.Dialog().Ok());
  EXPECT_EQ(rect.settings.rect.leftDivisionStyle, 1);
  EXPECT_FALSE(rect.settings.rect.tickMarks);
  EXPECT_EQ(rect.settings.borderWeight, 4);
}

// While the default title is on, the title edit is disabled and shows the stored title, and the
// text the user typed is parked in settings.title; turning the default off brings the typed text
// back.
TEST(LabelsPage, DefaultTitleKeepsTheTypedTitleAside) {
  KFormatDialogRun run(kGraphSmith);
  run.settings.title = "Match";
  KScriptedControls& page = run.Show("La&bels");
  KPropertyPage& labels = run.Page("La&bels");
  // A Smith chart has no axes, so the three axis title edits are hidden.
  for (int id : {KLabelsDlgPage::kXTitle, KLabelsDlgPage::kLeftLabel, KLabelsDlgPage::kRightTitle})
    EXPECT_FALSE(page.At(id).shown) << id;
  EXPECT_FALSE(page.At(KLabelsDlgPage::kTitle).enabled);
  EXPECT_TRUE(page.IsChecked(KLabelsDlgPage::kBoth));
  page.Click(labels, KLabelsDlgPage::kDefaultTitle);  // off
  EXPECT_TRUE(page.At(KLabelsDlgPage::kTitle).enabled);
  page.SetText(KLabelsDlgPage::kTitle, "  Input match ");
  page.Click(labels, KLabelsDlgPage::kDefaultTitle);  // on: the typed title goes aside
  // settings.title already holds the typed text with its spaces, while the edit shows the old
  // stored "Match".
  EXPECT_EQ(run.settings.title, "  Input match ");
  EXPECT_EQ(page.Text(KLabelsDlgPage::kTitle), "Match");
  page.Click(labels, KLabelsDlgPage::kDefaultTitle);  // off: it comes back
  EXPECT_EQ(page.Text(KLabelsDlgPage::kTitle), "  Input match ");
  // kMeasName selects legend mode 1, and Ok trims the surrounding spaces from the title.
  page.Click(labels, KLabelsDlgPage::kMeasName);
  ASSERT_TRUE(run.Dialog().Ok());
  EXPECT_EQ(run.settings.title, "Input match");
  EXPECT_FALSE(run.settings.defaultTitle);
  EXPECT_EQ(run.settings.legendMode, 1);
  // The edits take 48 characters.
  EXPECT_EQ(page.At(KLabelsDlgPage::kXTitle).def.maxChars, 48);
}

// The font buttons open the platform chooser with sizes 8 to 72; a cancelled chooser leaves the
// settings equal to the copy taken before.
TEST(FontsPage, ChosenFontsGoIntoTheCopyAndTheLegendIsRebuilt) {
  KFormatDialogRun run(kGraphRect);
  KScriptedControls& page = run.Show("Fo&nts");
  KPropertyPage& fonts = run.Page("Fo&nts");
  const KGridData before = run.settings;
  page.Click(fonts, KFontsDlgPage::kTitleFont);  // chooser cancelled
  EXPECT_TRUE(run.settings == before);
  EXPECT_EQ(page.fontAsked, before.titleFont);
  EXPECT_EQ(page.sizes, std::make_pair(8, 72));
  KFontDescription chosen = before.legendFont;
  // The chooser answers with height -14, and the page stores it as the positive size 14.
  chosen.height = -14;
  chosen.faceName = "DejaVu Sans";
  page.fontAnswer = chosen;
  page.colourAnswer = {0, 0, 255, 0};
  page.Click(fonts, KFontsDlgPage::kLegendFont);
  EXPECT_EQ(run.settings.legendFont.height, 14);
  EXPECT_EQ(run.settings.legendFont.faceName, "DejaVu Sans");
  EXPECT_EQ(run.settings.legendFontColour, (KColourValue{0, 0, 255, 0}));
  // A legend font change sets legendChanged, which marks the legend for rebuilding.
  EXPECT_TRUE(run.settings.legendChanged);
  // The scripted chooser keeps returning the same answer, so the number font also receives the
  // chosen face.
  page.Click(fonts, KFontsDlgPage::kNumberFont);
  EXPECT_EQ(run.settings.numberFont.faceName, "DejaVu Sans");
}

// The Measurements page edits run.templates directly, through the flag bits, as each click or
// keystroke arrives; a name such as "amp:DB(|S[2,1]|)" splits at ":" into data name "amp" and
// measurement name "DB(|S[2,1]|)".
TEST(MeasurementsPage, FlagLogicOnTheEntryCopy) {
  KFormatDialogRun run(kGraphRect, {T("amp:DB(|S[2,1]|)"), T("All Files:K")});
  run.templates[1].flags = T::kDefaultMeasName;
  run.templates[1].legendDataName = "Files";
  KScriptedControls& page = run.Show("&Measurements");
  KPropertyPage& meas = run.Page("&Measurements");
  using P = KMeasFormatDlgPage;
  // A file's own entry: one legend line, the radios off, the default names shown.
  EXPECT_EQ(page.At(P::kList).items, (std::vector<std::string>{"amp:DB(|S[2,1]|)", "All Files:K"}));
  EXPECT_TRUE(page.IsChecked(P::kAllInLegend));
  EXPECT_FALSE(page.At(P::kAllInLegend).enabled);
  EXPECT_FALSE(page.At(P::kTemplatesGroup).enabled);
  EXPECT_EQ(page.Text(P::kDataName), "amp");
  EXPECT_EQ(page.Text(P::kMeasName), "DB(|S[2,1]|)");
  EXPECT_FALSE(page.At(P::kDataName).enabled);
  // Own names: typing goes into the entry at once.
  page.Click(meas, P::kDefaultMeasName);
  EXPECT_EQ(run.templates[0].flags, T::kDefaultDataName | T::kAllInLegend);
  EXPECT_TRUE(page.At(P::kMeasName).enabled);
  page.Type(meas, P::kMeasName, "Gain");
  EXPECT_EQ(run.templates[0].legendMeasName, "Gain");
  // While kDefaultDataName is set, typing in the data name edit does not reach legendDataName.
  page.Type(meas, P::kDataName, "ignored while default");
  EXPECT_EQ(run.templates[0].legendDataName, "");
  page.Click(meas, P::kRight);
  EXPECT_FALSE(run.templates[0].leftAxis);
  // The All Files entry: one legend line shows its own data name.
  page.Choose(meas, P::kList, 1);
  EXPECT_TRUE(page.IsChecked(P::kOneInLegend));
  EXPECT_TRUE(page.At(P::kOneInLegend).enabled);
  EXPECT_TRUE(page.At(P::kDataName).enabled);
  EXPECT_EQ(page.Text(P::kDataName), "Files");
  EXPECT_TRUE(page.IsChecked(P::kLeft));
  // All in legend: one line per file, so the data name is the file's name.
  page.Click(meas, P::kAllInLegend);
  EXPECT_EQ(run.templates[1].flags, T::kDefaultMeasName | T::kAllInLegend | T::kDefaultDataName);
  EXPECT_TRUE(page.IsChecked(P::kDefaultDataName));
  EXPECT_EQ(page.Text(P::kDataName), "File Name");
  EXPECT_FALSE(page.At(P::kDataName).enabled);
  EXPECT_FALSE(page.At(P::kDefaultDataName).enabled);
  // Going back to one line keeps kDefaultDataName, so the edit now shows "All Files", the part of
  // the name before ":".
  page.Click(meas, P::kOneInLegend);
  EXPECT_EQ(run.templates[1].flags, T::kDefaultMeasName | T::kDefaultDataName);
  EXPECT_EQ(page.Text(P::kDataName), "All Files");
  EXPECT_TRUE(page.At(P::kDefaultDataName).enabled);
  // A name without ":" shows whole in both edits.
  KFormatDialogRun odd(kGraphPolar, {T("plain")});
  KScriptedControls& o = odd.Show("&Measurements");
  EXPECT_EQ(o.Text(P::kDataName), "plain");
  EXPECT_EQ(o.Text(P::kMeasName), "plain");
  EXPECT_FALSE(o.At(P::kLeft).enabled);  // no axes off a rectangular graph
}

// The cursor radios map to readoutSystem and readoutFormat, and the check boxes map to bits 1 and
// 2 of readoutFlags; other bits such as 16 pass through untouched.
TEST(CursorPage, RadiosByKindAndTheFlagsKeptBeyondBitsOneAndTwo) {
  KFormatDialogRun smith(kGraphSmith);
  smith.settings.readoutSystem = 4;
  smith.settings.readoutFormat = 2;
  // Bit 1 checks Show frequency, and bit 2, which is clear here, would check Transparent.
  smith.settings.readoutFlags = 1 | 16;
  KScriptedControls& s = smith.Show("Data &Cursor");
  EXPECT_TRUE(s.IsChecked(KCursorDlgPage::kAdmittance));
  EXPECT_TRUE(s.IsChecked(KCursorDlgPage::kMagAngle));
  EXPECT_TRUE(s.IsChecked(KCursorDlgPage::kShowFrequency));
  EXPECT_FALSE(s.IsChecked(KCursorDlgPage::kTransparent));
  EXPECT_TRUE(s.At(KCursorDlgPage::kTypeGroup).shown);
  // Choosing Reflection stores system 1, and toggling both boxes turns 1 | 16 into 2 | 16.
  s.Click(smith.Page("Data &Cursor"), KCursorDlgPage::kReflection);
  s.Click(smith.Page("Data &Cursor"), KCursorDlgPage::kTransparent);
  s.Click(smith.Page("Data &Cursor"), KCursorDlgPage::kShowFrequency);
  ASSERT_TRUE(smith.Dialog().Ok());
  EXPECT_EQ(smith.settings.readoutSystem, 1);
  EXPECT_EQ(smith.settings.readoutFlags, 2 | 16);

  // A polar graph shows real/imaginary but not impedance, while a rectangular graph hides the
  // whole format group.
  KFormatDialogRun polar(kGraphPolar);
  KScriptedControls& p = polar.Show("Data &Cursor");
  EXPECT_TRUE(p.At(KCursorDlgPage::kRealImag).shown);
  EXPECT_FALSE(p.At(KCursorDlgPage::kImpedance).shown);
  KFormatDialogRun rect(kGraphRect);
  KScriptedControls& r = rect.Show("Data &Cursor");
  EXPECT_FALSE(r.At(KCursorDlgPage::kFormatGroup).shown);
  EXPECT_FALSE(r.At(KCursorDlgPage::kDbMagAngle).shown);
}

// Each combo entry is drawn through a recording device context, so the test checks the recorded
// fills, polylines and texts rather than pixels.
TEST(FormatSamples, ListsDrawWithTheGraphsColoursStylesAndSymbols) {
  KRecordingDC dc;
  const KRectF box{0, 0, 80, 20};
  // A colour entry draws a single filled rectangle in the colour-table value, with its alpha
  // dropped.
  DrawComboEntry(dc, KControlKind::ColourCombo, kColourLightYellow, box, kBlack);
  const KColourValue yellow = TableColour(kColourLightYellow);
  ASSERT_EQ(dc.OfKind(KDrawKind::FillRect).size(), 1u);
  EXPECT_EQ(dc.OfKind(KDrawKind::FillRect)[0]->colour,
            (KColour{yellow.red, yellow.green, yellow.blue}));
  // Line combos: with "none" entry i is style i, without it style i + 1.
  for (const auto& [kind, position, style] :
       std::vector<std::tuple<KControlKind, int, int>>{{KControlKind::LineNoneCombo, 2, 2},
                                                       {KControlKind::LineNoneCombo, 5, 5},
                                                       {KControlKind::LineCombo, 0, 1},
                                                       {KControlKind::LineCombo, 3, 4}}) {
    // Clear discards the previous entry's records, so each count below belongs to one entry.
    dc.Clear();
    DrawComboEntry(dc, kind, position, box, kBlack);
    ASSERT_EQ(dc.OfKind(KDrawKind::Polyline).size(), 1u) << position;
    EXPECT_EQ(dc.OfKind(KDrawKind::Polyline)[0]->state.pen.style, *TracePenStyle(style));
  }
  dc.Clear();
  // Entry 0 of a combo that has a "none" entry draws the word and no line.
  DrawComboEntry(dc, KControlKind::LineNoneCombo, 0, box, kBlack);
  EXPECT_EQ(dc.Texts(), std::vector<std::string>{"none"});
  dc.Clear();
  // Weight entry 4 draws a line whose pen is 5 wide.
  DrawComboEntry(dc, KControlKind::WeightCombo, 4, box, kBlack);
  EXPECT_EQ(dc.OfKind(KDrawKind::Polyline)[0]->state.pen.width, 5.0);
  dc.Clear();
  // A symbol entry draws one polyline with exactly as many points as the shape defines.
  DrawComboEntry(dc, KControlKind::SymbolCombo, 3, box, kBlack);
  ASSERT_EQ(dc.OfKind(KDrawKind::Polyline).size(), 1u);
  EXPECT_EQ(dc.OfKind(KDrawKind::Polyline)[0]->points.size(),
            static_cast<std::size_t>(SymbolShape(3)->count));

  // A trace row: number, colour with symbol, line sample, weight sample in four columns.
  dc.Clear();
  DrawTraceRow(dc, {0, 0, 200, 24}, 7, KTraceFormat{9, 2, kColourRed, 2}, kBlack);
  EXPECT_EQ(dc.Texts(), std::vector<std::string>{"7"});
  const auto fills = dc.OfKind(KDrawKind::FillRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0]->colour, (KColour{255, 0, 0}));
  EXPECT_GE(fills[0]->rect.left, 50.0);
  EXPECT_LE(fills[0]->rect.right, 100.0);
  const auto lines = dc.OfKind(KDrawKind::Polyline);
  // The polylines are recorded in column order, with the symbol first.
  ASSERT_EQ(lines.size(), 3u);  // symbol, line style, weight
  EXPECT_EQ(lines[1]->state.pen.style, KPenStyle::Dash);
  EXPECT_GE(lines[1]->points[0].x, 100.0);
  EXPECT_EQ(lines[2]->state.pen.width, 0.0);  // weight 9 is drawn as 0
  EXPECT_GE(lines[2]->points[0].x, 150.0);
}

}  // namespace
}  // namespace quill::testing
