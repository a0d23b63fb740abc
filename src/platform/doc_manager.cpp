/*
 * Keeps a fixed table of seven document types, owns the documents it builds through each type's
 * factory, and runs the file commands against them. CreateDoc puts a new document in owned_.
 * Documents then add and remove themselves in documents_ through RegisterDocument and
 * UnregisterDocument. Observers hear view, title and bring-forward events through copies of
 * observers_. TeardownScope counts nested destructions, and only the outermost one tells observers
 * that teardown has finished. The virtual hooks (PrepareNewOrOpen, After*, CommandDocument) let a
 * derived manager join in at each step of a command.
 */
#include "platform/doc_manager.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/command_ids.h"
#include "platform/document.h"
#include "platform/ui_services.h"
#include "platform/view.h"
#include "platform/view_names.h"

namespace fs = std::filesystem;
using namespace quill::cmd;

namespace {

/// The same file, even when spelled differently; paths that do not exist compare as
/// normalised absolute paths.
std::string Canonical(const std::string& path) {
  // weakly_canonical resolves the part of the path that exists. On any error the path as given is
  // normalised lexically instead, so "a/./b" and "a/b" still compare equal.
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) p = fs::path(path).lexically_normal();
  return p.string();
}

/// A copy to iterate: an observer may add or remove observers while it is told.
std::vector<KDocManagerObserver*> Snapshot(const std::vector<KDocManagerObserver*>& v) {
  // Returning by value copies the list, so the loops that call observers are not broken when an
  // observer changes observers_.
  return v;
}

// A missing file, or one whose status cannot be read, counts as writable so that Save goes on to
// Commit. A file is read-only only when no write bit is set for owner, group or others.
bool IsReadOnlyFile(const std::string& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return false;
  const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & write) == fs::perms::none;
}

}  // namespace

// Table order matters, because OfferedTemplates keeps it. Only "prj" and "pjt" are offered, so
// "prj" is offered index 1, New's type, and Open's default extension.
KDocManager::KDocManager(std::string appName) : appName_(std::move(appName)) {
  using quill::views::kEditView;
  AddTemplate(
      {"snp", "S-Data Files", "*.s??;*.s???;*.ts", "s2p", kEditView, false, false, false, {}, {}});
  AddTemplate({"prn", "Raw Data Files", "*.prn", "prn", kEditView, false, false, false, {}, {}});
  AddTemplate({"grd",
               "Grid Files",
               "*.grd",
               "grd",
               quill::views::kGridDocumentView,
               false,
               true,
               false,
               {},
               {}});
  AddTemplate({"tbl",
               "Table Files",
               "*.tbl",
               "tbl",
               quill::views::kTabularView,
               false,
               true,
               false,
               {},
               {}});
  AddTemplate({"prj",
               "Project Files",
               "*.prj",
               "prj",
               quill::views::kProjectTreeView,
               true,
               true,
               true,
               {},
               {}});
  AddTemplate({"pjt",
               "Project Templates",
               "*.pjt",
               "pjt",
               quill::views::kProjectTreeView,
               true,
               true,
               true,
               {},
               {}});
  AddTemplate({"err",
               "Error Files",
               "*.err",
               "err",
               quill::views::kErrorReportView,
               false,
               true,
               false,
               {},
               {}});
  RegisterFileCommands();
}

// Clearing observers_ first means no observer is called back while the manager is being destroyed,
// not even TeardownFinished when the scope ends.
KDocManager::~KDocManager() {
  // Owned documents go newest first; documents owned elsewhere must be gone already.
  observers_.clear();
  const TeardownScope teardown(*this);
  while (!owned_.empty()) {
    // The document leaves owned_ before it is destroyed, so Owns is false for it during its own
    // destruction.
    std::unique_ptr<KDocument> doc = std::move(owned_.back());
    owned_.pop_back();
    doc.reset();
  }
}

void KDocManager::AddTemplate(KDocTemplate t) {
  // Each type is held by unique_ptr, so its address stays fixed when the vector grows; documents
  // keep a pointer to their type through SetTemplate.
  templates_.push_back(std::make_unique<KDocTemplate>(std::move(t)));
}

