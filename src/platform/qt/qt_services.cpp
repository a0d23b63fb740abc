/*
 * Implements the timer, posted-call, clipboard and help services on Qt, and KQtPlatform installs
 * them as the current platform for its lifetime. Timers are QTimers kept by id, started at once
 * and deleted later when replaced or killed, so a tick can safely kill or replace its own timer.
 * Posted calls are queued to the event loop.
 */
#include "platform/qt/qt_services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/qt/qt_strings.h"

void KQtTimerService::SetTimer(int id, int periodMs, std::function<void()> onTick) {
  auto timer = std::make_unique<QTimer>();
  timer->setInterval(periodMs);
  QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [tick = std::move(onTick)] {
    // A copy keeps the callback alive even when it kills its own timer.
    auto call = tick;
    if (call) call();
  });
  timer->start();
  // Setting an id that already has a timer replaces it; the old one is deleted later rather than
  // at once.
  auto old = std::move(timers_[id]);
  timers_[id] = std::move(timer);
  if (old) old.release()->deleteLater();
}

void KQtTimerService::KillTimer(int id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  // Deleted later: the timer may be the one whose tick is running now.
  it->second->stop();
  it->second.release()->deleteLater();
  timers_.erase(it);
}

bool KQtTimerService::IsTimerRunning(int id) const {
  // Timers are only stopped by KillTimer, which removes the entry, so every stored id is running.
  return timers_.count(id) != 0;
}

void KQtPostedCalls::Schedule(std::function<void()> call) {
  // The call runs from the event loop after the current event, not inside Schedule.
  QMetaObject::invokeMethod(&context_, std::move(call), Qt::QueuedConnection);
}

void KQtClipboard::SetText(const std::string& text) {
  QGuiApplication::clipboard()->setText(quill::qt::ToQString(text));
}

std::string KQtClipboard::GetText() const {
  return quill::qt::ToStdString(QGuiApplication::clipboard()->text());
}

void KQtClipboard::SetPicture(const std::vector<std::uint8_t>& png, const std::string& svg) {
  auto* data = new QMimeData;
  const QByteArray pngBytes(reinterpret_cast<const char*>(png.data()),
                            static_cast<qsizetype>(png.size()));
  data->setData(QStringLiteral("image/png"), pngBytes);
  data->setData(QStringLiteral("image/svg+xml"),
                QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  QImage image;
  // The picture is also offered as an image when the PNG bytes decode; otherwise only the PNG and
  // SVG formats are offered.
  if (image.loadFromData(pngBytes, "PNG")) data->setImageData(image);
  QGuiApplication::clipboard()->setMimeData(data);
}

KQtPlatform::KQtPlatform(const std::string& helpDirectory)
    : help_(helpDirectory),
      previous_(quill::platform::Install({&ui_, &timers_, &posted_, &clipboard_, &help_})) {}

KQtPlatform::~KQtPlatform() {
  // The services that were current before this platform are put back.
  quill::platform::Install(previous_);
}
