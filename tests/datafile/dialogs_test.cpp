// The rules of the Interpolation Options and raw data format dialogs, driven through
// fake widgets; message boxes and help go to the scripted platform services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/data_format_dlg.h"
#include "datafile/dialog_text.h"
#include "datafile/interp_set_dlg.h"
#include "platform/scripted_services.h"
#include "units/units.h"

namespace {

// DialogInteger takes a leading number even when other text follows it, but rejects empty text,
// non-numeric text and "0x"; DialogDecimal needs the whole text, apart from surrounding spaces, to
// be a finite number.
TEST(DialogText, NumbersAsTheDialogsReadThem) {
  EXPECT_EQ(DialogInteger("12"), 12);
  EXPECT_EQ(DialogInteger(" 12abc"), 12);
  EXPECT_EQ(DialogInteger("-3"), -3);
  EXPECT_EQ(DialogInteger("0"), 0);
  EXPECT_EQ(DialogInteger("00"), 0);
  EXPECT_FALSE(DialogInteger("0x"));
  EXPECT_FALSE(DialogInteger(""));
  EXPECT_FALSE(DialogInteger("abc"));
  EXPECT_EQ(DialogDecimal(" 75.5 "), 75.5);
  EXPECT_FALSE(DialogDecimal("75 ohm"));
  EXPECT_FALSE(DialogDecimal("inf"));
}

// Holds the two edit texts that the dialog reads from and writes to.
struct FakeInterpView : IInterpSetView {
  std::string points, window;
  std::string PointsText() const override { return points; }
  std::string WindowText() const override { return window; }
  void SetPointsText(const std::string& t) override { points = t; }
  void SetWindowText(const std::string& t) override { window = t; }
};

TEST(InterpSetDlg, ValidatesWindowFirstThenPointsThenRanges) {
  KScriptedPlatform platform;
  KInterpSetDlg dlg(KInterpSettings{});
  FakeInterpView view;
  // Setup fills the fields from default settings: 200 points and a window of 8.
  dlg.Setup(view);
  EXPECT_EQ(view.points, "200");
  EXPECT_EQ(view.window, "8");
  struct Case {
    const char* points;
    const char* window;
    const char* message;  ///< nullptr: accepted
  };
  // The window must be a number before the points are checked, then the points range 2 to 1000 is
  // checked, then the window range 4 to 40; the last two cases show that the bounds are inclusive.
  const Case cases[] = {
      {"x", "", "Must enter a number for window size"},
      {"", "6", "Must enter the number of interpolation points"},
      {"0", "6", "Number of interpolated points must be between 2 and 1000"},
      {"1001", "6", "Number of interpolated points must be between 2 and 1000"},
      {"500", "3", "Window size must be between 4 and 40"},
      {"500", "41", "Window size must be between 4 and 40"},
      {"2", "40", nullptr},
      {"1000", "4", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.points) + "/" + c.window);
    platform.ui.boxes.clear();
    view.points = c.points;
    view.window = c.window;
    EXPECT_EQ(dlg.Ok(view), c.message == nullptr);
    if (c.message != nullptr) {
      ASSERT_EQ(platform.ui.boxes.size(), 1u);
      EXPECT_EQ(platform.ui.boxes[0].caption, "Parameter Entry Error");
      EXPECT_EQ(platform.ui.boxes[0].text, c.message);
      EXPECT_EQ(platform.ui.boxes[0].icon, KMsgIcon::Exclamation);
    } else {
      EXPECT_TRUE(platform.ui.boxes.empty());
    }
  }
  // Settings hold the values of the last accepted case.
  EXPECT_EQ(dlg.Settings().points, 1000);
  EXPECT_EQ(dlg.Settings().window, 4);
  // Help is static and opens the dialog's page through the scripted help service.
  KInterpSetDlg::Help();
  ASSERT_EQ(platform.help.shown.size(), 1u);
  EXPECT_EQ(platform.help.shown[0], "interpolation_options.html");
}

// Records the items, the selection and the enabled state that the dialog pushes to a unit combo.
struct FakeUnitView : IUnitControlView {
  std::vector<std::string> items;
  int selected = -1;
  bool enabled = true;
  void SetItems(const std::vector<std::string>& n) override { items = n; }
  void SetSelectedIndex(int i) override { selected = i; }
  void SetEnabled(bool e) override { enabled = e; }
};

// Records every setting the format dialog pushes; RowMajorChecked and DbChecked read the stored
// flags back, so the dialog sees the fake's check boxes.
struct FakeFormatView : IDataFormatView {
  std::string label, impedance, matrixSize;
  int dataType = -1, format = -1;
  bool db = false, dbEnabled = true, angleEnabled = true, onePerLine = false;
  bool sizeEnabled = true, rowMajor = false;
  FakeUnitView frequencyUnit, angleUnit;
  void SetImpedanceLabel(const std::string& t) override { label = t; }
  void SetDataType(int t) override { dataType = t; }
  void SetImpedanceText(const std::string& t) override { impedance = t; }
  void SetNumberFormat(int f) override { format = f; }
  void SetDb(bool c, bool e) override {
    db = c;
    dbEnabled = e;
  }
  void SetAngleUnitEnabled(bool e) override { angleEnabled = e; }
  void SetOneMatrixPerLine(bool o) override { onePerLine = o; }
  void SetMatrixSize(const std::string& t, bool e) override {
    matrixSize = t;
    sizeEnabled = e;
  }
  void SetRowMajor(bool r) override { rowMajor = r; }
  bool RowMajorChecked() const override { return rowMajor; }
  bool DbChecked() const override { return db; }
  IUnitControlView* FrequencyUnitView() override { return &frequencyUnit; }
  IUnitControlView* AngleUnitView() override { return &angleUnit; }
};

