/*
 * Builds a project in-process for tests. HarnessProject installs TFixedItemFactory: its data file
 * documents report the path they were made with, and its measurement container turns any name
 * containing a colon into a TFixedMeasurement. Each measurement holds a reference to the fixture's
 * `traces` table and looks up its full name on every call, so entries emplaced or changed after a
 * graph is built take effect on the next read. The destructor destroys the current project only
 * when this manager owns it, then reinstalls the factory that was installed before.
 */
#pragma once
// A project built in the test: data file records, real graph documents, and measurements
// whose trace data the test sets by name ("file:label"); a name without data is in error.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "depgraph/node_registry.h"
#include "graph/graph_kind.h"
#include "graph/graph_measurement.h"
#include "graph/output_document.h"
#include "platform/doc_manager.h"
#include "platform/scripted_services.h"
#include "project/file_view_project_doc.h"
#include "project/project_item_factory.h"
#include "project/sim_data_record.h"

namespace quill::harness_test {

/// Trace data of the measurements, by measurement name.
using TTraceTable = std::map<std::string, TOutputData>;

class TFixedDataDoc : public TSimDataDocument {
 public:
  explicit TFixedDataDoc(std::string path) : path_(std::move(path)) {}
  std::string GetFilePath() const override { return path_; }
  bool CheckFileChanged() override { return true; }

 private:
  std::string path_;
};

// The name is split into source and label, and the single trace is the table entry under the full
// name. For "amp:K" with an entry, TraceDataCount is 1 and GetTraceData(1) points into the table;
// GetTraceData(0) or a missing entry gives null.
class TFixedMeasurement : public TBiGraphNode, public KGraphMeasurement {
 public:
  TFixedMeasurement(const std::string& name, const TTraceTable& table)
      : TBiGraphNode(name), table_(table) {}
  std::string GetSourceName() const override { return SourcePartOf(GetName()); }
  std::string GetLabel() const override { return LabelPartOf(GetName()); }
  // The lookup runs on every call, so a trace emplaced later clears the error state without
  // rebuilding the measurement.
  bool InErrorState() const override { return table_.count(GetName()) == 0; }
  std::int32_t TraceDataCount() const override { return InErrorState() ? 0 : 1; }
  const TOutputData* GetTraceData(std::int32_t k) const override {
    const auto found = table_.find(GetName());
    return k == 1 && found != table_.end() ? &found->second : nullptr;
  }
  bool IsPowerQuantity() const override { return false; }

 private:
  // The fixture's table must outlive this measurement, and erasing an entry invalidates pointers
  // already returned by GetTraceData.
  const TTraceTable& table_;
};

class TFixedMeasurements : public TOwningNodeContainer {
 public:
  explicit TFixedMeasurements(const TTraceTable& table)
      : TOwningNodeContainer(kContainerMeasurements, "MeasurementManager"), table_(table) {}

 protected:
  // Names without a colon, such as "K", give no item; "amp:K" gives a measurement even before the
  // table holds its trace.
  std::unique_ptr<TBiGraphNode> CreateItem(const std::string& name) override {
    if (name.find(':') == std::string::npos) return nullptr;
    return std::make_unique<TFixedMeasurement>(name, table_);
  }

 private:
  const TTraceTable& table_;
};

class TFixedItemFactory : public KProjectItemFactory {
 public:
  explicit TFixedItemFactory(const TTraceTable& table) : table_(table) {}
  std::unique_ptr<TSimDataDocument> CreateDataFileDocument(KDocManager&,
                                                           const std::string& path) override {
    return std::make_unique<TFixedDataDoc>(path);
  }
  std::unique_ptr<TBiGraphNode> CreateSimulator(const std::string&) override { return nullptr; }
  std::unique_ptr<TGraphItemNode> CreateGraph(KDocManager&, const std::string&) override {
    return nullptr;
  }
  std::unique_ptr<TOwningNodeContainer> CreateMeasurementManager() override {
    return std::make_unique<TFixedMeasurements>(table_);
  }

 private:
  const TTraceTable& table_;
};

/// A one-column trace with the given frequencies (Hz) and values.
inline TOutputData Trace(const std::vector<double>& x, const std::vector<double>& y) {
  // Points and the value column are numbered from 1, and y needs at least as many entries as x.
  // For x = {1e9, 2e9}, point 1 gets 1e9 with value y[0] and point 2 gets 2e9 with y[1].
  TOutputData data(static_cast<std::int32_t>(x.size()), 1);
  for (std::size_t i = 0; i < x.size(); ++i) {
    data.SetX(static_cast<std::int32_t>(i + 1), x[i]);
    data.SetValue(static_cast<std::int32_t>(i + 1), y[i], 1);
  }
  return data;
}

/// Makes projects of data files and graphs in the test's document manager.
struct HarnessProject {
  // Members are built in declaration order, so `traces` exists before `factory` binds to it, and
  // the factory is installed before the first project asks it for anything.
  HarnessProject() : factory(traces), manager("QUILLVIEW+") {
    previous = quill::project::InstallItemFactory(&factory);
    manager.SetDocumentFactory(
        "prj", [](KDocManager& m) { return std::make_unique<KFileViewProjectDoc>(m); });
    NewProject();
  }
  ~HarnessProject() {
    if (KFileViewProjectDoc* p = KFileViewProjectDoc::Current(); p && manager.Owns(*p))
      manager.DestroyDoc(*p);
    quill::project::InstallItemFactory(previous);
  }
  HarnessProject(const HarnessProject&) = delete;
  HarnessProject& operator=(const HarnessProject&) = delete;

  KFileViewProjectDoc& NewProject() {
    project = dynamic_cast<KFileViewProjectDoc*>(
        manager.CreateDoc(*manager.FindTemplate("prj"), "", KDocManager::kNewDoc));
    TNodeRegistry::Instance().Reset();
    return *project;
  }
  void AddFile(const std::string& name) {
    TSimDataRecord record;
    record.name = name;
    record.path = "/data/" + name + ".s2p";
    record.kind = kDataFileTouchstone;
    // ASSERT_TRUE in a void helper returns only from this helper on failure; the calling test goes
    // on unless it checks for fatal failures.
    ASSERT_TRUE(project->AddDataFileRecord(record, false));
  }
  TOutputDocument& AddGraph(const std::string& name, int type,
                            const std::vector<std::string>& measurements) {
    auto graph = std::make_unique<TOutputDocument>(manager, name, type);
    TOutputDocument& added = *graph;
    KProjectBase* p = project;
    // The lambda reads the project's data file records, numbered from 1, each time it is called,
    // so files added after the graph still appear.
    graph->SetDataFileNames([p] {
      std::vector<std::string> names;
      for (std::size_t i = 1; i <= p->DataFileCount(); ++i)
        names.push_back(p->DataFileRecord(i).name);
      return names;
    });
    EXPECT_TRUE(project->Graphs().AddGraph(std::move(graph)));
    for (const std::string& m : measurements)
      added.AddTemplate(m);
    return added;
  }

  KScriptedPlatform platform;
  TTraceTable traces;
  TFixedItemFactory factory;
  KProjectItemFactory* previous = nullptr;
  KDocManager manager;
  KFileViewProjectDoc* project = nullptr;
};

}  // namespace quill::harness_test
