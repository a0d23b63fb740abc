#pragma once
// The Test menu's harness commands in the program: scripts run against the application's
// document manager and current project, letting window messages through between lines.

#include "app/test_hooks.h"

class KFileViewerApp;

class KTestCommands : public KTestHooks {
 public:
  /// Plugs itself into the application; unplugs on destruction.
  explicit KTestCommands(KFileViewerApp& app);
  ~KTestCommands() override;
  KTestCommands(const KTestCommands&) = delete;
  KTestCommands& operator=(const KTestCommands&) = delete;

  void RunOutputTestScript() override;
  void MakeRegressionTestCase() override;

 private:
  KFileViewerApp& app_;
};
