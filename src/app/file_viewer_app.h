#pragma once
// The program's application: project commands (greyed without a project), the real
// processing of given and dropped files, and the window to print.

#include "app/zuk_application_base.h"

class KTestHooks;

class KFileViewerApp : public KZUKApplicationBase {
 public:
  static constexpr const char* kAppName = "QUILLVIEW+";

  KFileViewerApp(std::string programDir, bool testMode,
                 std::optional<std::vector<std::string>> pending);

  void ProcessDroppedFiles() override;
  const void* GetPrintWindow() const override;

  /// The regression harness behind the Test menu (not owned); null unplugs it.
  void SetTestHooks(KTestHooks* hooks) { testHooks_ = hooks; }

 private:
  void RegisterProjectCommands();
  /// Opens a project or template file; false stops the batch.
  void OpenProjectFile(const std::string& path, const std::string& key);
  /// The project a data file goes into: the open one, else one from the default
  /// template, else an empty untitled one.
  bool EnsureProject();

  KTestHooks* testHooks_ = nullptr;
};
