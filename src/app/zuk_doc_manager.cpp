/*
 * Adapts the platform document manager so that file commands work on the project. A graph document
 * (template key grd or tbl) stands in for its parent in commands and is never flushed by itself.
 * New and Open first close any open project through the project hooks. After an open, or after
 * saving a data file while a project is open, the hooks run the update command. After each file
 * command the frame caption is rebuilt from the hooks' title and modified flag.
 */
#include "app/zuk_doc_manager.h"

#include "app/app_frame.h"
#include "app/project_hooks.h"
#include "platform/command_ids.h"
#include "platform/document.h"
#include "platform/view.h"
#include "platform/view_names.h"

KZukDocManager::KZukDocManager(std::string appName) : KDocManager(std::move(appName)) {}

bool KZukDocManager::IsGraphDocument(const KDocument& doc) {
  const KDocTemplate* t = doc.GetTemplate();
  return t && (t->key == "grd" || t->key == "tbl");
}

bool KZukDocManager::FlushDoc(KDocument& doc) {
  // A graph is saved with its project, never by itself.
  if (IsGraphDocument(doc)) return true;
  return KDocManager::FlushDoc(doc);
}

KDocument* KZukDocManager::CommandDocument() const {
  KDocument* doc = GetCurrentDoc();
  // Goes up one level only, so a graph whose parent has its own parent gives that immediate
  // parent.
  if (doc && IsGraphDocument(*doc) && doc->GetParentDoc()) return doc->GetParentDoc();
  return doc;
}

bool KZukDocManager::PrepareNewOrOpen() {
  // When the hooks report a project, New or Open goes on only if the close succeeds; with no hooks
  // attached, nothing is closed.
  if (hooks_ && hooks_->HasProject()) return hooks_->CloseProject();
  return true;
}

const KDocTemplate* KZukDocManager::NewDocumentTemplate() const {
  return FindTemplate("prj");
}

void KZukDocManager::AfterOpen(KDocument&) {
  if (!hooks_ || !hooks_->HasProject()) return;
  hooks_->MakeUntitledIfTemplate();
  hooks_->OpenGraphWindows();
  hooks_->RunCommand(quill::cmd::kUpdate);
}

void KZukDocManager::AfterSave(KDocument& doc) {
  if (hooks_ && hooks_->HasProject() && IsDataFileDocument(doc))
    hooks_->RunCommand(quill::cmd::kUpdate);
}

void KZukDocManager::AfterFileCommand() {
  RefreshCaption();
}

void KZukDocManager::RefreshCaption() {
  // Skipped during teardown and before SetFrame, so the frame is never called while it is going
  // away or before it exists.
  if (!frame_ || InTeardown()) return;
  const bool project = hooks_ && hooks_->HasProject();
  frame_->SetDocumentTitle(project ? hooks_->ProjectTitle() : std::string());
  frame_->SetDocumentModified(project && hooks_->ProjectModified());
}

void KZukDocManager::CmFileClose() {
  KView* view = GetActiveView();
  if (!view) return;
  const std::string name = view->GetViewName();
  const bool projectView = name == quill::views::kProjectTreeView ||
                           name == quill::views::kGridDocumentView ||
                           name == quill::views::kTabularView;
  if (!projectView) {
    // A data file's text or the error report: that window alone goes, and with it the
    // text's edits, so they are offered for saving first.
    KDocument& doc = view->GetDocument();
    // A flush that is refused or fails keeps the window open.
    if (IsDataFileDocument(doc) && !FlushDoc(doc)) return;
    view->GetDocument().DestroyView(*view);
    return;
  }
  KDocument* project = &view->GetDocument();
  // Climbs to the root document, so closing any graph view closes the whole project.
  while (project->GetParentDoc())
    project = project->GetParentDoc();
  if (!project->CanClose()) return;
  if (!project->Close()) {
    PostDocError(project, quill::cmd::kMsgUnableToClose);
    return;
  }
  DestroyDoc(*project);
  AfterFileCommand();
}
