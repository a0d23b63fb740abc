/*
 * Drives the measurement selection dialog's logic through a recording view that keeps the last
 * value each setter pushed, and checks the names the dialog builds. A dialog takes the data files
 * with optional port counts, the kind of value the graph accepts, and optionally an existing name
 * to reopen plus an apply action. Setup attaches the view and pushes categories, kinds, rows and
 * option states; later Select, Set, Ok, Apply and Cancel calls update both the dialog and the
 * view. Some dialogs run without Setup and are read through Rows, Category, Kind and ResultName.
 */
#include "measure/measurement_dialog.h"

#include <gtest/gtest.h>

namespace {

// The fields start at values no setter sends, such as -1 for selections and 0 for closed, so a
// check can tell whether the dialog pushed anything.
class RecordingView : public IMeasurementDialogView {
 public:
  void SetCategories(const std::vector<std::string>& n, int s) override {
    categories = n, category = s;
  }
  void SetKinds(const std::vector<std::string>& n, int s) override { kinds = n, kind = s; }
  void SetDescription(const std::string& t) override { description = t; }
  void SetParameterRows(const std::vector<KMeasurementParameterRow>& r) override { rows = r; }
  void SetModifierState(bool e, int m) override { modifiersEnabled = e, modifier = m; }
  void SetComplexState(bool e, bool c) override { complexEnabled = e, complexChecked = c; }
  void SetDbState(bool e, bool c) override { dbEnabled = e, dbChecked = c; }
  void SetOkEnabled(bool e) override { okEnabled = e; }
  void SetApplyEnabled(bool e) override { applyEnabled = e; }
  // Records 1 for a close through OK and 2 for any other close.
  void CloseDialog(bool ok) override { closed = ok ? 1 : 2; }
  void ShowHelp(int context) override { help = context; }

  std::vector<std::string> categories, kinds;
  int category = -1, kind = -1, modifier = -1, closed = 0, help = 0;
  std::string description;
  std::vector<KMeasurementParameterRow> rows;
  bool modifiersEnabled = false, complexEnabled = false, complexChecked = false, dbEnabled = false,
       dbChecked = false, okEnabled = false, applyEnabled = false;
};

// Port counts 2 and 1, one unknown (nullopt) treated as 99 ports, and one file without points (0)
// that is left out of the file list.
const std::vector<TMeasurementDialog::DataFile> kFiles = {
    {"amp", 2}, {"load", 1}, {"broken", std::nullopt}, {"empty", 0}};

// Returns the kind's index within its catalogue category, or 0 when the name is not in the
// catalogue.
int KindIndex(const char* name) {
  const auto where = MeasurementCatalogue().FindTemplate(name);
  return where ? where->second : 0;
}

}  // namespace

TEST(MeasurementDialog, OpensOnSWithItsRowsAndDescription) {
  TMeasurementDialog dlg(kFiles, TMeasurementDialog::kEither);
  RecordingView view;
  dlg.Setup(view);
  EXPECT_EQ(view.categories,
            (std::vector<std::string>{"Port Parameters", "Port Parameters (Mixed Mode)",
                                      "Real Measurements", "Sweep Phase and Delay",
                                      "Two-Port Noise Parameters"}));
  // Kinds are listed alphabetically, and S at index 3 is selected on opening.
  EXPECT_EQ(view.kinds, (std::vector<std::string>{"ABCD", "G", "H", "S", "Y", "Z"}));
  EXPECT_EQ(view.kind, 3);
  EXPECT_EQ(view.description, "Scattering Coefficients (S Parameters)");
  ASSERT_EQ(view.rows.size(), 3u);
  EXPECT_EQ(view.rows[0].label, "Data File Name");
  // Unknown port count counts as 99 and stays; a file without points (0 ports) is filtered.
  EXPECT_EQ(view.rows[0].items, (std::vector<std::string>{"All Files", "amp", "load", "broken"}));
  EXPECT_EQ(view.rows[1].label, "Port 1 Index");
  EXPECT_EQ(view.rows[1].minimum, 1);
  EXPECT_EQ(view.rows[1].maximum, 99);
  // Port values above the row's maximum are clamped: 250 becomes 99.
  dlg.SetPortValue(1, 250);
  EXPECT_EQ(dlg.Rows()[1].value, 99);
  dlg.Help();
  EXPECT_EQ(view.help, 33);
}

