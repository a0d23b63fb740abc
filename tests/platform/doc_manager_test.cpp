/*
 * Tests KDocManager against a KScriptedPlatform whose ui records each message box and hands out
 * queued answers and file-dialog results in order. Documents and views come from factories
 * registered per template key, here TestDoc and TreeView. A Recorder observer logs view creation,
 * view closing and title changes in order. The tests cover the built-in template table, creating
 * and destroying documents, the save prompt on close, the Save and Save As rules, and the caption
 * hook run after file commands.
 */
#include "platform/doc_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/command_ids.h"
#include "platform/document.h"
#include "platform/scripted_services.h"
#include "platform/view.h"
#include "platform/view_names.h"

namespace {

namespace fs = std::filesystem;

// Open only records the path and returns openResult, so opening can fail without any file. Commit
// counts every call and runs the base commit only when commitResult is true.
class TestDoc : public KDocument {
 public:
  using KDocument::KDocument;
  ~TestDoc() override { DestroyViews(); }
  bool openResult = true;
  int commits = 0;
  bool commitResult = true;
  bool Open(const std::string& path) override {
    SetDocPath(path);
    return openResult;
  }
  bool Commit(bool force) override {
    ++commits;
    if (commitResult) KDocument::Commit(force);
    return commitResult;
  }
};

class TreeView : public KView {
 public:
  using KView::KView;
  std::string GetViewName() const override { return quill::views::kProjectTreeView; }
};

struct Recorder : KDocManagerObserver {
  std::vector<std::string> events;
  void ViewCreated(KView& v) override { events.push_back("created " + v.GetViewName()); }
  void ViewClosing(KView& v) override { events.push_back("closing " + v.GetViewName()); }
  void DocumentTitleChanged(KDocument& d) override { events.push_back("title " + d.GetTitle()); }
};

class DocManagerTest : public ::testing::Test {
 protected:
  KScriptedPlatform platform;
  Recorder recorder;  // outlives the manager, which announces views closing at its end
  // Members are destroyed in reverse order, so the manager goes before recorder and platform.
  KDocManager manager{"QUILLVIEW+"};
  KView* active = nullptr;
  // Only prj gets a view factory here, while pjt has just a document factory.
  void SetUp() override {
    manager.AddObserver(&recorder);
    manager.SetActiveViewProvider([this] { return active; });
    manager.SetDocumentFactory("prj", [](KDocManager& m) { return std::make_unique<TestDoc>(m); });
    manager.SetDocumentFactory("pjt", [](KDocManager& m) { return std::make_unique<TestDoc>(m); });
    manager.SetViewFactory("prj", [](KDocument& d) { return std::make_unique<TreeView>(d); });
  }
};

TEST_F(DocManagerTest, DocumentTypeTable) {
  struct Row {
    const char* key;
    const char* description;
    const char* filter;
    const char* ext;
    const char* view;
    bool offered;
  };
  const Row rows[] = {
      {"snp", "S-Data Files", "*.s??;*.s???;*.ts", "s2p", "Edit View", false},
      {"prn", "Raw Data Files", "*.prn", "prn", "Edit View", false},
      {"grd", "Grid Files", "*.grd", "grd", "Grid Document View", false},
      {"tbl", "Table Files", "*.tbl", "tbl", "Tabular View", false},
      {"prj", "Project Files", "*.prj", "prj", "Project Tree View", true},
      {"pjt", "Project Templates", "*.pjt", "pjt", "Project Tree View", true},
      {"err", "Error Files", "*.err", "err", "Error Report View", false},
  };
  for (const Row& r : rows) {
    const KDocTemplate* t = manager.FindTemplate(r.key);
    ASSERT_NE(t, nullptr) << r.key;
    EXPECT_EQ(t->description, r.description);
    EXPECT_EQ(t->filter, r.filter);
    EXPECT_EQ(t->defaultExt, r.ext);
    EXPECT_EQ(t->viewName, r.view);
    EXPECT_EQ(t->offered, r.offered) << r.key;
  }
  EXPECT_EQ(manager.FindTemplate("xyz"), nullptr);
  // Only templates marked offered appear, in table order, each as "description (filter)|filter|"
  // with a trailing bar.
  EXPECT_EQ(manager.OfferedFilter(),
            "Project Files (*.prj)|*.prj|Project Templates (*.pjt)|*.pjt|");
  EXPECT_TRUE(manager.FindTemplate("snp")->Matches("/data/AMP.S2P"));
  EXPECT_FALSE(manager.FindTemplate("snp")->Matches("/data/amp.s2"));
}

TEST_F(DocManagerTest, CreateOpensAnnouncesViewsAndFailsCleanly) {
  KDocument* doc = manager.CreateDoc(*manager.FindTemplate("prj"), "/tmp/demo.prj");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTitle(), "demo.prj");
  ASSERT_EQ(doc->GetViews().size(), 1u);
  // Paths are compared after normalising, so the "./" form finds the same document.
  EXPECT_EQ(manager.FindDocument("/tmp/./demo.prj"), doc);
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"title demo.prj", "created Project Tree View"}));

  manager.SetDocumentFactory("pjt", [](KDocManager& m) {
    auto d = std::make_unique<TestDoc>(m);
    d->openResult = false;
    return d;
  });
  // A failed Open shows one box, returns nullptr and leaves only the first document registered.
  EXPECT_EQ(manager.CreateDoc(*manager.FindTemplate("pjt"), "/tmp/bad.pjt"), nullptr);
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].text, "Unable to open document.");
  EXPECT_EQ(manager.Documents().size(), 1u);

  recorder.events.clear();
  // Destroying a document announces its view closing and removes it from Documents().
  manager.DestroyDoc(*doc);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"closing Project Tree View"}));
  EXPECT_TRUE(manager.Documents().empty());
}

