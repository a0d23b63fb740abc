/*
 * Wires project support into the app: the setup object installs its own item factory and dialogs
 * globally while keeping the previous ones, registers document and view factories for the project,
 * error report, graph and data file keys, and gives the app a hooks object that forwards project
 * requests to the current project. The destructor destroys a current project the manager owns,
 * detaches the hooks and restores the previous factory and dialogs.
 */
#include "app/ui/project_setup.h"

#include <QPointer>

#include "app/file_viewer_app.h"
#include "app/project_hooks.h"
#include "app/project_items.h"
#include "app/ui/data_file_views.h"
#include "app/ui/graph_views.h"
#include "datafile/ui/data_file_display_dlg_widget.h"
#include "datafile/ui/data_file_save_dlg_widget.h"
#include "datafile/ui/data_format_dlg_widget.h"
#include "datafile/ui/interp_set_dlg_widget.h"
#include "depgraph/node_registry.h"
#include "measure/ui/measurement_dialog_widget.h"
#include "platform/command_ids.h"
#include "platform/qt/view_widget_registry.h"
#include "platform/view_names.h"
#include "project/default_item_factory.h"
#include "project/error_report_view.h"
#include "project/file_view_project_doc.h"
#include "project/proj_tree_view.h"
#include "project/project_commands.h"
#include "project/ui/qt_project_dialogs.h"
#include "project/ui/tree_view_widget.h"
#include "units/ui/units_dlg_widget.h"

/// What the application asks of the current project.
class KProjectHooksImpl : public KProjectHooks {
 public:
  explicit KProjectHooksImpl(KDocManager& docs) : docs_(docs), commands_(docs) {}

  // The queries and actions below that need a project look it up afresh through Current; with
  // none, queries answer false or an empty title and actions do nothing.
  bool HasProject() const override { return Project() != nullptr; }
  bool IsEditingTemplate() const override {
    return Project() != nullptr && Project()->IsTemplate();
  }
  bool AutoUpdate() const override { return Project() != nullptr && Project()->AutoUpdate(); }
  std::string ProjectTitle() const override {
    return Project() != nullptr ? Project()->GetTitle() : std::string();
  }
  bool ProjectModified() const override { return Project() != nullptr && Project()->IsDirty(); }
  // With no project closing succeeds; otherwise the project's own check can refuse, and success is
  // judged by Current becoming null, so a project the manager does not own yields false while it
  // stays current.
  bool CloseProject() override {
    KFileViewProjectDoc* project = Project();
    if (project == nullptr) return true;
    if (!project->CanClose()) return false;
    if (docs_.Owns(*project)) docs_.DestroyDoc(*project);
    return Project() == nullptr;
  }
  void MakeUntitledIfTemplate() override {
    if (KFileViewProjectDoc* project = Project()) project->MakeUntitled("prj");
  }
  void OpenGraphWindows() override {
    if (Project() != nullptr) Project()->OpenGraphWindows();
  }
  void AddDataFile(const std::string& path, bool touchstone) override {
    KFileViewProjectDoc* project = Project();
    if (project == nullptr) return;
    // Touchstone and raw data files are told apart only by the caller's flag; the display name is
    // taken from the path.
    TSimDataRecord record;
    record.name = DisplayNameOfPath(path);
    record.path = path;
    record.kind = touchstone ? kDataFileTouchstone : kDataFileRaw;
    project->AddDataFileRecord(record, false);
  }
  void ItemsChanged() override { commands_.FinishGivenFiles(); }
  void RunCommand(int id) override {
    KFileViewProjectDoc* project = Project();
    if (project == nullptr) return;
    // The application keeps timer 211 in step itself.
    if (id == quill::cmd::kAutoUpdate) {
      project->SetAutoUpdate(!project->AutoUpdate());
      return;
    }
    commands_.ProcessCommand(id);
  }
  // The tick is a static call on KProjectCommands and runs whether or not a project is open.
  void AutoUpdateTick() override { KProjectCommands::AutoUpdateTick(); }
  bool ErrorsPending() const override {
    // Pending errors are read from the global node registry, not from the project.
    return TNodeRegistry::Instance().GetGlobalErrorLevel() != 0;
  }
  KProjectCommands& Commands() { return commands_; }

