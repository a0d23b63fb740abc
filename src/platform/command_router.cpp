#include "platform/command_router.h"

#include <algorithm>

std::vector<KCommandTarget*> KCommandRouter::Chain() const {
  std::vector<KCommandTarget*> chain;
  auto add = [&chain](KCommandTarget* t) {
    if (t && std::find(chain.begin(), chain.end(), t) == chain.end()) chain.push_back(t);
  };
  if (focus_) {
    // Bounded walk: a parent cycle must not hang the user interface.
    KCommandTarget* t = focus_();
    for (int depth = 0; t && depth < 64; ++depth, t = t->ParentTarget())
      add(t);
  }
  for (KCommandTarget* t : tail_)
    add(t);
  return chain;
}

bool KCommandRouter::Execute(int id) {
  if (interceptor_ && interceptor_(id)) return true;
  if (!Query(id).enabled) return false;
  for (KCommandTarget* t : Chain())
    if (t->ProcessCommand(id)) return true;
  return false;
}

KCommandEnabler KCommandRouter::Query(int id) const {
  KCommandEnabler ce(id);
  const auto chain = Chain();
  for (KCommandTarget* t : chain)
    if (t->RunEnabler(ce)) return ce;
  ce.enabled = std::any_of(chain.begin(), chain.end(),
                           [id](KCommandTarget* t) { return t->HasHandler(id); });
  return ce;
}
