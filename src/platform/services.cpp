/*
 * Holds the process-wide set of platform service pointers as function-local statics created on
 * first use, filled at first with a scripted fallback set, so every accessor has a target before
 * anything is installed. Install overwrites only the non-null members and returns the whole
 * earlier set, which a caller can pass back to Install to restore it.
 */
#include "platform/services.h"

#include "platform/scripted_services.h"

namespace {

/// The services in force before the application installs its own.
struct Fallback {
  KScriptedUIServices ui;
  KScriptedTimers timers;
  KScriptedPostedCalls posted;
  KScriptedClipboard clipboard;
  KScriptedHelp help;
};

KPlatformServices& Slots() {
  static Fallback fallback;
  static KPlatformServices current{&fallback.ui, &fallback.timers, &fallback.posted,
                                   &fallback.clipboard, &fallback.help};
  return current;
}

}  // namespace

namespace quill::platform {

KPlatformServices Install(const KPlatformServices& services) {
  KPlatformServices& s = Slots();
  const KPlatformServices previous = s;
  if (services.ui) s.ui = services.ui;
  if (services.timers) s.timers = services.timers;
  if (services.posted) s.posted = services.posted;
  if (services.clipboard) s.clipboard = services.clipboard;
  if (services.help) s.help = services.help;
  return previous;
}

KPlatformServices Current() {
  return Slots();
}

KUIServices& UI() {
  return *Slots().ui;
}
KTimerService& Timers() {
  return *Slots().timers;
}
KPostedCalls& Posted() {
  return *Slots().posted;
}
KClipboard& Clipboard() {
  return *Slots().clipboard;
}
KHelpService& Help() {
  return *Slots().help;
}

}  // namespace quill::platform
