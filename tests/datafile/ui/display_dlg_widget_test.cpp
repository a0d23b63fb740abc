// A data file's Display Options dialog on its real widgets, offscreen: typed text and the
// clicked pairing reach the rules, a refused value keeps the dialog open with the setting
// unchanged, Help opens the dialog's page.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "datafile/ui/data_file_display_dlg_widget.h"
#include "platform/scripted_services.h"
#include "support/test_application.h"

namespace {

// Replaces the text through real key events (select all, Delete, then each character), so the edit
// emits the signals a user's typing would, which setText does not.
void Type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

TEST(DataFileDisplayDlgWidget, TypedImpedancesAreCheckedAndTakenOnOk) {
  quill::testing::TestApplication();
  KScriptedPlatform platform;
  KDataFileDisplayDlg rules("amp", KDisplayReference(), kPairAdjacent);
  KDataFileDisplayDlgWidget dialog(rules);
  dialog.show();
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Display Options of 'amp'"));
  // The default reference shows as "50", and the pairing given to the rules selects the adjacent
  // button.
  EXPECT_EQ(dialog.ReferenceEdit()->text(), QStringLiteral("50"));
  EXPECT_TRUE(dialog.AdjacentButton()->isChecked());

  // The second value, -100, is not above 0, so Ok shows one box quoting it, keeps the dialog open
  // and leaves the reference and pairing as they were.
  Type(dialog.ReferenceEdit(), QStringLiteral("25,-100"));
  QTest::mouseClick(ok, Qt::LeftButton);
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].caption, "Parameter Entry Error");
  EXPECT_EQ(platform.ui.boxes[0].text, "Reference impedance must be a number above 0: '-100'");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(rules.Reference().IsDefault());
  EXPECT_EQ(rules.Pairing(), kPairAdjacent);

  QTest::mouseClick(buttons->button(QDialogButtonBox::Help), Qt::LeftButton);
  ASSERT_FALSE(platform.help.shown.empty());
  EXPECT_EQ(platform.help.shown.back(), "data_file_display.html");

  // Spaces around the numbers and the comma are accepted, giving {25, 100}; the box count staying
  // at 1 shows this Ok raised no second refusal.
  Type(dialog.ReferenceEdit(), QStringLiteral(" 25 , 100 "));
  QTest::mouseClick(dialog.HalvesButton(), Qt::LeftButton);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(rules.Reference().Values(), (std::vector<double>{25, 100}));
  EXPECT_EQ(rules.Pairing(), kPairHalves);
  EXPECT_EQ(platform.ui.boxes.size(), 1u);
}

}  // namespace