 private:
  static KFileViewProjectDoc* Project() { return KFileViewProjectDoc::Current(); }

  KDocManager& docs_;
  KProjectCommands commands_;
};

// The dialogs reach the main window through a QPointer, so once it is deleted they get null as
// parent.
KProjectSetup::KProjectSetup(KFileViewerApp& app, QWidget* mainWindow)
    : app_(app),
      factory_(std::make_unique<KDefaultProjectItemFactory>()),
      dialogs_(std::make_unique<KQtProjectDialogs>(
          [window = QPointer<QWidget>(mainWindow)]() -> QWidget* { return window.data(); })) {
  quill::app::InstallProjectItemMakers(*factory_);
  // The previous factory and dialogs are kept so the destructor can put them back in reverse
  // order.
  previousFactory_ = quill::project::InstallItemFactory(factory_.get());
  previousDialogs_ = quill::project::InstallDialogs(dialogs_.get());
  KDocManager& docs = app.GetDocManager();
  for (const char* key : {"prj", "pjt"}) {
    docs.SetDocumentFactory(
        key, [](KDocManager& m) { return std::make_unique<KFileViewProjectDoc>(m); });
    docs.SetViewFactory(key, [](KDocument& d) { return std::make_unique<KProjTreeView>(d); });
  }
  docs.SetViewFactory("err", [](KDocument& d) { return std::make_unique<KErrorReportView>(d); });
  RegisterGraphViews(docs);
  RegisterDataFileViews(docs);
  KViewWidgetRegistry::Register(quill::views::kProjectTreeView, CreateProjectViewWidget);
  KViewWidgetRegistry::Register(quill::views::kErrorReportView, CreateProjectViewWidget);
  hooks_ = std::make_unique<KProjectHooksImpl>(docs);
  // The dialog callbacks below capture this QPointer, so a deleted main window reaches them as a
  // null parent.
  QPointer<QWidget> window(mainWindow);
  dialogs_->SetMeasurementDialog(
      [](const KMeasurementDialogRequest& request, QWidget* parent) -> std::optional<std::string> {
        // Without a current project the measurement dialog is not shown and nullopt is returned.
        const KFileViewProjectDoc* project = KFileViewProjectDoc::Current();
        if (project == nullptr) return std::nullopt;
        return RunMeasurementDialog(request.title, request.mode, request.initialName, request.apply,
                                    quill::app::MeasurementDialogDataFiles(*project), parent);
      });
  dialogs_->SetRawFormatDialog(
      [](KFileFormatBuffer& format, QWidget* parent) { return RunDataFormatDlg(format, parent); });
  dialogs_->SetDataFileDisplayDialog([](KDataFileDisplayDlg& rules, QWidget* parent) {
    return RunDataFileDisplayDlg(rules, parent);
  });
  dialogs_->SetDataFileSaveDialog(
      [](KDataFileSaveDlg& rules, QWidget* parent) { return RunDataFileSaveDlg(rules, parent); });
  // The units and interpolation dialogs are owned by the project commands and use the main window,
  // or no parent once it is gone.
  hooks_->Commands().SetUnitsDialog([window] { return RunUnitsDlg(window.data()); });
  hooks_->Commands().SetInterpolationDialog(
      [window] { return RunInterpSetDlg(KProjectBase::InterpSettings(), window.data()); });
  // The hooks reach the app only after every factory and dialog is in place.
  app.SetProjectHooks(hooks_.get());
}

KProjectSetup::~KProjectSetup() {
  KDocManager& docs = app_.GetDocManager();
  // Only a current project owned by the manager is destroyed, before the hooks are detached.
  if (KFileViewProjectDoc* project = KFileViewProjectDoc::Current();
      project != nullptr && docs.Owns(*project)) {
    docs.DestroyDoc(*project);
  }
  app_.SetProjectHooks(nullptr);
  quill::project::InstallDialogs(previousDialogs_);
  quill::project::InstallItemFactory(previousFactory_);
}
