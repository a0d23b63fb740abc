// Writing and reading the project file's content for a large project: 40 data files and
// 40 graphs of every kind, each with 10 measurement entries (one of them All Files).

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/project_items.h"
#include "graph/output_document.h"
#include "platform/doc_manager.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"
#include "platform/scripted_services.h"
#include "project/default_item_factory.h"
#include "project/file_view_project_doc.h"
#include "project/project_file_image.h"

namespace {

// Builds the one project both benchmarks use. The item makers and the factory are installed before
// any graph is added; then the project gets 40 data file records and 40 graphs.
struct Session {
  Session() : docs("bench") {
    quill::app::InstallProjectItemMakers(factory);
    quill::project::InstallItemFactory(&factory);
    project = std::make_unique<KFileViewProjectDoc>(docs);
    project->SetDocPath("/bench/p.prj");
    for (int i = 0; i < 40; ++i) {
      TSimDataRecord record;
      record.name = "file" + std::to_string(i);
      record.path = "/bench/data/" + record.name + ".s2p";
      project->DataFiles().AddRecord(record);
    }
    // Graph kinds cycle with 1 + g % 4, so graph 0 gets kind 1, graph 5 gets kind 2 and graph 7
    // gets kind 4. Each graph receives one All Files template plus nine templates for file1 to
    // file9, ten entries in all.
    for (int g = 0; g < 40; ++g) {
      auto* graph = dynamic_cast<quill::TOutputDocument*>(
          project->AddNamedGraph("graph" + std::to_string(g), 1 + g % 4));
      graph->AddTemplate("All Files:DB(|S[2,1]|)");
      for (int m = 1; m < 10; ++m)
        graph->AddTemplate("file" + std::to_string(m) + ":S[1,1]");
    }
  }
  // Serialises the whole project content into a string through the object stream writer. The read
  // benchmark uses these same bytes as its input.
  std::string Write() {
    std::ostringstream out;
    quill::KObjectStreamWriter writer(out);
    project->WriteContent(writer);
    return out.str();
  }

  // Members are constructed in declaration order, so platform, factory and docs exist before the
  // constructor body runs. They are destroyed in reverse order, so project goes first.
  KScriptedPlatform platform;
  KDefaultProjectItemFactory factory;
  KDocManager docs;
  std::unique_ptr<KFileViewProjectDoc> project;
};

void BM_WriteProject(benchmark::State& state) {
  Session s;
  std::size_t bytes = 0;
  // bytes keeps the size of the last write only; it is reported once as the file_bytes counter
  // after the loop.
  for (auto _ : state) {
    const std::string written = s.Write();
    bytes = written.size();
    benchmark::DoNotOptimize(written.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteProject)->Unit(benchmark::kMillisecond);

void BM_ReadProject(benchmark::State& state) {
  Session s;
  const std::string written = s.Write();
  for (auto _ : state) {
    // Each iteration builds a fresh reader over a new copy of the bytes and a fresh image, so the
    // copy is part of the timed work.
    quill::KObjectStreamReader in(std::vector<std::uint8_t>(written.begin(), written.end()));
    KProjectFileImage image;
    s.project->ReadContent(in, image);
    benchmark::DoNotOptimize(image.graphs.data());
  }
}
BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond);

}  // namespace
