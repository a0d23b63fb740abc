#pragma once
// The document base: a path, a title, a modified flag, the views it owns, and the file
// operations a document type overrides (Open, Commit, Revert, Close).
//
// Use: class KFileViewProjectDoc : public KDocument {
//        explicit KFileViewProjectDoc(KDocManager& m) : KDocument(m) {}
//        ~KFileViewProjectDoc() override { DestroyViews(); }   // views go first
//        bool Open(const std::string& path) override;  // read the file
//        bool Commit(bool force) override;             // write it
//      };
// Every live document registers with its manager (for look-up by path and the current
// document); the manager owns only the documents it created itself (CreateDoc); others
// are owned by whoever made them (a project owns its graph and data file documents).
// A derived document should call DestroyViews() in its own destructor so that views
// never outlive the derived part of their document.

#include <memory>
#include <string>
#include <vector>

#include "platform/command_target.h"

class KDocManager;
struct KDocTemplate;
class KView;

class KDocument : public KCommandTarget {
 public:
  explicit KDocument(KDocManager& manager, KDocument* parent = nullptr);
  ~KDocument() override;

  KDocManager& GetDocManager() const { return *manager_; }
  KDocument* GetParentDoc() const { return parent_; }
  const std::vector<KDocument*>& GetChildDocs() const { return children_; }
  /// Moves the document under another parent (null: none); a parent's file commands and
  /// modified flag then cover it.
  void SetParentDoc(KDocument* parent);

  const KDocTemplate* GetTemplate() const { return template_; }
  void SetTemplate(const KDocTemplate* tpl) { template_ = tpl; }

  const std::string& GetDocPath() const { return path_; }
  /// Sets the path; the title becomes the file name with extension ("" -> "Untitled").
  virtual void SetDocPath(const std::string& path);
  const std::string& GetTitle() const { return title_; }
  /// Sets the title and tells the manager (tab labels and the frame follow it).
  virtual void SetTitle(const std::string& title);

  /// Modified, itself or any child document.
  virtual bool IsDirty() const;
  void SetDirty(bool dirty) { dirty_ = dirty; }

  /// Reads the document from path. The base only remembers the path.
  virtual bool Open(const std::string& path);
  /// Writes the document; force writes even when unmodified. The base clears the flag.
  virtual bool Commit(bool force);
  /// The last Commit wrote nothing because the user chose so when asked: nothing failed
  /// that needs reporting.
  virtual bool CommitCancelled() const { return false; }
  /// Re-reads the document from its path, dropping changes.
  virtual bool Revert(bool clear);
  /// Releases what Open acquired; false when it cannot close.
  virtual bool Close();
  /// Asks the views, then offers a modified document for saving (the manager's FlushDoc).
  virtual bool CanClose();

  /// Takes ownership of a new view and announces it (the application makes it a tab).
  KView& AttachView(std::unique_ptr<KView> view);
  /// Announces the view's end and destroys it.
  void DestroyView(KView& view);
  void DestroyViews();
  const std::vector<std::unique_ptr<KView>>& GetViews() const { return views_; }
  /// Sends a notification to every view except exclude.
  void NotifyViews(int event, long long item, const KView* exclude = nullptr);

 private:
  KDocManager* manager_;
  KDocument* parent_;
  std::vector<KDocument*> children_;
  const KDocTemplate* template_ = nullptr;
  std::string path_;
  std::string title_ = "Untitled";
  bool dirty_ = false;
  std::vector<std::unique_ptr<KView>> views_;
};
