/*
 * Dispatches numbered events through a per-object table and, when asked, passes unmatched events
 * up to the parent handler. AddEventEntry keeps one entry per event number.
 */
#include "depgraph/oli_event_handler.h"

KOLIEventHandler::~KOLIEventHandler() = default;

int KOLIEventHandler::HandleEvent(int event, KEventArg& arg, bool forward) {
  for (auto& [number, handler] : table_) {
    if (number == event) return handler(arg);
  }
  if (forward) {
    // A parent that is this handler itself is not called, which would only repeat the same lookup.
    if (KOLIEventHandler* parent = GetParentHandler(); parent != nullptr && parent != this) {
      return parent->HandleEvent(event, arg, forward);
    }
  }
  // -1 means no handler ran anywhere along the chain.
  return -1;
}

KOLIEventHandler* KOLIEventHandler::GetParentHandler() const {
  return nullptr;
}

void KOLIEventHandler::AddEventEntry(int event, THandler handler) {
  for (auto& entry : table_) {
    if (entry.first == event) {
      entry.second = std::move(handler);
      return;
    }
  }
  table_.emplace_back(event, std::move(handler));
}
