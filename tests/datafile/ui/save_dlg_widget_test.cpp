// A data file's Save Data As dialog on its real widgets, offscreen: it opens on the file's
// own choices, the boxes and the typed impedances reach the rules, a refused combination
// keeps the dialog open, the mixed-mode box is off for an odd port count, Help opens the
// dialog's page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "datafile/ui/data_file_save_dlg_widget.h"
#include "platform/scripted_services.h"
#include "support/test_application.h"

namespace {

// Clears and retypes the edit with key events, so the dialog sees user edits rather than a
// programmatic setText.
void Type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// Steps the combo box with arrow keys from its current index toward the target, changing the
// selection as a user would; the target must be a valid item index, since the loops end only when
// currentIndex reaches it.
void Choose(QComboBox* box, int index) {
  box->setFocus();
  while (box->currentIndex() < index)
    QTest::keyClick(box, Qt::Key_Down);
  while (box->currentIndex() > index)
    QTest::keyClick(box, Qt::Key_Up);
}

TEST(DataFileSaveDlgWidget, ChoicesAreCheckedAndTakenOnOk) {
  quill::testing::TestApplication();
  KScriptedPlatform platform;
  KTouchstoneWriteOptions input;
  input.format = KTouchstoneFormat::kMagAngle;
  input.frequencyUnit = 1e6;
  // Four ports with four equal impedances: the edit shows them as the single "50", and this port
  // count enables the mixed-mode box.
  KDataFileSaveDlg rules("amp", 4, input, {50.0, 50.0, 50.0, 50.0}, kPairHalves);
  KDataFileSaveDlgWidget dialog(rules);
  dialog.show();
  using V = IDataFileSaveView;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Data of 'amp' As"));
  // The version list opens at index 0; choosing index 1 later yields version 2, format index 2
  // gives kDbAngle and unit index 3 gives 1e9.
  EXPECT_EQ(dialog.ChoiceBox(V::kVersion)->currentIndex(), 0);
  EXPECT_EQ(dialog.ChoiceBox(V::kFormat)->currentText(),
            QStringLiteral("Magnitude and angle (MA)"));
  EXPECT_EQ(dialog.ChoiceBox(V::kUnit)->currentText(), QStringLiteral("MHz"));
  EXPECT_EQ(dialog.ReferenceEdit()->text(), QStringLiteral("50"));
  EXPECT_TRUE(dialog.MixedModeBox()->isEnabled());

  // Mixed-mode data in version 1 are refused; the dialog stays open.
  QTest::mouseClick(dialog.MixedModeBox(), Qt::LeftButton);
  QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  QTest::mouseClick(ok, Qt::LeftButton);
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].text, "Mixed-mode data need Touchstone version 2");
  EXPECT_TRUE(dialog.isVisible());
  // The refusal leaves the rules unchanged, so mixedMode is still false although the box was
  // clicked.
  EXPECT_FALSE(rules.Options().mixedMode);

  QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help),
                    Qt::LeftButton);
  ASSERT_FALSE(platform.help.shown.empty());
  EXPECT_EQ(platform.help.shown.back(), "save_data_as.html");

  Choose(dialog.ChoiceBox(V::kVersion), 1);
  Choose(dialog.ChoiceBox(V::kFormat), 2);
  Choose(dialog.ChoiceBox(V::kUnit), 3);
  Type(dialog.ReferenceEdit(), QStringLiteral("25, 25, 100, 100"));
  QTest::mouseClick(dialog.AddToProjectBox(), Qt::LeftButton);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(rules.Options().version, 2);
  EXPECT_EQ(rules.Options().format, KTouchstoneFormat::kDbAngle);
  EXPECT_EQ(rules.Options().frequencyUnit, 1e9);
  EXPECT_TRUE(rules.Options().mixedMode);
  EXPECT_EQ(rules.Options().pairing, kPairHalves);
  EXPECT_EQ(rules.Reference(), (std::vector<double>{25, 25, 100, 100}));
  EXPECT_TRUE(rules.AddToProject());
  // The suggested name joins the file's name, the version, a mixed marker and the port count:
  // "amp_v2_mixed.s4p" here, and "tee_v1.s3p" for three ports at version 1.
  EXPECT_EQ(rules.SuggestedName(), "amp_v2_mixed.s4p");
}

TEST(DataFileSaveDlgWidget, AnOddPortCountHasNoMixedModeData) {
  quill::testing::TestApplication();
  KScriptedPlatform platform;
  // Default write options and one 75-ohm value for three ports; that single value is shown and
  // kept as a one-element list.
  KDataFileSaveDlg rules("tee", 3, {}, {75.0}, kPairAdjacent);
  KDataFileSaveDlgWidget dialog(rules);
  dialog.show();
  EXPECT_FALSE(dialog.MixedModeBox()->isEnabled());
  EXPECT_EQ(dialog.ReferenceEdit()->text(), QStringLiteral("75"));
  // TryAccept runs the Ok path directly; with nothing changed it accepts at once.
  dialog.TryAccept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(rules.Options().mixedMode);
  EXPECT_EQ(rules.Reference(), (std::vector<double>{75.0}));
  EXPECT_EQ(rules.SuggestedName(), "tee_v1.s3p");
}

}  // namespace
