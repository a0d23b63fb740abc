/*
 * Sets up the application's project commands and turns the files handed over at start into open
 * projects and data files. Each project command is forwarded to the project hooks only while a
 * project exists, and its enabler greys it otherwise. ProcessDroppedFiles takes the pending list
 * once and walks it in order. A project or template file ends the batch. Data files go into the
 * open project, or into one that EnsureProject makes from the default template or as an empty
 * untitled project. The print window is the tab client's active child.
 */
#include "app/file_viewer_app.h"

#include <algorithm>
#include <cctype>

#include "app/default_template.h"
#include "app/dropped_file_check.h"
#include "app/file_view_mdi_client.h"
#include "app/project_hooks.h"
#include "app/test_hooks.h"
#include "platform/command_ids.h"
#include "platform/document.h"
#include "platform/ui_services.h"
#include "platform/view.h"
#include "platform/view_names.h"

using namespace quill::cmd;

namespace {

// The character goes through unsigned char so tolower never sees a negative value for bytes above
// 127; ".PRJ" becomes ".prj", so the extension tests below ignore case.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

KFileViewerApp::KFileViewerApp(std::string programDir, bool testMode,
                               std::optional<std::vector<std::string>> pending)
    : KZUKApplicationBase(kAppName, std::move(programDir), testMode, std::move(pending)) {
  RegisterProjectCommands();
}

void KFileViewerApp::RegisterProjectCommands() {
  // One enabler is shared by the six plain project commands, so they are all greyed together when
  // no project exists.
  const auto needProject = [this](KCommandEnabler& ce) { ce.Enable(HasProject()); };
  for (int id : {kUpdate, kAddGraph, kAddMeasurement, kUnits, kRawDataFormat, kInterpolation}) {
    // The id is captured by value, so each handler forwards its own command. HasProject is checked
    // again when the command runs, not only through the greyed state.
    OnCommand(id, [this, id] {
      if (HasProject()) Hooks()->RunCommand(id);
    });
    OnEnable(id, needProject);
  }
  OnCommand(kAddDataFile, [this] {
    if (HasProject()) Hooks()->RunCommand(kAddDataFile);
  });
  OnEnable(kAddDataFile, [this](KCommandEnabler& ce) {
    // Add Data File is greyed in one more case: while a project template is being edited.
    ce.Enable(HasProject() && !Hooks()->IsEditingTemplate());
  });
  OnCommand(kAutoUpdate, [this] {
    if (!HasProject()) return;
    Hooks()->RunCommand(kAutoUpdate);
    // This runs after the hook, so the timer follows the setting as the command just left it.
    SyncAutoUpdateTimer();
  });
  OnEnable(kAutoUpdate, [this](KCommandEnabler& ce) {
    ce.Enable(HasProject());
    // The && short-circuits, so the hooks are never asked about auto update when there is no
    // project.
    ce.SetCheck(HasProject() && Hooks()->AutoUpdate());
  });
  // Rename Graph goes to the project tree views, which enable it themselves.
  OnCommand(kRenameGraph, [this] {
    // The loop walks a copy of the document list, so documents opened or closed by a view's
    // handler cannot disturb it.
    for (KDocument* doc : std::vector<KDocument*>(GetDocManager().Documents()))
      for (const auto& view : doc->GetViews())
        if (view->GetViewName() == quill::views::kProjectTreeView)
          view->ProcessCommand(kRenameGraph);
  });
  OnEnable(kRenameGraph, [](KCommandEnabler& ce) { ce.Enable(false); });
  // The regression test without a reference does nothing.
  OnCommand(kRunRegressionTest, [] {});
  OnCommand(kRunOutputTest, [this] {
    // With no test hooks plugged in, both Test commands do nothing.
    if (testHooks_ != nullptr) testHooks_->RunOutputTestScript();
  });
  OnCommand(kMakeRegressionCase, [this] {
    if (testHooks_ != nullptr) testHooks_->MakeRegressionTestCase();
  });
}

const void* KFileViewerApp::GetPrintWindow() const {
  // With no client window there is nothing to print, and null is returned.
  return Client() ? Client()->GetActiveChild() : nullptr;
}

bool KFileViewerApp::EnsureProject() {
  if (HasProject()) return true;
  KZukDocManager& docs = GetDocManager();
  const std::string loc = DefaultTemplatePath(Profile(), ProgramDir());
  // The default template is used only when there is a path and the file check reports no error.
  if (!loc.empty() && CheckDroppedFile(loc, ProgramDir()).error.empty()) {
    // When no "pjt" template is registered, no document is made and the empty project below is the
    // fallback.
    if (const KDocTemplate* tpl = docs.FindTemplate("pjt")) docs.CreateDoc(*tpl, loc);
    if (HasProject()) Hooks()->MakeUntitledIfTemplate();
  }
  if (!HasProject()) {
    if (const KDocTemplate* tpl = docs.FindTemplate("prj"))
      docs.CreateDoc(*tpl, std::string(), KDocManager::kNewDoc);
  }
  // False means even an empty project could not be made; the caller then skips that data file.
  return HasProject();
}

void KFileViewerApp::ProcessDroppedFiles() {
  if (!pending_) return;
  // The list is moved out and reset before any file is opened, so the batch runs once and a nested
  // call finds nothing pending.
  const std::vector<std::string> names = std::move(*pending_);
  pending_.reset();
  KWaitCursor wait;
  KZukDocManager& docs = GetDocManager();
  bool graphWindowsOpened = false;
  for (const std::string& name : names) {
    const KDroppedFileCheck check = CheckDroppedFile(name, ProgramDir());
    // A file that fails the check gets its own error box, and the rest of the batch goes on.
    if (!check.error.empty()) {
      quill::platform::UI().MessageBox("File Open Error", check.error, KMsgIcon::Exclamation,
                                       KMsgButtons::Ok);
      continue;
    }
    const std::string ext = Lower(check.extension);
    // Every outcome of a project file ends the batch: a refused close, an already open copy
    // brought forward, or the file opened. For example, with a.s2p, b.prj and c.s2p, a is added to
    // a project, b replaces that project, and c is never read.
    if (ext == ".prj" || ext == ".pjt") {
      if (HasProject() && !Hooks()->CloseProject()) break;
      if (KDocument* open = docs.FindDocument(check.path)) {
        docs.BringForward(*open);
        break;
      }
      // substr(1) drops the dot, so ".pjt" looks up the "pjt" template.
      if (const KDocTemplate* tpl = docs.FindTemplate(ext.substr(1)))
        docs.CreateDoc(*tpl, check.path);
      if (HasProject()) {
        Hooks()->MakeUntitledIfTemplate();
        Hooks()->OpenGraphWindows();
      }
      break;
    }
    // A data file: it goes into the open project, or into a new one.
    if (!Hooks()) continue;  // data files need the project subsystem
    if (!EnsureProject()) continue;
    // Graph windows are opened once per batch, before the first data file is added.
    if (!graphWindowsOpened) {
      Hooks()->OpenGraphWindows();
      graphWindowsOpened = true;
    }
    // The Touchstone test gets the extension as checked, not the lowered copy.
    Hooks()->AddDataFile(check.path, IsTouchstoneExtension(check.extension));
  }
  // One notification covers the whole batch, and it is also sent when a project file opened the
  // project.
  if (HasProject()) Hooks()->ItemsChanged();
}
