#pragma once
// Small stand-ins for the items the project owns, a factory that makes them, and a fixture
// with a scripted platform, a document manager and one project.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "depgraph/node_functions.h"
#include "depgraph/node_registry.h"
#include "platform/doc_manager.h"
#include "platform/scripted_services.h"
#include "project/error_report_view.h"
#include "project/file_view_project_doc.h"
#include "project/proj_tree_view.h"
#include "project/project_item_factory.h"
#include "project/scripted_project_dialogs.h"

/// A data file document whose disk state the test sets.
class TTestDataDoc : public TSimDataDocument {
 public:
  explicit TTestDataDoc(std::string path) : path_(std::move(path)) {}
  std::string GetFilePath() const override { return path_; }
  // Returns true while nothing is newer; a newer file clears the flag and marks the node changed,
  // so each newer state is reported once.
  bool CheckFileChanged() override {
    if (!newerOnDisk) return true;
    newerOnDisk = false;
    MarkChanged(kMarkChanged);
    return false;
  }
  bool HasUnsavedEdits() const override { return unsavedEdits; }
  // Counts the save, clears the unsaved edits and always reports success.
  bool SaveEdits() override {
    ++saves;
    unsavedEdits = false;
    return true;
  }
  bool IsFileReadOnlyOnDisk() const override { return readOnlyOnDisk; }
  bool newerOnDisk = false;
  bool unsavedEdits = false;
  bool readOnlyOnDisk = false;
  int saves = 0;

 private:
  std::string path_;
};

/// A node that holds one source found by name and records an error when it finds none.
class TTestReader : public TBiGraphNode {
 public:
  TTestReader(std::string name, std::string sourceName, std::string missingText)
      : TBiGraphNode(std::move(name)),
        sourceName_(std::move(sourceName)),
        missing_(std::move(missingText)) {}
  void ForEachSource(TBiGraphNodeFunctionObject& fn) override {
    // At most one source is reported: the one Refresh found.
    if (source != nullptr) fn(*source);
  }
  bool DetachSource(TBiGraphNode& s) override {
    // Only the held source can be detached; any other node gets false.
    if (&s != source) return false;
    source = nullptr;
    return true;
  }
  /// Finds the source when needed; records an error without one.
  bool Refresh() {
    // The lookup runs only while no source is held, so a detached reader looks up by name again on
    // its next refresh.
    if (source == nullptr) source = LookupSource(sourceName_, true);
    if (source == nullptr) {
      // The text joins the prefix, the name and a quote, e.g. Can't find data file simulator for
      // 'FIL:amp'.
      SetError(3, missing_ + sourceName_ + "'");
      return false;
    }
    // An upstream reader refreshes first, so a measurement resolves its simulator and that
    // simulator's document in one call.
    if (auto* upstream = dynamic_cast<TTestReader*>(source)) upstream->Refresh();
    // Any error in the source gives this reader level 2 and leaves its changed mark set.
    if (source->GetErrorLevel() != 0) {
      SetError(2, std::unique_ptr<TBaseException>());
      return false;
    }
    // The changed mark is cleared only on success, so UpdateChangedItems retries readers that
    // failed.
    ClearMarks(kMarkChanged);
    return true;
  }
  TBiGraphNode* source = nullptr;

 private:
  std::string sourceName_;
  std::string missing_;
};

/// Measurements "file:label" read the simulator "FIL:file".
class TTestMeasurementManager : public TOwningNodeContainer {
 public:
  TTestMeasurementManager() : TOwningNodeContainer(kContainerMeasurements, "MeasurementManager") {}
  void UpdateChangedItems() override {
    // Items are numbered from 1 through ItemCount.
    for (std::size_t i = 1; i <= ItemCount(); ++i) {
      // The cast holds because CreateItem makes only TTestReader items.
      auto& m = static_cast<TTestReader&>(ItemAt(i));
      if (m.IsChanged()) m.Refresh();
    }
  }

 protected:
  std::unique_ptr<TBiGraphNode> CreateItem(const std::string& name) override {
    const auto colon = name.find(':');
    // A name without a colon yields no item.
    if (colon == std::string::npos) return nullptr;
    // For amp:S21 the source is FIL:amp.
    auto made = std::make_unique<TTestReader>(name, "FIL:" + name.substr(0, colon),
                                              "Can't find data file simulator for '");
    made->MarkChanged(TGraphNode::kMarkChanged);  // everything still to compute
    return made;
  }
};