TEST(DataFormatDlg, RefreshFollowsTheRecord) {
  KScriptedPlatform platform;
  KFileFormatBuffer format;
  // The impedance is displayed with six significant digits, so this value shows as "50.1235".
  format.impedance = 50.123456789;
  KDataFormatDlg dlg(format);
  FakeFormatView v;
  dlg.Setup(v);
  EXPECT_EQ(v.label, "Ref. impedance");
  EXPECT_EQ(v.dataType, 0);
  EXPECT_EQ(v.impedance, "50.1235");
  EXPECT_EQ(v.format, 1);
  EXPECT_TRUE(v.db && v.dbEnabled && v.angleEnabled);
  EXPECT_TRUE(v.onePerLine);
  EXPECT_EQ(v.matrixSize, "default");
  EXPECT_FALSE(v.sizeEnabled);
  EXPECT_TRUE(v.rowMajor);
  EXPECT_EQ(v.frequencyUnit.items.size(), 5u);
  EXPECT_EQ(v.frequencyUnit.selected, 3);  // GHz
  EXPECT_EQ(v.angleUnit.selected, 1);      // Deg

  // Choosing Y switches the impedance label to the normalisation wording.
  dlg.ClickDataType(KDataFormatDlg::kRadioY);
  EXPECT_EQ(v.label, "Norm. impedance");
  EXPECT_EQ(v.dataType, 1);

  // Real/Imag clears and disables "DB"; Mag/Ang shows the stored setting again.
  dlg.ClickFormat(KDataFormatDlg::kRadioRealImag, v.db);
  EXPECT_FALSE(v.db);
  EXPECT_FALSE(v.dbEnabled);
  EXPECT_FALSE(v.angleEnabled);
  dlg.ClickFormat(KDataFormatDlg::kRadioMagAngle, v.db);
  EXPECT_TRUE(v.db);
  EXPECT_TRUE(v.dbEnabled);
  dlg.ClickFormat(KDataFormatDlg::kCheckDb, false);
  EXPECT_FALSE(dlg.Format().dB);
  // The Real format keeps "DB" enabled but disables the angle unit.
  dlg.ClickFormat(KDataFormatDlg::kRadioReal, v.db);
  EXPECT_EQ(v.format, 2);
  EXPECT_TRUE(v.dbEnabled);
  EXPECT_FALSE(v.angleEnabled);

  // Specifying a size enables the field and fills it with "2".
  dlg.ClickMatrixSize(KDataFormatDlg::kRadioSpecify);
  EXPECT_TRUE(v.sizeEnabled);
  EXPECT_EQ(v.matrixSize, "2");
  // "3 ports" takes its leading 3, as DialogInteger reads it.
  dlg.EditMatrixSize("3 ports");
  dlg.EditImpedance("x");  // not a number: unchanged
  dlg.EditImpedance("75");
  EXPECT_EQ(dlg.Format().matrixSize, 3);
  EXPECT_EQ(dlg.Format().impedance, 75.0);
}

TEST(DataFormatDlg, OkValidatesAndTakesOrderDbAndUnits) {
  KScriptedPlatform platform;
  struct Case {
    int type;
    bool specify;
    const char* size;
    const char* impedance;
    const char* message;
  };
  // The size is validated only when Specify is chosen; S uses the reference wording, while Y and Z
  // use the normalisation wording; both zero and negative impedance are rejected.
  const Case cases[] = {
      {KDataFormatDlg::kRadioS, true, "0", "50", "Matrix size must be greater than zero"},
      {KDataFormatDlg::kRadioS, false, "0", "0", "Reference impedance must be greater than zero"},
      {KDataFormatDlg::kRadioY, false, "", "0",
       "Normalization impedance must be greater than zero"},
      {KDataFormatDlg::kRadioZ, false, "", "-1",
       "Normalization impedance must be greater than zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    platform.ui.boxes.clear();
    KDataFormatDlg dlg(KFileFormatBuffer{});
    FakeFormatView v;
    dlg.Setup(v);
    dlg.ClickDataType(c.type);
    dlg.ClickMatrixSize(c.specify ? KDataFormatDlg::kRadioSpecify
                                  : KDataFormatDlg::kRadioOnePerLine);
    dlg.EditMatrixSize(c.size);
    dlg.EditImpedance(c.impedance);
    EXPECT_FALSE(dlg.Ok());
    ASSERT_EQ(platform.ui.boxes.size(), 1u);
    EXPECT_EQ(platform.ui.boxes[0].caption, "Parameter Entry Error");
    EXPECT_EQ(platform.ui.boxes[0].text, c.message);
  }
  KDataFormatDlg dlg(KFileFormatBuffer{});
  FakeFormatView v;
  dlg.Setup(v);
  // Ok reads row order back through RowMajorChecked, so unticking it on the view is what the
  // record takes.
  v.rowMajor = false;
  // Selecting through the dialog's controls changes the record's units when Ok accepts.
  dlg.FrequencyControl().SelectIndex(2);  // MHz
  dlg.AngleControl().SelectIndex(0);      // Rad
  ASSERT_TRUE(dlg.Ok());
  EXPECT_FALSE(dlg.Format().rowMajor);
  EXPECT_EQ(dlg.Format().frequencyUnit, kCodeMHz);
  EXPECT_EQ(dlg.Format().angleUnit, kCodeRad);
  EXPECT_EQ(UnitCode(kUnitFrequency), kCodeGHz);  // the display units are not touched
  KDataFormatDlg::Help();
  EXPECT_EQ(platform.help.shown.at(0), "raw_data_format.html");
}

}  // namespace