TEST(MeasurementDialog, OptionStatesFollowTheGraphsValueKind) {
  struct Case {
    int valueKind;
    const char* kind;
    bool complexEnabled, complexChecked, modifiersEnabled, dbEnabled, okEnabled;
  };
  const Case cases[] = {
      {TMeasurementDialog::kComplexOnly, "S", false, true, false, false, true},
      {TMeasurementDialog::kComplexOnly, "GMax", false, true, false, false, false},
      {TMeasurementDialog::kRealOnly, "S", false, false, true, true, true},
      {TMeasurementDialog::kRealOnly, "K", false, false, false, true, true},
      {TMeasurementDialog::kEither, "Z", true, false, true, true, true},
      {TMeasurementDialog::kEither, "VSWR", false, false, false, true, true},
  };
  for (const auto& c : cases) {
    // The initial name selects amp and the Mag. modifier before SelectCategory and SelectKind
    // switch to the case's kind; the no-op action makes Apply enabled exactly when OK is.
    TMeasurementDialog dlg(kFiles, c.valueKind, "amp:|" + std::string(c.kind) + "[1,1]|",
                           [](auto, const std::string&) {});
    RecordingView view;
    dlg.Setup(view);
    const auto where = MeasurementCatalogue().FindTemplate(c.kind);
    dlg.SelectCategory(where->first);
    dlg.SelectKind(where->second);
    EXPECT_EQ(view.complexEnabled, c.complexEnabled) << c.kind << c.valueKind;
    EXPECT_EQ(view.complexChecked, c.complexChecked) << c.kind << c.valueKind;
    EXPECT_EQ(view.modifiersEnabled, c.modifiersEnabled) << c.kind << c.valueKind;
    EXPECT_EQ(view.dbEnabled, c.dbEnabled) << c.kind << c.valueKind;
    EXPECT_EQ(view.okEnabled, c.okEnabled) << c.kind << c.valueKind;
    EXPECT_EQ(view.applyEnabled, c.okEnabled) << c.kind << c.valueKind;
  }
}

TEST(MeasurementDialog, BuildsTheNameFromTheChoices) {
  TMeasurementDialog dlg(kFiles, TMeasurementDialog::kRealOnly);
  RecordingView view;
  dlg.Setup(view);
  // Item 1 of row 0 is amp, since item 0 is All Files.
  dlg.SelectDataFile(0, 1);
  dlg.SetPortValue(1, 2);
  // Modifier 3 is the magnitude, written as |...| inside the DB(...) wrapper.
  dlg.SelectModifier(3);
  dlg.SetDb(true);
  dlg.Ok();
  EXPECT_EQ(view.closed, 1);
  EXPECT_EQ(dlg.ResultName(), "amp:DB(|S[2,1]|)");
  ASSERT_TRUE(dlg.TakeResult());

  // "All Files" is a source name like any other; the graph expands it.
  TMeasurementDialog all(kFiles, TMeasurementDialog::kEither);
  // No Setup here, so the dialog works without a view; VSWR under kEither takes no modifier,
  // leaving the name unwrapped.
  all.SelectCategory(3);
  all.SelectKind(KindIndex("VSWR"));
  all.SetPortValue(1, 3);
  all.Ok();
  EXPECT_EQ(all.ResultName(), "All Files:VSWR[3]");

  // Group delay: ports, then the aperture; reopening it brings the choices back.
  TMeasurementDialog delay(kFiles, TMeasurementDialog::kRealOnly);
  // Group delay adds a fourth row, the aperture; an aperture of 0 builds no argument, as
  // GD(S[2,1],0) labels as GD(S[2,1]).
  delay.SelectCategory(4);
  delay.SelectKind(KindIndex("GD(S)"));
  ASSERT_EQ(delay.Rows().size(), 4u);
  EXPECT_EQ(delay.Rows()[3].label, "Aperture N");
  EXPECT_EQ(delay.Rows()[3].minimum, 0);
  delay.SelectDataFile(0, 1);
  delay.SetPortValue(1, 2);
  delay.SetPortValue(3, 5);
  delay.Ok();
  EXPECT_EQ(delay.ResultName(), "amp:GD(S[2,1],5)");
  TMeasurementDialog reopened(kFiles, TMeasurementDialog::kRealOnly, "amp:GD(S[2,1],5)");
  EXPECT_EQ(reopened.Category(), 4);
  EXPECT_EQ(reopened.Kind(), KindIndex("GD(S)"));
  ASSERT_EQ(reopened.Rows().size(), 4u);
  EXPECT_EQ(reopened.Rows()[1].value, 2);
  EXPECT_EQ(reopened.Rows()[3].value, 5);
  // Switching to unwrapped phase keeps the ports but drops the aperture from the name.
  delay.SelectKind(KindIndex("UPH(S)"));
  delay.Ok();
  EXPECT_EQ(delay.ResultName(), "amp:UPH(S[2,1])");
}

