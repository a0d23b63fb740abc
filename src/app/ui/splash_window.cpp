/*
 * Draws and runs a frameless, always-on-top splash window. The constructor fixes its size and arms
 * a single-shot timer that closes it. ShowCentred places it on the primary screen and grabs the
 * mouse, so a click anywhere reaches mousePressEvent. The destructor releases a grab that is still
 * held. The whole picture is painted in paintEvent.
 */
#include "app/ui/splash_window.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <cmath>

KSplashWindow::KSplashWindow(QString version)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      version_(std::move(version)) {
  setObjectName(QStringLiteral("KSplashWindow"));
  // close() only hides the widget, so whoever owns the object deletes it; the single-shot timer is
  // tied to this and is dropped if the widget is destroyed first.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFixedSize(400, 300);
  QTimer::singleShot(kLifetimeMs, this, [this] { close(); });
}

KSplashWindow::~KSplashWindow() {
  // Releases the grab when the window is destroyed before a click or the timer closed it, so the
  // mouse is not left captured.
  if (QWidget::mouseGrabber() == this) releaseMouse();
}

void KSplashWindow::ShowCentred() {
  // Without a primary screen the window keeps its default position.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  show();
  grabMouse();
}

void KSplashWindow::mousePressEvent(QMouseEvent*) {
  releaseMouse();
  close();
}

void KSplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height());
  sky.setColorAt(0.0, QColor(16, 40, 86));
  sky.setColorAt(1.0, QColor(4, 12, 30));
  p.fillRect(rect(), sky);

  // A Smith chart's resistance circles and a swept trace: the program's subject.
  const QPointF centre(width() * 0.5, height() * 0.62);
  const double radius = height() * 0.32;
  p.setPen(QPen(QColor(90, 130, 190), 1.0));
  p.drawEllipse(centre, radius, radius);
  for (double r : {0.2, 0.5, 1.0, 2.0, 5.0}) {
    // A resistance circle has 1/(1+r) of the outer radius and touches the right edge; for r = 1,
    // cr is radius/2, centred radius/2 right of the centre, so it also passes through the chart's
    // centre.
    const double cr = radius / (1.0 + r);
    p.drawEllipse(QPointF(centre.x() + radius - cr, centre.y()), cr, cr);
  }
  p.drawLine(QPointF(centre.x() - radius, centre.y()), QPointF(centre.x() + radius, centre.y()));
  QPainterPath trace;
  for (int i = 0; i <= 120; ++i) {
    const double t = i / 120.0;
    // The magnitude falls from 0.85 to 0.30 of the radius while the angle turns to -4.2 radians,
    // so the 121 points spiral inward; with Qt's y axis pointing down, the negative angle turns
    // counter-clockwise on screen.
    const double mag = 0.85 - 0.55 * t;
    const double ang = -4.2 * t;
    const QPointF pt(centre.x() + radius * mag * std::cos(ang),
                     centre.y() + radius * mag * std::sin(ang));
    if (i == 0)
      trace.moveTo(pt);
    else
      trace.lineTo(pt);
  }
  p.setPen(QPen(QColor(255, 190, 60), 2.5));
  p.drawPath(trace);

  p.setPen(Qt::white);
  QFont title(QStringLiteral("Arial"));
  title.setPixelSize(26);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRect(0, height() - 44, width(), 36), Qt::AlignCenter, QStringLiteral("QUILLVIEW+"));

  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(35);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(255, 255, 255));
  // On the fixed 300 px height, y is 60, so the text is centred in the band from 38 to 82 px.
  const int y = height() / 5;
  p.drawText(QRect(0, y - 22, width(), 44), Qt::AlignHCenter | Qt::AlignVCenter,
             QStringLiteral("Version ") + version_);
}
