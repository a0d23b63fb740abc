// The Units dialog's real widgets, offscreen: spin through the list and press OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include "platform/scripted_services.h"
#include "support/test_application.h"
#include "units/ui/unit_control_widget.h"
#include "units/ui/units_dlg_widget.h"
#include "units/units.h"

namespace {

// Units are global, so they are reset before and after this test. Stepping down moves to the
// previous list entry and stops at the first one. The global frequency unit changes only when OK
// is pressed, while Help shows units.html through the scripted platform.
TEST(UnitsDlgWidget, SpinAndOkSetTheDisplayUnits) {
  quill::testing::TestApplication();
  ResetUnits();
  KScriptedPlatform platform;
  KFAUnitsDlg rules;
  KFAUnitsDlgWidget dialog(rules);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Units"));
  EXPECT_EQ(dialog.FrequencyWidget()->text(), QStringLiteral("GHz"));
  // GHz is index 3 of Hz to THz, so one step down gives MHz.
  dialog.FrequencyWidget()->stepDown();
  EXPECT_EQ(dialog.FrequencyWidget()->text(), QStringLiteral("MHz"));
  dialog.AngleWidget()->stepDown();
  EXPECT_EQ(dialog.AngleWidget()->text(), QStringLiteral("Rad"));
  dialog.AngleWidget()->stepDown();  // the first entry stays
  EXPECT_EQ(dialog.AngleWidget()->text(), QStringLiteral("Rad"));
  EXPECT_EQ(UnitCode(kUnitFrequency), kCodeGHz);
  auto* box = dialog.findChild<QDialogButtonBox*>();
  box->button(QDialogButtonBox::Help)->click();
  EXPECT_EQ(platform.help.shown.at(0), "units.html");
  box->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(UnitName(kUnitFrequency), "MHz");
  EXPECT_EQ(UnitName(kUnitAngle), "Rad");
  ResetUnits();
}

}  // namespace
