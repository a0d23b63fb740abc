#include "platform/qt/modal_focus.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace quill::qt {

KModalFocusReturn::KModalFocusReturn() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

KModalFocusReturn::~KModalFocusReturn() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool KModalFocusReturn::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  auto* dialog = qobject_cast<QDialog*>(widget);
  const bool modalDialog = dialog != nullptr && dialog->isWindow() && dialog->isModal();
  if (event->type() == QEvent::WindowActivate && widget->isWindow() && !modalDialog) {
    lastWindow_ = widget;
    return false;
  }
  if (event->type() != QEvent::Hide || !modalDialog) return false;
  QPointer<QWidget> under =
      dialog->parentWidget() ? dialog->parentWidget()->window() : lastWindow_.data();
  if (!under || under == dialog) return false;
  // Queued: the dialog is still the focus window while it hides, and a window manager
  // that moves the focus itself has done so by the time the call runs.
  QTimer::singleShot(0, under, [under] {
    if (!under || !under->isVisible()) return;
    const QWindow* focus = QGuiApplication::focusWindow();
    if (focus && focus->isVisible()) return;
    if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != under) return;
    under->activateWindow();
  });
  return false;
}

}  // namespace quill::qt
