#pragma once
// Timers, posted calls and the clipboard on Qt, and KQtPlatform, which installs the
// whole Qt set (with the help window) for the life of the application.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/qt/modal_focus.h"
#include "platform/qt/qt_help_window.h"
#include "platform/qt/qt_ui_services.h"
#include "platform/services.h"

class KQtTimerService : public KTimerService {
 public:
  void SetTimer(int id, int periodMs, std::function<void()> onTick) override;
  void KillTimer(int id) override;
  bool IsTimerRunning(int id) const override;

 private:
  std::map<int, std::unique_ptr<QTimer>> timers_;
};

class KQtPostedCalls : public KPostedCalls {
 public:
  void Schedule(std::function<void()> call) override;

 private:
  QObject context_;
};

class KQtClipboard : public KClipboard {
 public:
  void SetText(const std::string& text) override;
  std::string GetText() const override;
  void SetPicture(const std::vector<std::uint8_t>& png, const std::string& svg) override;
};

class KQtPlatform {
 public:
  /// helpDirectory holds the HTML help pages (index.html first).
  explicit KQtPlatform(const std::string& helpDirectory);
  ~KQtPlatform();
  KQtPlatform(const KQtPlatform&) = delete;
  KQtPlatform& operator=(const KQtPlatform&) = delete;

  KQtHelpWindow& HelpWindow() { return help_; }

 private:
  KQtUIServices ui_;
  KQtTimerService timers_;
  KQtPostedCalls posted_;
  KQtClipboard clipboard_;
  KQtHelpWindow help_;
  quill::qt::KModalFocusReturn modalFocus_;
  KPlatformServices previous_;
};