TEST_F(DocManagerTest, FlushPromptsAndCancelKeepsTheDocument) {
  KDocument* doc = manager.CreateDoc(*manager.FindTemplate("prj"), "", KDocManager::kNewDoc);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->CanClose()) << "unmodified: no prompt";
  doc->SetDirty(true);
  // The queued answer Cancel makes CanClose refuse, and the later No lets the document close
  // without saving.
  platform.ui.answers.push_back(KMsgAnswer::Cancel);
  EXPECT_FALSE(doc->CanClose());
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].text,
            "The document has been changed.\n\nDo you want to save the changes?");
  EXPECT_EQ(platform.ui.boxes[0].buttons, KMsgButtons::YesNoCancel);
  platform.ui.answers.push_back(KMsgAnswer::No);
  EXPECT_TRUE(doc->CanClose());
}

TEST_F(DocManagerTest, SaveRules) {
  // The process id keeps concurrent runs from sharing a directory.
  const fs::path dir = fs::temp_directory_path() / ("quill_docs_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "p.prj";
  std::ofstream(file) << "x";
  auto* doc = static_cast<TestDoc*>(manager.CreateDoc(*manager.FindTemplate("prj"), file.string()));
  ASSERT_NE(doc, nullptr);
  // The save commands act on the document behind the active view this provider returns.
  active = doc->GetViews().front().get();

  manager.CmFileSave();  // unmodified
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes.back().text, "The document has not been changed.");

  doc->SetDirty(true);
  doc->commitResult = false;
  // A failed commit is reported as a write error box.
  manager.CmFileSave();
  EXPECT_EQ(platform.ui.boxes.back().text, "Document write error.");

  // Save As a template writes the template and leaves the project as it was.
  doc->commitResult = true;
  // Save As takes its target path from this queued dialog answer.
  platform.ui.fileAnswers.push_back(KFileDialogResult{(dir / "t.pjt").string(), 2});
  manager.CmFileSaveAs();
  EXPECT_EQ(doc->GetDocPath(), file.string());
  EXPECT_EQ(doc->GetTemplate()->key, "prj");
  EXPECT_TRUE(doc->IsDirty());
  // The count is 2: one from the failed Save and one from Save As. The first Save committed
  // nothing because the document was unmodified.
  EXPECT_EQ(doc->commits, 2);

  // A read-only file is refused before writing.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  manager.CmFileSave();
  EXPECT_EQ(platform.ui.boxes.back().caption, "Error");
  EXPECT_EQ(platform.ui.boxes.back().text, "Cannot save to a read-only file");
  EXPECT_EQ(doc->commits, 2);
  fs::remove_all(dir);
}

// The caption follows every file command that can change the current document's name:
// Save of an untitled document, and Open whose dialog is cancelled after the document
// before it was closed.
TEST(DocManagerCaption, FollowsSaveAndACancelledOpen) {
  // PrepareNewOrOpen destroys the document named in closing before a New or Open goes ahead.
  // AfterFileCommand records the first document's title as the caption, or "" when no document is
  // left.
  struct Captioned : KDocManager {
    using KDocManager::KDocManager;
    std::vector<std::string> captions;
    KDocument* closing = nullptr;
    bool PrepareNewOrOpen() override {
      if (closing != nullptr) DestroyDoc(*closing);
      closing = nullptr;
      return true;
    }
    void AfterFileCommand() override {
      captions.push_back(Documents().empty() ? "" : Documents().front()->GetTitle());
    }
  };
  KScriptedPlatform platform;
  Captioned manager{"QUILLVIEW+"};
  KView* active = nullptr;
  manager.SetActiveViewProvider([&] { return active; });
  manager.SetDocumentFactory("prj", [](KDocManager& m) { return std::make_unique<TestDoc>(m); });
  manager.SetViewFactory("prj", [](KDocument& d) { return std::make_unique<TreeView>(d); });
  manager.CmFileNew();
  // CmFileNew runs AfterFileCommand once, and the new document is titled "Untitled".
  ASSERT_EQ(manager.captions, (std::vector<std::string>{"Untitled"}));
  KDocument* doc = manager.Documents().front();
  active = doc->GetViews().front().get();
  doc->SetDirty(true);
  const fs::path file = fs::temp_directory_path() / "quill_caption.prj";
  // Saving the dirty untitled document takes this path from the queued dialog answer, and the
  // caption becomes the file name.
  platform.ui.fileAnswers.push_back(KFileDialogResult{file.string(), 1});
  manager.CmFileSave();
  EXPECT_EQ(manager.captions.back(), "quill_caption.prj");

  active = nullptr;
  manager.closing = doc;
  // nullopt is the cancelled Open dialog. The document was already destroyed in PrepareNewOrOpen,
  // so the caption ends up empty.
  platform.ui.fileAnswers.push_back(std::nullopt);
  manager.CmFileOpen();
  EXPECT_EQ(manager.captions.back(), "");
}

}  // namespace