void KDocManager::RegisterFileCommands() {
  OnCommand(kFileNew, [this] { CmFileNew(); });
  OnCommand(kFileOpen, [this] { CmFileOpen(); });
  OnCommand(kFileClose, [this] { CmFileClose(); });
  OnCommand(kFileSave, [this] { CmFileSave(); });
  OnCommand(kFileSaveAs, [this] { CmFileSaveAs(); });
  OnCommand(kFileRevert, [this] { CmFileRevert(); });
  OnEnable(kFileNew, [](KCommandEnabler& ce) { ce.Enable(true); });
  OnEnable(kFileOpen, [](KCommandEnabler& ce) { ce.Enable(true); });
  // Close checks the active view's document, while Save, Save As and Revert check CommandDocument,
  // which a derived manager may map to another document.
  OnEnable(kFileClose, [this](KCommandEnabler& ce) { ce.Enable(GetCurrentDoc() != nullptr); });
  OnEnable(kFileSave, [this](KCommandEnabler& ce) {
    const KDocument* d = CommandDocument();
    ce.Enable(d && (d->IsDirty() || saveUnmodified_));
  });
  OnEnable(kFileSaveAs, [this](KCommandEnabler& ce) {
    const KDocument* d = CommandDocument();
    // Data-file documents ("snp", "prn") are never offered Save As.
    ce.Enable(d && !IsDataFileDocument(*d));
  });
  OnEnable(kFileRevert, [this](KCommandEnabler& ce) {
    const KDocument* d = CommandDocument();
    ce.Enable(d && d->IsDirty() && !d->GetDocPath().empty());
  });
}

const KDocTemplate* KDocManager::FindTemplate(const std::string& key) const {
  for (const auto& t : templates_)
    if (t->key == key) return t.get();
  return nullptr;
}

std::vector<const KDocTemplate*> KDocManager::OfferedTemplates() const {
  std::vector<const KDocTemplate*> offered;
  for (const auto& t : templates_)
    if (t->offered) offered.push_back(t.get());
  return offered;
}

// Each offered type adds "description (filter)|filter|", so the string always ends with '|'.
std::string KDocManager::OfferedFilter() const {
  std::string filter;
  for (const KDocTemplate* t : OfferedTemplates())
    filter += t->description + " (" + t->filter + ")|" + t->filter + "|";
  return filter;
}

void KDocManager::SetDocumentFactory(
    const std::string& key, std::function<std::unique_ptr<KDocument>(KDocManager&)> factory) {
  // Every type with the key gets the factory; an unknown key changes nothing and reports nothing.
  for (auto& t : templates_)
    if (t->key == key) t->createDoc = std::move(factory);
}

void KDocManager::SetViewFactory(const std::string& key,
                                 std::function<std::unique_ptr<KView>(KDocument&)> factory) {
  for (auto& t : templates_)
    if (t->key == key) t->createView = std::move(factory);
}

// Returns null when the type has no factory or the factory gives none. With kNewDoc no path is
// set. Without kNewDoc, an openOnCreate type reads the file, and the other types only record the
// path: "snp" and "prn" documents are not opened here.
KDocument* KDocManager::CreateDoc(const KDocTemplate& tpl, const std::string& path, int flags) {
  if (!tpl.createDoc) return nullptr;
  std::unique_ptr<KDocument> owned = tpl.createDoc(*this);
  if (!owned) return nullptr;
  KDocument* doc = owned.get();
  doc->SetTemplate(&tpl);
  // The document goes into owned_ before Open, so that DestroyDoc can find and delete it if the
  // open fails.
  owned_.push_back(std::move(owned));
  if ((flags & kNewDoc) == 0 && tpl.openOnCreate) {
    if (!doc->Open(path)) {
      PostDocError(doc, kMsgUnableToOpen);
      DestroyDoc(*doc);
      return nullptr;
    }
  } else if ((flags & kNewDoc) == 0) {
    doc->SetDocPath(path);
  }
  if (tpl.autoView && (flags & kNoAutoView) == 0) CreateView(*doc, tpl);
  return doc;
}

