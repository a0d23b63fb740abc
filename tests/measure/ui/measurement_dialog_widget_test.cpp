// Drives the real measurement dialog widget on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "measure/ui/measurement_dialog_widget.h"
#include "platform/scripted_services.h"

namespace {

// Builds a single QApplication on the first call and hands back the same one to every later test.
// The argc and argv values are static because Qt requires them to stay valid for the whole
// lifetime of the application object.
QApplication& App() {
  static int argc = 1;
  static char name[] = "measure_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

// Finds a child widget by its object name. A miss records a non-fatal failure that names the
// control, then returns null.
template <class W>
W* Child(QWidget& parent, const char* name) {
  W* w = parent.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

}  // namespace

TEST(MeasurementDialogWidget, BuildsANameThroughTheRealControls) {
  App();
  // The kRealOnly rules start with kind "S" selected and the complex box locked off. The two
  // entries give parameter1 three choices, and index 1 yields the "amp:" prefix checked below.
  TMeasurementDialog rules({{"amp", 2}, {"load", 1}}, TMeasurementDialog::kRealOnly);
  TMeasurementDialogWidget widget(rules, "Add Measurement to 'g'");
  EXPECT_EQ(widget.windowTitle(), QStringLiteral("Add Measurement to 'g'"));
  auto* kinds = Child<QListWidget>(widget, "kindList");
  EXPECT_EQ(kinds->currentItem()->text(), QStringLiteral("S"));
  EXPECT_FALSE(Child<QCheckBox>(widget, "complexBox")->isEnabled());

  auto* file = Child<QComboBox>(widget, "parameter1");
  ASSERT_EQ(file->count(), 3);
  file->setCurrentIndex(1);
  // Raising parameter2 from 1 to 2 turns the default S[1,1] into S[2,1]. Then Angle wraps it in
  // Ang(...) and the dB box wraps that in DB(...).
  Child<QSpinBox>(widget, "parameter2")->stepUp();
  Child<QRadioButton>(widget, "modifierAngle")->click();
  Child<QCheckBox>(widget, "dbBox")->click();
  Child<QPushButton>(widget, "okButton")->click();
  EXPECT_EQ(widget.result(), QDialog::Accepted);
  EXPECT_EQ(rules.ResultName(), "amp:DB(Ang(S[2,1]))");
}

TEST(MeasurementDialogWidget, SmithChartRefusesRealKinds) {
  App();
  std::vector<std::string> applied;
  // Apply hands the built measurement and its name to this callback and leaves the dialog open.
  // kComplexOnly checks the complex box, locks it and disables the magnitude modifier.
  TMeasurementDialog rules(
      {{"amp", 2}}, TMeasurementDialog::kComplexOnly, {},
      [&](std::unique_ptr<TMeasurement>, const std::string& n) { applied.push_back(n); });
  TMeasurementDialogWidget widget(rules, "Add Measurement to 'smith'");
  auto* complexBox = Child<QCheckBox>(widget, "complexBox");
  EXPECT_TRUE(complexBox->isChecked());
  EXPECT_FALSE(complexBox->isEnabled());
  EXPECT_FALSE(Child<QRadioButton>(widget, "modifierMag")->isEnabled());
  Child<QPushButton>(widget, "applyButton")->click();
  // The defaults are "All Files" in parameter1 and indices 1,1.
  EXPECT_EQ(applied, (std::vector<std::string>{"All Files:S[1,1]"}));

  Child<QListWidget>(widget, "categoryList")->setCurrentRow(2);
  Child<QListWidget>(widget, "kindList")->setCurrentRow(1);  // GMax
  EXPECT_EQ(rules.Kind(), 2);
  // GMax gives a real value, so a complex-only dialog disables both OK and Apply.
  EXPECT_FALSE(Child<QPushButton>(widget, "okButton")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(widget, "applyButton")->isEnabled());
  // The scripted platform must exist before Help is clicked, so that the request is recorded in
  // platform.help.shown.
  KScriptedPlatform platform;
  Child<QPushButton>(widget, "helpButton")->click();
  EXPECT_EQ(platform.help.shown, (std::vector<std::string>{"measurement_dialog.html"}));
  Child<QPushButton>(widget, "cancelButton")->click();
  EXPECT_EQ(widget.result(), QDialog::Rejected);
}