TEST(MeasurementDialog, ComplexClearsModifierAndDbAndRemembersThem) {
  // Reopening fills kind Y, modifier 4 (Ang), file amp and port 2 from the label.
  TMeasurementDialog dlg(kFiles, TMeasurementDialog::kEither, "amp:Ang(Y[1,2])");
  RecordingView view;
  dlg.Setup(view);
  EXPECT_EQ(view.kinds[static_cast<size_t>(view.kind)], "Y");
  EXPECT_EQ(view.modifier, 4);
  EXPECT_EQ(view.rows[0].items[static_cast<size_t>(view.rows[0].selected)], "amp");
  EXPECT_EQ(view.rows[2].value, 2);
  dlg.SetDb(true);
  // Checking complex disables and clears the modifier and DB, since the complex name takes
  // neither, but their earlier choices are kept.
  dlg.SetComplex(true);
  EXPECT_FALSE(view.modifiersEnabled);
  EXPECT_EQ(view.modifier, 0);
  EXPECT_FALSE(view.dbChecked);
  std::string name;
  ASSERT_TRUE(dlg.Build(&name));
  EXPECT_EQ(name, "amp:Y[1,2]");
  // Unchecking complex restores Ang and DB, with DB wrapping the modifier in the built name.
  dlg.SetComplex(false);
  EXPECT_EQ(view.modifier, 4);
  EXPECT_TRUE(view.dbChecked);
  ASSERT_TRUE(dlg.Build(&name));
  EXPECT_EQ(name, "amp:DB(Ang(Y[1,2]))");
}

TEST(MeasurementDialog, EditingAComplexEntryOnATableReopensComplex) {
  // A name with no modifier and no DB reopens as complex; turning complex off offers Mag. as the
  // modifier.
  TMeasurementDialog dlg(kFiles, TMeasurementDialog::kEither, "load:S[1,1]");
  RecordingView view;
  dlg.Setup(view);
  EXPECT_TRUE(view.complexChecked);
  EXPECT_TRUE(view.complexEnabled);
  dlg.SetComplex(false);
  EXPECT_EQ(view.modifier, 3);  // "Mag." comes back
}

TEST(MeasurementDialog, NoDataFilesOffersAllFilesOnly) {
  // With no files at all, the unknown source 'gone' falls back to the single All Files entry.
  TMeasurementDialog dlg({}, TMeasurementDialog::kEither, "gone:K");
  RecordingView view;
  dlg.Setup(view);
  EXPECT_EQ(view.rows[0].items, (std::vector<std::string>{"All Files"}));
  EXPECT_EQ(view.rows[0].selected, 0);
}

TEST(MeasurementDialog, ApplyRunsTheActionAndStaysOpen) {
  std::vector<std::string> applied;
  // The action receives a built measurement and its name on each Apply, and the dialog stays open.
  TMeasurementDialog dlg(kFiles, TMeasurementDialog::kEither, {},
                         [&](std::unique_ptr<TMeasurement> m, const std::string& name) {
                           EXPECT_TRUE(m);
                           applied.push_back(name);
                         });
  RecordingView view;
  dlg.Setup(view);
  dlg.Apply();
  dlg.SetPortValue(2, 2);
  dlg.Apply();
  EXPECT_EQ(view.closed, 0);
  // The default choice is All Files with the Mag. modifier; port 2 went from 1 to 2 between the
  // two calls.
  EXPECT_EQ(applied, (std::vector<std::string>{"All Files:|S[1,1]|", "All Files:|S[1,2]|"}));

  // Without an action Apply is disabled, and Cancel leaves no result to take.
  TMeasurementDialog noApply(kFiles, TMeasurementDialog::kEither);
  EXPECT_FALSE(noApply.ApplyEnabled());
  noApply.Cancel();
  EXPECT_FALSE(noApply.TakeResult());
}
