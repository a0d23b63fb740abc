#pragma once
// The splash window: our own picture with "Version " and the version, centred a fifth of
// the way down. Any click closes it, and it closes itself after 3000 ms.

#include <QWidget>

class KSplashWindow : public QWidget {
 public:
  static constexpr int kLifetimeMs = 3000;
  explicit KSplashWindow(QString version);
  ~KSplashWindow() override;

  /// Shows it centred on the screen and takes the mouse.
  void ShowCentred();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString version_;
};
