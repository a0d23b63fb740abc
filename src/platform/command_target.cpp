/*
 * Keeps one handler and one enabler per command number in two maps. The router asks HasHandler,
 * RunEnabler and ProcessCommand, and registering a number again replaces its entry.
 */
#include "platform/command_target.h"

bool KCommandTarget::ProcessCommand(int id) {
  const auto it = handlers_.find(id);
  if (it == handlers_.end()) return false;
  // A copy: the handler may replace or remove handlers while it runs.
  Handler handler = it->second;
  handler();
  return true;
}

bool KCommandTarget::HasHandler(int id) const {
  return handlers_.count(id) != 0;
}

bool KCommandTarget::RunEnabler(KCommandEnabler& ce) {
  const auto it = enablers_.find(ce.id);
  if (it == enablers_.end()) return false;
  // The enabler edits ce in place; the router returns it.
  it->second(ce);
  return true;
}

void KCommandTarget::OnCommand(int id, Handler handler) {
  handlers_[id] = std::move(handler);
}

void KCommandTarget::OnEnable(int id, Enabler enabler) {
  enablers_[id] = std::move(enabler);
}
