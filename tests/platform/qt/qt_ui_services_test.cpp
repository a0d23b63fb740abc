// Qt message boxes: a box survives the window that owned it closing while it waits (the
// splash window closes on its timer while a start-up box may be open). And the keyboard
// returns to the window under a modal dialog once the dialog closes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/qt/qt_services.h"
#include "platform/qt/qt_ui_services.h"

namespace {

TEST(QtUIServices, ABoxWhoseOwnerClosesWhileItWaitsReturns) {
  int argc = 1;
  char name[] = "qt_ui_services_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  auto* owner = new QWidget;
  owner->show();
  owner->activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), owner);

  QTimer::singleShot(50, [owner] { delete owner; });
  // Should the box not follow its owner, close it so that the test ends anyway.
  bool closedByHand = false;
  QTimer::singleShot(3000, [&closedByHand] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      closedByHand = true;
      modal->close();
    }
  });
  KQtUIServices ui;
  ui.MessageBox("Error Opening Project", "Read failed", KMsgIcon::Exclamation, KMsgButtons::Ok);
  EXPECT_FALSE(closedByHand);
}

}  // namespace

namespace {

// Descriptions that carry their own pattern get it once; "*.*" matches files without an
// extension too.
TEST(QtUIServices, NameFiltersNameEachPatternOnce) {
  const QStringList filters = quill::qt::NameFilters(
      "Touchstone Files (*.s?\?)|*.s?\?|Raw Data Files (*.*)|*.*|Projects|*.prj;*.pjt|");
  ASSERT_EQ(filters.size(), 3);
  EXPECT_EQ(filters[0].toStdString(), "Touchstone Files (*.s?\?)");
  EXPECT_EQ(filters[1].toStdString(), "Raw Data Files (*)");
  EXPECT_EQ(filters[2].toStdString(), "Projects (*.prj *.pjt)");
}

}  // namespace

namespace {

// Without a window manager nobody hands the focus back after a modal dialog: the main
// window's menu keys (alt+f x to exit) then go nowhere.
TEST(QtPlatform, TheWindowUnderAClosedModalDialogGetsTheKeyboardBack) {
  int argc = 1;
  char name[] = "qt_ui_services_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  KQtPlatform platform("");
  QWidget frame;
  frame.show();
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

  QDialog dialog(&frame);
  QTimer::singleShot(50, &dialog, [&dialog] { dialog.reject(); });
  dialog.exec();
  EXPECT_TRUE(QTest::qWaitFor(
      [&frame] { return QGuiApplication::focusWindow() == frame.windowHandle(); }, 2000));
  EXPECT_EQ(QApplication::activeWindow(), &frame);

  // One dialog straight after another, the second without a parent (it was opened while
  // no window was active, as a file dialog after a settings dialog is): the keyboard still
  // ends at the frame.
  QDialog first(&frame);
  QTimer::singleShot(50, &first, [&first] { first.accept(); });
  first.exec();
  QDialog second;
  QTimer::singleShot(50, &second, [&second] { second.reject(); });
  second.exec();
  EXPECT_TRUE(QTest::qWaitFor(
      [&frame] { return QGuiApplication::focusWindow() == frame.windowHandle(); }, 2000));
  EXPECT_EQ(QApplication::activeWindow(), &frame);
}

}  // namespace
