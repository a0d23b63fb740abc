// The Interpolation Options and raw data format dialogs' real widgets, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "datafile/ui/data_format_dlg_widget.h"
#include "datafile/ui/interp_set_dlg_widget.h"
#include "platform/scripted_services.h"
#include "support/test_application.h"
#include "units/ui/unit_control_widget.h"

namespace {

// Takes the first QDialogButtonBox among the dialog's children, so it relies on each dialog
// holding one button box that includes the requested standard button.
QPushButton* Button(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  return dialog.findChild<QDialogButtonBox*>()->button(which);
}

TEST(InterpSetDlgWidget, RefusesAnEmptyWindowThenAcceptsValues) {
  // The application object comes first so widgets can be built; the scripted platform collects
  // message boxes in platform.ui.boxes, which is how a refusal is observed here.
  quill::testing::TestApplication();
  KScriptedPlatform platform;
  KInterpSetDlg rules(KInterpSettings{});
  KInterpSetDlgWidget dialog(rules);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Interpolation Options"));
  EXPECT_EQ(dialog.PointsEdit()->text(), QStringLiteral("200"));
  EXPECT_EQ(dialog.WindowEdit()->text(), QStringLiteral("8"));
  // An empty window size must be refused on Ok: exactly one box with that text, and the dialog not
  // accepted, before the corrected values are tried.
  dialog.WindowEdit()->setText(QString());
  Button(dialog, QDialogButtonBox::Ok)->click();
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].text, "Must enter a number for window size");
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  dialog.WindowEdit()->setText(QStringLiteral("6"));
  dialog.PointsEdit()->setText(QStringLiteral("400"));
  Button(dialog, QDialogButtonBox::Ok)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Accepting writes the typed text back into the rules as numbers: "400" and "6" become points
  // 400 and window 6.
  EXPECT_EQ(rules.Settings().points, 400);
  EXPECT_EQ(rules.Settings().window, 6);
}

TEST(DataFormatDlgWidget, ClicksRefreshTheControlsAndOkTakesThem) {
  quill::testing::TestApplication();
  KScriptedPlatform platform;
  KDataFormatDlg rules(KFileFormatBuffer{});
  KDataFormatDlgWidget dialog(rules);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Specify data file format"));
  // Controls are fetched by the rules' ids and cast to their widget types; qobject_cast gives null
  // on a type mismatch, which the ASSERT below stops on.
  auto* db = qobject_cast<QCheckBox*>(dialog.Control(KDataFormatDlg::kCheckDb));
  auto* size = qobject_cast<QLineEdit*>(dialog.Control(KDataFormatDlg::kMatrixSizeEdit));
  auto* impedance = qobject_cast<QLineEdit*>(dialog.Control(KDataFormatDlg::kImpedanceEdit));
  auto radio = [&](int id) { return qobject_cast<QRadioButton*>(dialog.Control(id)); };
  ASSERT_TRUE(db && size && impedance);
  EXPECT_TRUE(radio(KDataFormatDlg::kRadioS)->isChecked());
  EXPECT_TRUE(radio(KDataFormatDlg::kRadioMagAngle)->isChecked());
  EXPECT_TRUE(db->isChecked());
  EXPECT_EQ(size->text(), QStringLiteral("default"));
  EXPECT_FALSE(size->isEnabled());

  // Real/imaginary clears and disables the dB box, and going back to magnitude/angle checks it
  // again, so the rules restore dB rather than leaving it off.
  radio(KDataFormatDlg::kRadioRealImag)->click();
  EXPECT_FALSE(db->isChecked());
  EXPECT_FALSE(db->isEnabled());
  radio(KDataFormatDlg::kRadioMagAngle)->click();
  EXPECT_TRUE(db->isChecked());

  radio(KDataFormatDlg::kRadioY)->click();
  impedance->clear();
  impedance->insert(QStringLiteral("0"));  // typed: textEdited reaches the rules
  Button(dialog, QDialogButtonBox::Ok)->click();
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].text, "Normalization impedance must be greater than zero");

  impedance->clear();
  impedance->insert(QStringLiteral("1"));
  // Only the specify choice enables the matrix size edit, which opened disabled and showing
  // "default".
  radio(KDataFormatDlg::kRadioSpecify)->click();
  EXPECT_TRUE(size->isEnabled());
  size->clear();
  size->insert(QStringLiteral("3"));
  radio(KDataFormatDlg::kRadioColumnMajor)->click();
  dialog.findChild<KUnitControlWidget*>(QStringLiteral("c113"))->stepDown();  // MHz
  Button(dialog, QDialogButtonBox::Ok)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Each field traces to a step above: the Y choice leaves dataType 1, the typed 1 the impedance,
  // the typed 3 the size, the column-major radio rowMajor false, and the stepped unit control
  // frequencyUnit 8.
  const KFileFormatBuffer& f = rules.Format();
  EXPECT_EQ(f.dataType, 1);
  EXPECT_EQ(f.impedance, 1.0);
  EXPECT_FALSE(f.oneMatrixPerLine);
  EXPECT_EQ(f.matrixSize, 3);
  EXPECT_FALSE(f.rowMajor);
  EXPECT_EQ(f.frequencyUnit, 8);
}

}  // namespace