KView* KDocManager::CreateView(KDocument& doc, const KDocTemplate& tpl) {
  if (!tpl.createView) return nullptr;
  std::unique_ptr<KView> view = tpl.createView(doc);
  if (!view) return nullptr;
  // The document takes the view; the pointer returned refers to the view as attached.
  return &doc.AttachView(std::move(view));
}

void KDocManager::DestroyDoc(KDocument& doc) {
  const auto it =
      std::find_if(owned_.begin(), owned_.end(),
                   [&doc](const std::unique_ptr<KDocument>& d) { return d.get() == &doc; });
  // The scope is taken before either branch, so both count as teardown. For a document owned
  // elsewhere only its views are destroyed, and the document stays with its owner.
  const TeardownScope teardown(*this);
  if (it == owned_.end()) {
    doc.DestroyViews();
    return;
  }
  // The document is moved out and erased before it is destroyed, so owned_ no longer lists it
  // while its destructor runs.
  std::unique_ptr<KDocument> gone = std::move(*it);
  owned_.erase(it);
  gone.reset();
}

KDocManager::TeardownScope::TeardownScope(KDocManager& manager) : manager_(&manager) {
  ++manager_->teardown_;
}

KDocManager::TeardownScope::~TeardownScope() {
  // Scopes nest. While a project is destroyed (count 1), destroying its graphs raises the count to
  // 2. The inner exit brings it back to 1 and returns, and only the outer exit, at 0, tells
  // observers.
  if (--manager_->teardown_ > 0) return;
  for (auto* o : Snapshot(manager_->observers_))
    o->TeardownFinished();
}

bool KDocManager::Owns(const KDocument& doc) const {
  return std::any_of(owned_.begin(), owned_.end(),
                     [&doc](const std::unique_ptr<KDocument>& d) { return d.get() == &doc; });
}

KDocument* KDocManager::FindDocument(const std::string& path) const {
  // An empty path, and untitled documents, never match. Every candidate path is made canonical
  // again on each call.
  if (path.empty()) return nullptr;
  const std::string wanted = Canonical(path);
  for (KDocument* d : documents_)
    if (!d->GetDocPath().empty() && Canonical(d->GetDocPath()) == wanted) return d;
  return nullptr;
}

KDocument* KDocManager::GetCurrentDoc() const {
  KView* v = GetActiveView();
  return v ? &v->GetDocument() : nullptr;
}

