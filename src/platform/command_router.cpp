/*
 * Builds a fresh chain of targets on each call and walks it: the start target and its parents,
 * then the tail, with each target taken once. ExecuteFrom checks the gate, then the interceptor,
 * then the enabling rule, before any handler runs. A file-level pointer holds the installed
 * application router.
 */
#include "platform/command_router.h"

#include <algorithm>

namespace {
KCommandRouter* g_appRouter = nullptr;
}

std::vector<KCommandTarget*> KCommandRouter::Chain() const {
  return ChainFrom(focus_ ? focus_() : nullptr);
}

std::vector<KCommandTarget*> KCommandRouter::ChainFrom(KCommandTarget* start) const {
  std::vector<KCommandTarget*> chain;
  auto add = [&chain](KCommandTarget* t) {
    if (t && std::find(chain.begin(), chain.end(), t) == chain.end()) chain.push_back(t);
  };
  // Bounded walk: a parent cycle must not hang the user interface.
  KCommandTarget* t = start;
  for (int depth = 0; t && depth < 64; ++depth, t = t->ParentTarget())
    add(t);
  for (KCommandTarget* tail : tail_)
    add(tail);
  return chain;
}

bool KCommandRouter::Execute(int id) {
  return ExecuteFrom(focus_ ? focus_() : nullptr, id);
}

KCommandEnabler KCommandRouter::Query(int id) const {
  return QueryFrom(focus_ ? focus_() : nullptr, id);
}

bool KCommandRouter::ExecuteFrom(KCommandTarget* start, int id) {
  if (!IsOpen()) return false;
  if (interceptor_ && interceptor_(id)) return true;
  // A command greyed by an enabler, or with no handler anywhere, is refused here before any
  // handler is tried.
  if (!QueryFrom(start, id).enabled) return false;
  for (KCommandTarget* t : ChainFrom(start))
    if (t->ProcessCommand(id)) return true;
  return false;
}

KCommandEnabler KCommandRouter::QueryFrom(KCommandTarget* start, int id) const {
  KCommandEnabler ce(id);
  if (!IsOpen()) {
    ce.enabled = false;
    return ce;
  }
  const auto chain = ChainFrom(start);
  for (KCommandTarget* t : chain)
    if (t->RunEnabler(ce)) return ce;
  ce.enabled = std::any_of(chain.begin(), chain.end(),
                           [id](KCommandTarget* t) { return t->HasHandler(id); });
  return ce;
}

namespace quill::platform {

KCommandRouter* AppRouter() {
  return g_appRouter;
}

KCommandRouter& AppRouterOrOwnChain() {
  // Built on first use; it has no focus, tail, gate or interceptor, so it walks only the given
  // start's parents.
  static KCommandRouter ownChain;
  return g_appRouter != nullptr ? *g_appRouter : ownChain;
}

KCommandRouter* SetAppRouter(KCommandRouter* router) {
  KCommandRouter* previous = g_appRouter;
  g_appRouter = router;
  return previous;
}

}  // namespace quill::platform
