#pragma once
// Plugs the project subsystem into the application: document and view types, view
// windows, the project's dialogs, its item factory and the hooks the application calls.

#include <memory>

class KFileViewerApp;
class KProjectHooksImpl;
class KQtProjectDialogs;
class KDefaultProjectItemFactory;
class KProjectDialogs;
class KProjectItemFactory;
class QWidget;

class KProjectSetup {
 public:
  /// `mainWindow` parents the project's dialogs.
  KProjectSetup(KFileViewerApp& app, QWidget* mainWindow);
  /// Closes the project while the windows still exist, then unplugs everything.
  ~KProjectSetup();
  KProjectSetup(const KProjectSetup&) = delete;
  KProjectSetup& operator=(const KProjectSetup&) = delete;

  KDefaultProjectItemFactory& Factory() { return *factory_; }
  KQtProjectDialogs& Dialogs() { return *dialogs_; }

 private:
  KFileViewerApp& app_;
  std::unique_ptr<KDefaultProjectItemFactory> factory_;
  std::unique_ptr<KQtProjectDialogs> dialogs_;
  std::unique_ptr<KProjectHooksImpl> hooks_;
  KProjectItemFactory* previousFactory_ = nullptr;
  KProjectDialogs* previousDialogs_ = nullptr;
};