void KDocManager::AddObserver(KDocManagerObserver* observer) {
  // An observer that is added twice is held once; RemoveObserver removes every copy.
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void KDocManager::RemoveObserver(KDocManagerObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

const std::string& KDocManager::ReportText(int id) {
  static const std::map<int, std::string> texts = {
      {kMsgUnableToOpen, "Unable to open document."},
      {kMsgUnableToClose, "Unable to close document."},
      {kMsgWriteError, "Document write error."},
      {kMsgSaveChanges, "The document has been changed.\n\nDo you want to save the changes?"},
      {kMsgNotChanged, "The document has not been changed."},
  };
  // An unknown id yields a reference to a static empty string. Both the map and this string are
  // statics, so the reference stays valid.
  static const std::string none;
  const auto it = texts.find(id);
  return it == texts.end() ? none : it->second;
}

void KDocManager::PostDocError(const KDocument* doc, int id) {
  quill::platform::UI().MessageBox(doc ? doc->GetTitle() : appName_, ReportText(id),
                                   KMsgIcon::Exclamation, KMsgButtons::Ok);
}

bool KDocManager::FlushDoc(KDocument& doc) {
  if (!doc.IsDirty()) return true;
  const KMsgAnswer answer = quill::platform::UI().MessageBox(
      doc.GetTitle(), ReportText(kMsgSaveChanges), KMsgIcon::Question, KMsgButtons::YesNoCancel);
  if (answer == KMsgAnswer::Cancel) return false;
  if (answer == KMsgAnswer::No) return true;
  // Yes saves as Save does. An untitled document gets the Save As dialog, and cancelling it or a
  // failed write returns false, just as Cancel does.
  return SaveDocument(doc);
}

const KDocTemplate* KDocManager::NewDocumentTemplate() const {
  const auto offered = OfferedTemplates();
  return offered.empty() ? nullptr : offered.front();
}

bool KDocManager::IsDataFileDocument(const KDocument& doc) const {
  const KDocTemplate* t = doc.GetTemplate();
  // The test goes by the type's key, so a document with no type is never a data file.
  return t && (t->key == "snp" || t->key == "prn");
}

void KDocManager::NotifyBringForward(KDocument& doc) {
  for (auto* o : Snapshot(observers_))
    o->BringForward(doc);
}

void KDocManager::CmFileNew() {
  // When preparation refuses, AfterFileCommand is skipped as well. When there is no offered type,
  // no document is made, but AfterFileCommand still runs.
  if (!PrepareNewOrOpen()) return;
  const KDocTemplate* tpl = NewDocumentTemplate();
  if (tpl) {
    if (KDocument* doc = CreateDoc(*tpl, std::string(), kNewDoc)) AfterNew(*doc);
  }
  AfterFileCommand();
}

void KDocManager::CmFileOpen() {
  if (!PrepareNewOrOpen()) return;
  OpenChosenFile();
  // Also when the dialog was cancelled: the document that was there may be closed.
  AfterFileCommand();
}

void KDocManager::OpenChosenFile() {
  KFileDialogOptions options;
  options.title = "Open";
  options.filter = OfferedFilter();
  options.mustExist = true;
  options.hideReadOnly = true;
  options.overwritePrompt = false;
  const auto offered = OfferedTemplates();
  if (!offered.empty()) options.defaultExt = offered.front()->defaultExt;
  const auto result = quill::platform::UI().OpenFileDialog(options);
  if (!result) return;
  // A file that is already open is brought forward instead of being opened a second time.
  if (KDocument* open = FindDocument(result->path)) {
    NotifyBringForward(*open);
    return;
  }
  const KDocTemplate* tpl = TemplateForSavedFile(result->path, result->filterIndex);
  if (!tpl) return;
  if (KDocument* doc = CreateDoc(*tpl, result->path)) AfterOpen(*doc);
}

void KDocManager::CmFileClose() {
  KDocument* doc = GetCurrentDoc();
  if (!doc) return;
  // A document that refuses, or that fails Close (reported), stays alive, and AfterFileCommand is
  // not run.
  if (!doc->CanClose()) return;
  if (!doc->Close()) {
    PostDocError(doc, kMsgUnableToClose);
    return;
  }
  DestroyDoc(*doc);
  AfterFileCommand();
}

void KDocManager::CmFileSave() {
  if (KDocument* doc = CommandDocument()) SaveDocument(*doc);
  // Saving an untitled document names it.
  AfterFileCommand();
}

void KDocManager::CmFileSaveAs() {
  if (KDocument* doc = CommandDocument()) SaveDocumentAs(*doc);
  AfterFileCommand();
}

void KDocManager::CmFileRevert() {
  KDocument* doc = CommandDocument();
  if (!doc) return;
  // Revert never calls AfterFileCommand. An untitled document is left alone without any report.
  if (!doc->IsDirty()) {
    PostDocError(doc, kMsgNotChanged);
    return;
  }
  if (doc->GetDocPath().empty()) return;
  if (!doc->Revert(false)) PostDocError(doc, kMsgUnableToOpen);
}

bool KDocManager::SaveDocument(KDocument& doc) {
  // The order of the checks decides which report is shown: untitled goes to Save As, then
  // read-only, then unmodified, then the write itself. A commit the document cancelled returns
  // false without a report.
  if (doc.GetDocPath().empty()) return SaveDocumentAs(doc);
  if (IsReadOnlyFile(doc.GetDocPath())) {
    quill::platform::UI().MessageBox("Error", "Cannot save to a read-only file",
                                     KMsgIcon::Exclamation, KMsgButtons::Ok);
    return false;
  }
  if (!doc.IsDirty() && !saveUnmodified_) {
    PostDocError(&doc, kMsgNotChanged);
    return false;
  }
  if (!doc.Commit(false)) {
    if (!doc.CommitCancelled()) PostDocError(&doc, kMsgWriteError);
    return false;
  }
  AfterSave(doc);
  return true;
}

const KDocTemplate* KDocManager::TemplateForSavedFile(const std::string& path,
                                                      int filterIndex) const {
  // Only offered types are tried. "x.grd" matches none of them, so the filter index decides.
  const auto offered = OfferedTemplates();
  // The name the user typed decides over the filter left selected.
  for (const KDocTemplate* t : offered)
    if (t->Matches(path)) return t;
  // filterIndex counts from 1. Typing "amp.pjt" while "Project Files" (index 1) is selected still
  // gives "pjt", because the name is tried first. An index of 0, or one past the offered types,
  // falls back to the first offered type.
  if (filterIndex >= 1 && static_cast<std::size_t>(filterIndex) <= offered.size())
    return offered[static_cast<std::size_t>(filterIndex - 1)];
  return offered.empty() ? nullptr : offered.front();
}

bool KDocManager::SaveDocumentAs(KDocument& doc) {
  // The old dirty flag, path and type are kept so that a failed write, or a template written, can
  // put the document back as it was.
  const bool oldDirty = doc.IsDirty();
  const std::string oldPath = doc.GetDocPath();
  const KDocTemplate* oldTemplate = doc.GetTemplate();

  KFileDialogOptions options;
  options.title = "Save As";
  options.filter = OfferedFilter();
  options.overwritePrompt = true;
  options.hideReadOnly = true;
  options.initialName = oldPath;
  const auto offered = OfferedTemplates();
  for (std::size_t i = 0; i < offered.size(); ++i)
    if (offered[i] == oldTemplate) options.filterIndex = static_cast<int>(i + 1);
  options.defaultExt = oldTemplate ? oldTemplate->defaultExt : std::string();
  const auto result = quill::platform::UI().SaveFileDialog(options);
  // Cancelling the dialog returns false without a report, and nothing on the document has changed
  // yet.
  if (!result) return false;

  const KDocTemplate* chosen = TemplateForSavedFile(result->path, result->filterIndex);
  if (chosen && chosen != oldTemplate) doc.SetTemplate(chosen);
  doc.SetDocPath(result->path);
  if (!doc.Commit(true)) {
    // On a failed write the type and path go back, but the dirty flag is left as Commit left it.
    doc.SetTemplate(oldTemplate);
    doc.SetDocPath(oldPath);
    PostDocError(&doc, kMsgWriteError);
    return false;
  }
  // Writing a template leaves the project as it was: same path, type and modified flag.
  if (chosen && chosen != oldTemplate && chosen->defaultExt == "pjt") {
    // AfterSave is skipped, because the document keeps the project's path and type.
    doc.SetTemplate(oldTemplate);
    doc.SetDocPath(oldPath);
    doc.SetDirty(oldDirty);
    return true;
  }
  AfterSave(doc);
  return true;
}

void KDocManager::RegisterDocument(KDocument& doc) {
  // No duplicate check is made; UnregisterDocument removes every entry for the document.
  documents_.push_back(&doc);
}

void KDocManager::UnregisterDocument(KDocument& doc) {
  documents_.erase(std::remove(documents_.begin(), documents_.end(), &doc), documents_.end());
}

void KDocManager::ViewCreated(KView& view) {
  for (auto* o : Snapshot(observers_))
    o->ViewCreated(view);
}

void KDocManager::ViewClosing(KView& view) {
  for (auto* o : Snapshot(observers_))
    o->ViewClosing(view);
}

void KDocManager::DocumentTitleChanged(KDocument& doc) {
  for (auto* o : Snapshot(observers_))
    o->DocumentTitleChanged(doc);
}
