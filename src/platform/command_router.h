#pragma once
// Routes a command along the chain: the focus target (the active view) and its parents
// (tab window, tabbed client, frame), then the fixed tail (application, then document
// manager). The first handler found acts.
//
// Enabling: the first target along the chain with an enabler for the command decides;
// when none has one, the command is enabled exactly when some target has a handler, so a
// command without a handler is greyed.
//
// Use: router.SetFocusProvider([&] { return activeView; });
//      router.SetTail({&app, &docManager});
//      router.Execute(quill::cmd::kUpdate); router.Query(quill::cmd::kUpdate).enabled;

#include <functional>
#include <vector>

#include "platform/command_target.h"

class KCommandRouter {
 public:
  void SetFocusProvider(std::function<KCommandTarget*()> provider) { focus_ = std::move(provider); }
  void SetTail(std::vector<KCommandTarget*> tail) { tail_ = std::move(tail); }

  /// Runs before routing; when it returns true the command is consumed (context help).
  void SetInterceptor(std::function<bool(int)> interceptor) {
    interceptor_ = std::move(interceptor);
  }

  /// While the gate is shut (a document is being destroyed) no target is asked: every
  /// command reads as disabled and Execute does nothing.
  void SetGate(std::function<bool()> open) { gate_ = std::move(open); }
  bool IsOpen() const { return !gate_ || gate_(); }

  /// The targets asked, in order.
  std::vector<KCommandTarget*> Chain() const;

  /// Carries out the command; false when no target along the chain handles it.
  bool Execute(int id);

  /// The enabled and checked state of the command.
  KCommandEnabler Query(int id) const;

  /// As Execute and Query, with the chain starting at `start` instead of the focus (a
  /// window's popup menu acts for that window).
  bool ExecuteFrom(KCommandTarget* start, int id);
  KCommandEnabler QueryFrom(KCommandTarget* start, int id) const;

 private:
  std::vector<KCommandTarget*> ChainFrom(KCommandTarget* start) const;

  std::function<KCommandTarget*()> focus_;
  std::vector<KCommandTarget*> tail_;
  std::function<bool(int)> interceptor_;
  std::function<bool()> gate_;
};

namespace quill::platform {
/// The application's router, through which windows route the commands of their popup
/// menus as the main menu does; null when no application runs (tests, the command line).
KCommandRouter* AppRouter();
/// Installs the router (not owned); returns the previous one.
KCommandRouter* SetAppRouter(KCommandRouter* router);
/// The application's router, or, without one, a router that walks only a window's own
/// chain (ExecuteFrom / QueryFrom).
KCommandRouter& AppRouterOrOwnChain();
}  // namespace quill::platform
