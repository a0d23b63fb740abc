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

  /// The targets asked, in order.
  std::vector<KCommandTarget*> Chain() const;

  /// Carries out the command; false when no target along the chain handles it.
  bool Execute(int id);

  /// The enabled and checked state of the command.
  KCommandEnabler Query(int id) const;

 private:
  std::function<KCommandTarget*()> focus_;
  std::vector<KCommandTarget*> tail_;
  std::function<bool(int)> interceptor_;
};
