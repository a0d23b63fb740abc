/*
 * Scripted platform services for tests: timers are kept in a map by id and run only when a test
 * fires them, posted calls wait in a queue until a test drains them, and help requests are
 * recorded as page names. KScriptedPlatform installs its five members on construction and
 * reinstalls the set it replaced on destruction, so nested instances have to be destroyed in
 * reverse order of creation.
 */
#include "platform/scripted_services.h"

#include "platform/help_contexts.h"

void KScriptedTimers::SetTimer(int id, int periodMs, std::function<void()> onTick) {
  running[id] = Timer{periodMs, std::move(onTick)};
}

void KScriptedTimers::KillTimer(int id) {
  running.erase(id);
}

bool KScriptedTimers::IsTimerRunning(int id) const {
  return running.count(id) != 0;
}

bool KScriptedTimers::Fire(int id) {
  const auto it = running.find(id);
  if (it == running.end()) return false;
  // A copy: the callback may kill or replace its own timer.
  auto tick = it->second.onTick;
  if (tick) tick();
  return true;
}

int KScriptedPostedCalls::RunPending(int limit) {
  int ran = 0;
  while (!pending_.empty() && ran < limit) {
    // The call is moved out and popped before it runs, so any call it schedules joins the back of
    // the queue and runs in this same loop while the limit allows.
    auto call = std::move(pending_.front());
    pending_.pop_front();
    call();
    ++ran;
  }
  return ran;
}

void KScriptedHelp::ShowContents() {
  shown.emplace_back(KHelpContexts::kIndexPage);
}

void KScriptedHelp::ShowHelpOnHelp() {
  shown.emplace_back(KHelpContexts::kHelpOnHelpPage);
}

void KScriptedHelp::ShowContext(int context) {
  shown.push_back(KHelpContexts::PageFor(context));
}

void KScriptedHelp::ShowPage(const std::string& page) {
  shown.push_back(page);
}

KScriptedPlatform::KScriptedPlatform()
    : previous_(quill::platform::Install({&ui, &timers, &posted, &clipboard, &help})) {}

KScriptedPlatform::~KScriptedPlatform() {
  quill::platform::Install(previous_);
}
