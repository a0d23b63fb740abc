#pragma once
// Timers identified by number, as on the main window (214 splash, 211 auto-update).
//
// Use: quill::platform::Timers().SetTimer(211, 500, [] { ...tick... });
//      quill::platform::Timers().KillTimer(211);
// Setting a running timer again replaces its period and callback. The callback runs on
// the user-interface thread; it may kill its own timer.

#include <functional>

class KTimerService {
 public:
  virtual ~KTimerService() = default;
  virtual void SetTimer(int id, int periodMs, std::function<void()> onTick) = 0;
  virtual void KillTimer(int id) = 0;
  virtual bool IsTimerRunning(int id) const = 0;
};

namespace quill::platform {
KTimerService& Timers();

inline constexpr int kSplashTimer = 214;      ///< 5000 ms, once: closes the splash window
inline constexpr int kAutoUpdateTimer = 211;  ///< 500 ms while auto-update is on
}  // namespace quill::platform