/// A graph that lists measurement names and resolves them on update.
class TTestGraph : public TGraphItemNode {
 public:
  int GetGraphType() const override { return type; }
  void SetGraphType(int t) override { type = t; }
  int MeasurementCount() const override { return static_cast<int>(templates.size()); }
  std::string RecordName(int i) const override {
    // Indexes are 1-based; at() throws when one is out of range.
    return templates.at(static_cast<std::size_t>(i) - 1);
  }
  bool AddTemplate(const std::string& name) override {
    // A duplicate name is refused.
    if (std::find(templates.begin(), templates.end(), name) != templates.end()) return false;
    templates.push_back(name);
    return true;
  }
  bool RemoveTemplate(const std::string& name) override {
    auto it = std::find(templates.begin(), templates.end(), name);
    if (it == templates.end()) return false;
    templates.erase(it);
    return true;
  }
  bool ReplaceTemplate(const std::string& oldName, const std::string& newName) override {
    auto it = std::find(templates.begin(), templates.end(), oldName);
    if (it == templates.end()) return false;
    *it = newName;
    return true;
  }
  bool RebuildRecords() override {
    ++rebuilds;
    return true;
  }
  void UpdateMeasurementSlots() override {
    // Each template not yet resolved is looked up; a found node and its name are appended
    // together, so held and sources stay index-parallel.
    for (const auto& name : templates) {
      if (std::find(sources.begin(), sources.end(), name) != sources.end()) continue;
      if (TBiGraphNode* found = LookupSource(name, true)) {
        held.push_back(found);
        sources.push_back(name);
      }
    }
  }
  void ForEachSource(TBiGraphNodeFunctionObject& fn) override {
    // Iterating a copy keeps the walk valid if fn detaches a source, which erases from held.
    const auto copy = held;
    for (TBiGraphNode* s : copy)
      fn(*s);
  }
  bool DetachSource(TBiGraphNode& s) override {
    auto it = std::find(held.begin(), held.end(), &s);
    if (it == held.end()) return false;
    // The name at the same index is dropped too, so UpdateMeasurementSlots looks the template up
    // again next time.
    sources.erase(sources.begin() + (it - held.begin()));
    held.erase(it);
    return true;
  }
  void NotifyGraphViews(int event) override { events.push_back(event); }
  void SetDocumentTitle(const std::string& t) override { title = t; }

  int type = kGraphRect;
  std::vector<std::string> templates;
  std::vector<std::string> sources;
  std::vector<TBiGraphNode*> held;
  std::vector<int> events;
  std::string title;
  int rebuilds = 0;
};

class TTestItemFactory : public KProjectItemFactory {
 public:
  std::unique_ptr<TSimDataDocument> CreateDataFileDocument(KDocManager&,
                                                           const std::string& path) override {
    // While failPaths is set, any path containing bad yields no document.
    if (failPaths && path.find("bad") != std::string::npos) return nullptr;
    return std::make_unique<TTestDataDoc>(path);
  }
  std::unique_ptr<TBiGraphNode> CreateSimulator(const std::string& name) override {
    // A simulator named FIL:amp reads amp, the part after the four-character prefix.
    return std::make_unique<TTestReader>(name, name.substr(4), "Cannot find document '");
  }
  std::unique_ptr<TGraphItemNode> CreateGraph(KDocManager&, const std::string& key) override {
    // Recording the key lets tests check which graph kind was requested.
    graphKeys.push_back(key);
    return std::make_unique<TTestGraph>();
  }
  std::unique_ptr<TOwningNodeContainer> CreateMeasurementManager() override {
    return std::make_unique<TTestMeasurementManager>();
  }
  bool failPaths = true;
  std::vector<std::string> graphKeys;
};

struct ProjectTest : ::testing::Test {
  ProjectTest() : manager("QUILLVIEW+") {
    // The previous factory is kept so the destructor can put it back.
    previousFactory = quill::project::InstallItemFactory(&factory);
    manager.SetViewFactory("prj", [](KDocument& d) { return std::make_unique<KProjTreeView>(d); });
    manager.SetViewFactory("err",
                           [](KDocument& d) { return std::make_unique<KErrorReportView>(d); });
    manager.SetDocumentFactory(
        "prj", [](KDocManager& m) { return std::make_unique<KFileViewProjectDoc>(m); });
    project = dynamic_cast<KFileViewProjectDoc*>(
        manager.CreateDoc(*manager.FindTemplate("prj"), "", KDocManager::kNewDoc));
    TNodeRegistry::Instance().Reset();
  }
  ~ProjectTest() override {
    // Tests that destroy the project clear this pointer, and tests that replace it move it, so the
    // ownership check avoids a second destroy.
    if (project != nullptr && manager.Owns(*project)) manager.DestroyDoc(*project);
    quill::project::InstallItemFactory(previousFactory);
  }

  TTestDataDoc& Doc(const std::string& name) {
    // The cast relies on the fixture factory having made every data document.
    return static_cast<TTestDataDoc&>(*project->FindDataFile(name));
  }
  TTestGraph& Graph(const std::string& name) {
    return static_cast<TTestGraph&>(*project->FindGraph(name));
  }
  /// Adds a graph through the Create Graph dialog.
  TTestGraph& AddGraph(const std::string& name, int button = KNewGraphDlg::kIdRect) {
    // Queues one Create Graph answer and runs it through AddGraph.
    dialogs.newGraphAnswers.push_back({{name, button}});
    EXPECT_TRUE(project->AddGraph(false));
    return Graph(name);
  }
  KProjTreeView& TreeView() {
    for (const auto& v : project->GetViews()) {
      if (auto* tree = dynamic_cast<KProjTreeView*>(v.get())) return *tree;
    }
    throw std::runtime_error("no tree view");
  }
  bool HasErrorReport() {
    for (const auto& v : project->GetViews()) {
      // The error report is found by its view name.
      if (v->GetViewName() == "Error Report View") return true;
    }
    return false;
  }

  KScriptedPlatform platform;
  KScriptedProjectDialogs dialogs;
  TTestItemFactory factory;
  KProjectItemFactory* previousFactory = nullptr;
  // Declared after the platform, dialogs and factory, so it is built after them and destroyed
  // before them.
  KDocManager manager;
  KFileViewProjectDoc* project = nullptr;
};
