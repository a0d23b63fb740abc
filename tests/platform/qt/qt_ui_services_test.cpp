// Qt message boxes: a box survives the window that owned it closing while it waits (the
// splash window closes on its timer while a start-up box may be open).

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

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
