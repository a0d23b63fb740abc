#pragma once
// The test program's QApplication for widget tests: made by whichever test asks first and
// never destroyed (the pointing device QTest's mouse events use must not outlive it at
// exit).

#include <QApplication>

namespace quill::testing {

inline QApplication& TestApplication() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  static int argc = 1;
  static char name[] = "quill_widget_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace quill::testing
