#pragma once
// Where the platform services live for the run. The application installs the Qt ones at
// start-up; until then (and in tests and the command-line tool) scripted ones answer, so
// core code never meets a missing service.
//
// Use: quill::platform::UI(), Timers(), Posted(), Clipboard(), Help() anywhere;
//      tests: KScriptedPlatform scripted;   // installs itself, restores on exit

#include "platform/clipboard.h"
#include "platform/help_service.h"
#include "platform/posted_calls.h"
#include "platform/timer_service.h"
#include "platform/ui_services.h"

struct KPlatformServices {
  KUIServices* ui = nullptr;
  KTimerService* timers = nullptr;
  KPostedCalls* posted = nullptr;
  KClipboard* clipboard = nullptr;
  KHelpService* help = nullptr;
};

namespace quill::platform {
/// Installs services; null members keep the current ones. Returns the previous set.
KPlatformServices Install(const KPlatformServices& services);
KPlatformServices Current();
}  // namespace quill::platform
