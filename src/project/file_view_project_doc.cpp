#include "project/file_view_project_doc.h"

#include "platform/doc_manager.h"

namespace {
KFileViewProjectDoc* current = nullptr;
}

KFileViewProjectDoc::KFileViewProjectDoc(KDocManager& manager) : KProjectBase(manager) {
  if (current != nullptr) {
    KFileViewProjectDoc* old = current;
    current = nullptr;
    // Only a project the manager owns can be destroyed here; any other belongs to its maker.
    if (old->GetDocManager().Owns(*old)) old->GetDocManager().DestroyDoc(*old);
  }
  current = this;
}

KFileViewProjectDoc::~KFileViewProjectDoc() {
  if (current == this) current = nullptr;
}

KFileViewProjectDoc* KFileViewProjectDoc::Current() {
  return current;
}

void KFileViewProjectDoc::SetAutoUpdate(bool on) {
  // Setting the same value must not clear a modification made elsewhere.
  if (on != autoUpdate_) SetDirty(true);
  autoUpdate_ = on;
}
