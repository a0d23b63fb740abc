/*
 * Test helpers that act on the running application: opening a case's project through the document
 * manager, and setting the working directory from clipboard text.
 */
#include "testing/test_project.h"

#include <filesystem>
#include <system_error>

#include "platform/clipboard.h"
#include "platform/doc_manager.h"
#include "platform/ui_services.h"
#include "project/file_view_project_doc.h"

namespace quill {

bool OpenTestProject(KDocManager& docs, const std::string& path) {
  // Opening is abandoned when the current project refuses to close.
  if (KFileViewProjectDoc* open = KFileViewProjectDoc::Current();
      open != nullptr && !open->CanClose())
    return false;
  // With no prj template nothing is created, yet whichever project is current still gets its
  // windows opened and updated.
  if (const KDocTemplate* type = docs.FindTemplate("prj")) docs.CreateDoc(*type, path);
  KFileViewProjectDoc* project = KFileViewProjectDoc::Current();
  if (project == nullptr) return true;
  project->OpenGraphWindows();
  project->Update();
  return true;
}

bool SetCurrentDirectoryFromClipboard(KClipboard& clipboard) {
  std::string text = clipboard.GetText();
  // Text copied from a shell or an editor often carries its line end.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  std::error_code failed;
  // The error_code overload reports a bad path through failed instead of throwing.
  if (!text.empty()) std::filesystem::current_path(text, failed);
  // Empty text counts as a failure too.
  if (text.empty() || failed) {
    quill::platform::UI().MessageBox("Test error", "Setting current directory failed",
                                     KMsgIcon::None, KMsgButtons::Ok);
    return false;
  }
  return true;
}

}  // namespace quill
