#pragma once
// The document manager: the table of document types, the live documents, the file
// commands (New, Open, Close, Save, Save As, Revert) with their enablers, and the
// prompts and reports of those commands.
//
// Use: KDocManager& m = ...;
//      m.SetDocumentFactory("prj", ...); m.SetViewFactory("prj", ...);   // at start-up
//      KDocument* d = m.CreateDoc(*m.FindTemplate("prj"), "/data/amp.prj");
//      m.CreateView(*graphDoc, *m.FindTemplate("grd"));
// Observers (the application) hear of every view created or closing, of title changes
// and of a document that should come forward. The application's manager derives from
// this class and overrides the virtual steps.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/command_target.h"
#include "platform/doc_template.h"

class KDocument;
class KView;

class KDocManagerObserver {
 public:
  virtual ~KDocManagerObserver() = default;
  virtual void ViewCreated(KView&) {}
  virtual void ViewClosing(KView&) {}
  virtual void DocumentTitleChanged(KDocument&) {}
  /// A document the user opened again: bring its first view forward.
  virtual void BringForward(KDocument&) {}
  /// The last document being destroyed is gone: command states may be asked again.
  virtual void TeardownFinished() {}
};

class KDocManager : public KCommandTarget {
 public:
  /// Flags of CreateDoc.
  static constexpr int kNewDoc = 1;      ///< an untitled document: no file is read
  static constexpr int kNoAutoView = 2;  ///< do not create the view even if the type would

  explicit KDocManager(std::string appName);
  ~KDocManager() override;

  // ---- Document types
  /// The type of the short key, or none for an unknown key.
  const KDocTemplate* FindTemplate(const std::string& key) const;
  const std::vector<std::unique_ptr<KDocTemplate>>& Templates() const { return templates_; }
  /// Types offered to the user, in table order.
  std::vector<const KDocTemplate*> OfferedTemplates() const;
  /// "Project Files (*.prj)|*.prj|Project Templates (*.pjt)|*.pjt|"
  std::string OfferedFilter() const;
  void SetDocumentFactory(const std::string& key,
                          std::function<std::unique_ptr<KDocument>(KDocManager&)> factory);
  void SetViewFactory(const std::string& key,
                      std::function<std::unique_ptr<KView>(KDocument&)> factory);

  // ---- Documents
  /// Creates a document of the type, owned by the manager. Unless kNewDoc, it is opened
  /// from path when the type opens on creation (failure: report 32504, nothing is kept).
  /// The view follows when the type creates it automatically. None on failure.
  KDocument* CreateDoc(const KDocTemplate& tpl, const std::string& path, int flags = 0);
  /// Creates the type's view on an existing document.
  KView* CreateView(KDocument& doc, const KDocTemplate& tpl);
  /// Destroys a document the manager owns (its views are announced and destroyed first).
  void DestroyDoc(KDocument& doc);
  bool Owns(const KDocument& doc) const;

  /// Every live document, in creation order.
  const std::vector<KDocument*>& Documents() const { return documents_; }
  /// The live document whose path names the same file, or none.
  KDocument* FindDocument(const std::string& path) const;
  /// The document of the active view, or none.
  KDocument* GetCurrentDoc() const;
  void SetActiveViewProvider(std::function<KView*()> provider) {
    activeView_ = std::move(provider);
  }
  KView* GetActiveView() const { return activeView_ ? activeView_() : nullptr; }

  /// Held while a document is destroyed. Meanwhile no command is routed or enabled: an
  /// enabler would reach a document whose parts are already gone (a project asked whether it
  /// is modified while its graphs are destroyed).
  class TeardownScope {
   public:
    explicit TeardownScope(KDocManager& manager);
    ~TeardownScope();
    TeardownScope(const TeardownScope&) = delete;
    TeardownScope& operator=(const TeardownScope&) = delete;

   private:
    KDocManager* manager_;
  };
  bool InTeardown() const { return teardown_ > 0; }

  void AddObserver(KDocManagerObserver* observer);
  void RemoveObserver(KDocManagerObserver* observer);

  // ---- Reports and prompts
  /// The text of a report or prompt number (32504, 32505, 32507, 32508, 32509).
  static const std::string& ReportText(int id);
  /// Shows the report; the caption is the document's title (the application's name
  /// without a document).
  void PostDocError(const KDocument* doc, int id);
  /// Offers a modified document for saving (prompt 32508); false when the user cancels
  /// or saving fails.
  virtual bool FlushDoc(KDocument& doc);
  /// Whether Save is offered for an unmodified document.
  void SetSaveUnmodified(bool allow) { saveUnmodified_ = allow; }
  bool SaveUnmodified() const { return saveUnmodified_; }

  // ---- File commands (also reachable through ProcessCommand)
  virtual void CmFileNew();
  virtual void CmFileOpen();
  virtual void CmFileClose();
  virtual void CmFileSave();
  virtual void CmFileSaveAs();
  virtual void CmFileRevert();

  /// Saves doc as Save does; true on success.
  bool SaveDocument(KDocument& doc);
  /// Saves doc as Save As does; true on success (a template written counts).
  bool SaveDocumentAs(KDocument& doc);

  // ---- Called by KDocument
  void RegisterDocument(KDocument& doc);
  void UnregisterDocument(KDocument& doc);
  void ViewCreated(KView& view);
  void ViewClosing(KView& view);
  void DocumentTitleChanged(KDocument& doc);

  const std::string& AppName() const { return appName_; }
  /// True for a data file document ("snp", "prn"): the user may not Save As it, and its
  /// project offers it for saving when it closes.
  virtual bool IsDataFileDocument(const KDocument& doc) const;

 protected:
  /// The document the file commands act on (the current one; derived managers map a
  /// graph to its project).
  virtual KDocument* CommandDocument() const { return GetCurrentDoc(); }
  /// Runs before New and Open; false stops the command (a project that refuses to close).
  virtual bool PrepareNewOrOpen() { return true; }
  /// The type New creates.
  virtual const KDocTemplate* NewDocumentTemplate() const;
  virtual void AfterNew(KDocument&) {}
  virtual void AfterOpen(KDocument&) {}
  virtual void AfterSave(KDocument&) {}
  /// After New, Open (chosen or cancelled), Close, Save and Save As.
  virtual void AfterFileCommand() {}
  void NotifyBringForward(KDocument& doc);

 private:
  void AddTemplate(KDocTemplate t);
  void RegisterFileCommands();
  /// Open's dialog and the opening of the chosen file.
  void OpenChosenFile();
  const KDocTemplate* TemplateForSavedFile(const std::string& path, int filterIndex) const;

  std::string appName_;
  std::vector<std::unique_ptr<KDocTemplate>> templates_;
  std::vector<KDocument*> documents_;
  std::vector<std::unique_ptr<KDocument>> owned_;
  std::vector<KDocManagerObserver*> observers_;
  std::function<KView*()> activeView_;
  bool saveUnmodified_ = false;
  int teardown_ = 0;
};
