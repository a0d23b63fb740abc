/*
 * Connects the test harness to the application. The constructor registers this object as the
 * application's test hooks and points both Test menu commands at the regression-tests help page,
 * and the destructor unregisters it. The script command runs through a host adapter that gives the
 * runner the current project, project opening, event processing and clipboard clearing.
 */
#include "app/ui/test_commands.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include "app/file_viewer_app.h"
#include "platform/command_ids.h"
#include "platform/help_contexts.h"
#include "platform/services.h"
#include "project/file_view_project_doc.h"
#include "testing/test_project.h"
#include "testing/test_script_runner.h"

namespace {

class KAppScriptHost : public quill::KTestScriptHost {
 public:
  explicit KAppScriptHost(KFileViewerApp& app) : app_(app) {}
  KProjectBase* CurrentProject() override { return KFileViewProjectDoc::Current(); }
  bool OpenProject(const std::string& path) override {
    return quill::OpenTestProject(app_.GetDocManager(), path);
  }
  // Runs pending events once and returns, so a script line can take effect before the next one.
  void ProcessMessages() override { QCoreApplication::processEvents(); }
  void EmptyClipboard() override { QGuiApplication::clipboard()->clear(); }

 private:
  KFileViewerApp& app_;
};

}  // namespace

KTestCommands::KTestCommands(KFileViewerApp& app) : app_(app) {
  app_.SetTestHooks(this);
  for (int id : {quill::cmd::kRunOutputTest, quill::cmd::kMakeRegressionCase})
    KHelpContexts::Register(id, "regression_tests.html");
}

KTestCommands::~KTestCommands() {
  app_.SetTestHooks(nullptr);
}

void KTestCommands::RunOutputTestScript() {
  // The host exists only for one script run and refers to the application by reference.
  KAppScriptHost host(app_);
  quill::RunOutputTestScript(app_.ProgramDir(), host);
}

void KTestCommands::MakeRegressionTestCase() {
  quill::SetCurrentDirectoryFromClipboard(quill::platform::Clipboard());
}
