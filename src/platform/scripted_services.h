#pragma once
// Scripted timers, posted calls, clipboard and help, and KScriptedPlatform, which
// installs a full scripted set for the life of a test.
//
// Use: KScriptedPlatform p;
//      p.timers.Fire(214); p.posted.RunPending(); EXPECT_EQ(p.clipboard.text, "...");

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scripted_ui_services.h"
#include "platform/services.h"

class KScriptedTimers : public KTimerService {
 public:
  struct Timer {
    int periodMs = 0;
    std::function<void()> onTick;
  };
  std::map<int, Timer> running;

  void SetTimer(int id, int periodMs, std::function<void()> onTick) override;
  void KillTimer(int id) override;
  bool IsTimerRunning(int id) const override;
  /// Runs the timer's callback once as if it had fired; false when it is not running.
  bool Fire(int id);
};

class KScriptedPostedCalls : public KPostedCalls {
 public:
  void Schedule(std::function<void()> call) override { pending_.push_back(std::move(call)); }
  /// Runs queued calls, including those they queue, up to a bound; returns how many ran.
  int RunPending(int limit = 10000);
  std::size_t PendingCount() const { return pending_.size(); }

 private:
  std::deque<std::function<void()>> pending_;
};

class KScriptedClipboard : public KClipboard {
 public:
  std::string text;
  std::vector<std::uint8_t> png;
  std::string svg;
  void SetText(const std::string& t) override { text = t; }
  std::string GetText() const override { return text; }
  void SetPicture(const std::vector<std::uint8_t>& p, const std::string& s) override {
    png = p;
    svg = s;
  }
};

class KScriptedHelp : public KHelpService {
 public:
  std::vector<std::string> shown;  ///< pages in the order shown
  bool quit = false;
  void ShowContents() override;
  void ShowHelpOnHelp() override;
  void ShowContext(int context) override;
  void ShowPage(const std::string& page) override;
  void Quit() override { quit = true; }
  bool WasOpened() const override { return !shown.empty(); }
};

class KScriptedPlatform {
 public:
  KScriptedUIServices ui;
  KScriptedTimers timers;
  KScriptedPostedCalls posted;
  KScriptedClipboard clipboard;
  KScriptedHelp help;

  KScriptedPlatform();
  ~KScriptedPlatform();
  KScriptedPlatform(const KScriptedPlatform&) = delete;
  KScriptedPlatform& operator=(const KScriptedPlatform&) = delete;

 private:
  KPlatformServices previous_;
};
