#pragma once
// Gives the keyboard back to the window under a modal dialog when the dialog closes.
// A window manager does that on its own; without one (a bare X server, a kiosk session)
// the focus goes nowhere and the main window's menu keys stop working after any dialog.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace quill::qt {

class KModalFocusReturn : public QObject {
 public:
  /// Watches every dialog of the running application; does nothing without one.
  KModalFocusReturn();
  ~KModalFocusReturn() override;
  KModalFocusReturn(const KModalFocusReturn&) = delete;
  KModalFocusReturn& operator=(const KModalFocusReturn&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// The last window other than a modal dialog that had the keyboard: where a dialog
  /// without a parent (opened while no window was active) gives it back.
  QPointer<QWidget> lastWindow_;
};

}  // namespace quill::qt
