/*
 * Connects the project commands to whichever project is current, looked up each time a handler
 * runs. Enable handlers check that a project exists; some also check that it is not a template or
 * that a dialog callable is set. Command handlers call the project's operations, and most then
 * call Update. Auto update runs on a repeating timer that SyncAutoUpdateTimer starts or kills to
 * match the current project's flag. Each tick only checks the data files on disk.
 */
#include "project/project_commands.h"

#include <cctype>
#include <filesystem>

#include "depgraph/node_registry.h"
#include "platform/command_ids.h"
#include "platform/doc_manager.h"
#include "platform/posted_calls.h"
#include "platform/timer_service.h"
#include "platform/view.h"
#include "project/file_view_project_doc.h"

namespace {
// The timer period in milliseconds, so the files on disk are checked about twice a second while
// auto update is on.
constexpr int kAutoUpdatePeriodMs = 500;
}

KProjectCommands::KProjectCommands(KDocManager& manager) : manager_(manager) {
  using namespace quill::cmd;
  // The lambda stores no project, so each handler acts on the project that is current when it
  // runs.
  auto project = [] { return KFileViewProjectDoc::Current(); };
  for (int id : {kUpdate, kAddGraph, kAddMeasurement}) {
    OnEnable(id, [this](KCommandEnabler& ce) { ce.Enable(HasProject()); });
  }
  OnEnable(kAddDataFile, [project](KCommandEnabler& ce) {
    ce.Enable(project() != nullptr && !project()->IsTemplate());
  });
  OnEnable(kAutoUpdate, [project](KCommandEnabler& ce) {
    ce.Enable(project() != nullptr);
    ce.SetCheck(project() != nullptr && project()->AutoUpdate());
  });
  // unitsDialog_ is a callable that may be unset, and then the command stays disabled.
  OnEnable(kUnits, [this](KCommandEnabler& ce) { ce.Enable(HasProject() && unitsDialog_); });
  OnEnable(kInterpolation,
           [this](KCommandEnabler& ce) { ce.Enable(HasProject() && interpolationDialog_); });
  OnEnable(kRawDataFormat, [this](KCommandEnabler& ce) { ce.Enable(HasProject()); });

  OnCommand(kUpdate, [project] {
    if (project() != nullptr) project()->Update();
  });
  OnCommand(kAddDataFile, [project] {
    if (project() == nullptr || project()->IsTemplate()) return;
    project()->AddDataFiles("snp", true);
    project()->Update();
  });
  OnCommand(kAddGraph, [project] {
    if (project() != nullptr) project()->AddGraph(true);
  });
  OnCommand(kAddMeasurement, [this] { AddMeasurement(); });
  OnCommand(kAutoUpdate, [project] {
    if (project() == nullptr) return;
    project()->SetAutoUpdate(!project()->AutoUpdate());
    // This runs after the flag flips, so the timer starts or stops to match the new state.
    SyncAutoUpdateTimer();
  });
  OnCommand(kUnits, [this, project] {
    // A false result from the dialog leaves everything unchanged. On true, every data file rereads
    // its file before the update.
    if (project() == nullptr || !unitsDialog_ || !unitsDialog_()) return;
    project()->InvalidateDataFiles();
    project()->Update();
  });
  OnCommand(kInterpolation, [this, project] {
    if (project() == nullptr || !interpolationDialog_ || !interpolationDialog_()) return;
    project()->InvalidateDataFiles();
    project()->Update();
  });
  OnCommand(kRawDataFormat, [project] {
    if (project() == nullptr) return;
    project()->EditRawDataFormat();
    project()->Update();
  });
  OnCommand(kRaiseProjectEvent, [project] {
    if (project() == nullptr) return;
    KEventArg arg;
    project()->HandleEvent(kEventShowErrorReport, arg, false);
  });
}

KProjectCommands::~KProjectCommands() = default;

bool KProjectCommands::HasProject() const {
  return KFileViewProjectDoc::Current() != nullptr;
}

void KProjectCommands::SyncAutoUpdateTimer() {
  KFileViewProjectDoc* project = KFileViewProjectDoc::Current();
  auto& timers = quill::platform::Timers();
  if (project == nullptr || !project->AutoUpdate()) {
    timers.KillTimer(quill::platform::kAutoUpdateTimer);
    return;
  }
  // The current project can close or change while the timer is running. The callback therefore
  // checks again and kills its own timer when no project with auto update is current.
  timers.SetTimer(quill::platform::kAutoUpdateTimer, kAutoUpdatePeriodMs, [] {
    KFileViewProjectDoc* current = KFileViewProjectDoc::Current();
    if (current == nullptr || !current->AutoUpdate()) {
      quill::platform::Timers().KillTimer(quill::platform::kAutoUpdateTimer);
      return;
    }
    AutoUpdateTick();
  });
}

void KProjectCommands::AutoUpdateTick() {
  KFileViewProjectDoc* current = KFileViewProjectDoc::Current();
  if (current == nullptr || !current->AutoUpdate()) return;
  // Errors of the last update never make it run again by themselves: a data file reports
  // a change only when its time on disk moved past the one it was last read at (a read
  // that failed included), so a file rewritten after a failure is still followed.
  current->CheckDataFilesOnDisk();
}

void KProjectCommands::AddMeasurement() {
  KFileViewProjectDoc* project = KFileViewProjectDoc::Current();
  if (project == nullptr) return;
  std::string graphName;
  // The graph name stays empty unless the active view shows a graph. With an empty name the
  // project lets the user pick a graph or create one.
  if (KView* active = manager_.GetActiveView()) {
    if (auto* graph = dynamic_cast<TGraphItemNode*>(&active->GetDocument())) {
      graphName = graph->GetName();
    }
  }
  project->AddMeasurement(graphName);
  project->Update();
}

void KProjectCommands::FinishGivenFiles() {
  KFileViewProjectDoc* project = KFileViewProjectDoc::Current();
  if (project == nullptr) return;
  KEventArg arg;
  // The items-changed event is raised before Update so the project takes in the files it was given
  // before everything is recomputed.
  project->HandleEvent(kEventItemsChanged, arg, false);
  project->Update();
}
