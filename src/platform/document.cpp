/*
 * Keeps a document's place in a tree of parent and child documents, its path, title and modified
 * flag, and the views it owns, and reports each change to its manager. The constructor links the
 * document into its parent's child list and registers it. The destructor destroys the views,
 * unlinks from the parent, detaches the children and unregisters, all inside a teardown scope of
 * the manager. DestroyView and NotifyViews look views up again after each manager or view call,
 * because those calls can remove views.
 */
#include "platform/document.h"

#include <algorithm>
#include <filesystem>

#include "platform/doc_manager.h"
#include "platform/view.h"

KDocument::KDocument(KDocManager& manager, KDocument* parent)
    : manager_(&manager), parent_(parent) {
  // Linking here lets the parent's IsDirty and GetChildDocs include this document from the start.
  if (parent_) parent_->children_.push_back(this);
  manager_->RegisterDocument(*this);
}

KDocument::~KDocument() {
  // The scope is held for the whole destructor, so every manager call below happens inside it.
  const KDocManager::TeardownScope teardown(*manager_);
  DestroyViews();
  SetParentDoc(nullptr);
  // Children are detached, not destroyed: this document does not own them, and their parent_ must
  // not keep pointing at it.
  for (KDocument* child : children_)
    child->parent_ = nullptr;
  manager_->UnregisterDocument(*this);
}

void KDocument::SetParentDoc(KDocument* parent) {
  if (parent == parent_) return;
  if (parent_) {
    auto& c = parent_->children_;
    // Erase-remove drops every occurrence of this document from the old parent's list.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
}

void KDocument::SetDocPath(const std::string& path) {
  path_ = path;
  SetTitle(path.empty() ? std::string("Untitled")
                        : std::filesystem::path(path).filename().string());
}

void KDocument::SetTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  manager_->DocumentTitleChanged(*this);
}

bool KDocument::IsDirty() const {
  return dirty_ || std::any_of(children_.begin(), children_.end(),
                               [](const KDocument* d) { return d->IsDirty(); });
}

bool KDocument::Open(const std::string& path) {
  SetDocPath(path);
  return true;
}

bool KDocument::Commit(bool) {
  dirty_ = false;
  return true;
}

bool KDocument::Revert(bool) {
  dirty_ = false;
  return true;
}

bool KDocument::Close() {
  return true;
}

bool KDocument::CanClose() {
  for (const auto& v : views_)
    if (!v->CanClose()) return false;
  return manager_->FlushDoc(*this);
}

KView& KDocument::AttachView(std::unique_ptr<KView> view) {
  views_.push_back(std::move(view));
  KView& v = *views_.back();
  manager_->ViewCreated(v);
  return v;
}

void KDocument::DestroyView(KView& view) {
  const auto it =
      std::find_if(views_.begin(), views_.end(),
                   [&view](const std::unique_ptr<KView>& v) { return v.get() == &view; });
  if (it == views_.end()) return;
  manager_->ViewClosing(view);
  // Looked up again: announcing may have changed the list.
  const auto again =
      std::find_if(views_.begin(), views_.end(),
                   [&view](const std::unique_ptr<KView>& v) { return v.get() == &view; });
  if (again == views_.end()) return;
  // The view is moved out first, so the list no longer holds it when it is destroyed at the end of
  // this scope.
  std::unique_ptr<KView> owned = std::move(*again);
  views_.erase(again);
}

void KDocument::DestroyViews() {
  while (!views_.empty())
    DestroyView(*views_.back());
}

void KDocument::NotifyViews(int event, long long item, const KView* exclude) {
  // Copied: a view may close itself or others while handling the notification.
  std::vector<KView*> views;
  for (const auto& v : views_)
    views.push_back(v.get());
  for (KView* v : views) {
    if (v == exclude) continue;
    // A view removed by an earlier handler is skipped, because the copy still holds its pointer.
    const bool alive = std::any_of(views_.begin(), views_.end(),
                                   [v](const std::unique_ptr<KView>& p) { return p.get() == v; });
    if (alive) v->VnEvent(event, item);
  }
}
