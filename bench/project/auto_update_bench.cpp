// Auto update of a project of 20 data files (2-ports of 10,000 points) and 8 graphs: one
// file changes on disk, the project notices it and updates (the file is read again, its
// measurements recomputed, the graphs showing them brought up to date). Goal: 100 ms.
// The project is built from the classes the program uses: the real item factory with the
// graph documents and the measurement manager the GUI and the command-line tool install.
// Run a Release build: build/release/bench/project/auto_update_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/project_items.h"
#include "depgraph/node_registry.h"
#include "graph/output_document.h"
#include "platform/doc_manager.h"
#include "project/default_item_factory.h"
#include "project/file_view_project_doc.h"
#include "project/sim_data_record.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 20;
constexpr int kPoints = 10000;
constexpr int kGraphs = 8;
constexpr int kPerGraph = 5;  // measurements per graph: every file is shown twice

std::string FileName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "d%02d", i);
  return name;
}

fs::path Dir() {
  static const fs::path dir = fs::temp_directory_path() / "quill_auto_update_bench";
  return dir;
}

// Amplifier-like 2-ports, slightly different per file.
std::string Generate(int index) {
  const fs::path path = Dir() / (FileName(index) + ".s2p");
  if (fs::exists(path)) return path.string();
  fs::create_directories(Dir());
  std::FILE* out = std::fopen(path.string().c_str(), "w");
  std::fprintf(out, "! generated for the auto update benchmark\n# GHz S RI R 50\n");
  for (int k = 0; k < kPoints; ++k) {
    const double f = 0.1 + 19.9 * k / kPoints;
    std::fprintf(out, "%.9g", f);
    const double gains[] = {0.3, 3.0 + 0.05 * index, 0.05, 0.4};
    for (int e = 0; e < 4; ++e) {
      const std::complex<double> s = gains[e] * std::exp(std::complex<double>(0, -0.3 * f - e));
      std::fprintf(out, " %.12g %.12g", s.real(), s.imag());
    }
    std::fputc('\n', out);
  }
  std::fclose(out);
  return path.string();
}

class TBenchProject {
 public:
  TBenchProject() : docs_("project_bench") {
    quill::app::InstallProjectItemMakers(factory_);
    previous_ = quill::project::InstallItemFactory(&factory_);
    docs_.SetDocumentFactory(
        "prj", [](KDocManager& m) { return std::make_unique<KFileViewProjectDoc>(m); });
    project_ = dynamic_cast<KFileViewProjectDoc*>(
        docs_.CreateDoc(*docs_.FindTemplate("prj"), std::string(), KDocManager::kNewDoc));
  }
  ~TBenchProject() {
    if (project_ != nullptr) docs_.DestroyDoc(*project_);
    quill::project::InstallItemFactory(previous_);
  }
  TBenchProject(const TBenchProject&) = delete;
  TBenchProject& operator=(const TBenchProject&) = delete;

  KFileViewProjectDoc* Project() { return project_; }

 private:
  KDefaultProjectItemFactory factory_;
  KProjectItemFactory* previous_ = nullptr;
  KDocManager docs_;
  KFileViewProjectDoc* project_ = nullptr;
};

// Builds the project; an empty string when it worked, else what failed.
std::string Build(KFileViewProjectDoc& project, std::vector<std::string>& paths) {
  for (int i = 0; i < kFiles; ++i) {
    paths.push_back(Generate(i));
    if (!project.AddDataFilePaths({paths.back()}, kDataFileTouchstone, false, false))
      return "cannot add " + paths.back();
  }
  const char* const labels[] = {"DB(|S[2,1]|)", "S[1,1]", "GMax", "K", "DB(|S[2,2]|)"};
  const int kinds[] = {kGraphRect, kGraphSmith, kGraphRect, kGraphPolar};
  for (int g = 0; g < kGraphs; ++g) {
    auto* graph = dynamic_cast<quill::TOutputDocument*>(
        project.AddNamedGraph("graph" + std::to_string(g + 1), kinds[g % 4]));
    if (graph == nullptr) return "cannot add a graph";
    for (int m = 0; m < kPerGraph; ++m) {
      const int file = (g * kPerGraph + m) % kFiles;
      const bool smithLike = kinds[g % 4] != kGraphRect;
      const std::string name = project.DataFileRecord(static_cast<std::size_t>(file + 1)).name +
                               ":" + (smithLike ? "S[1,1]" : labels[(g + m) % 5]);
      if (!graph->AddTemplate(name)) return "cannot add " + name;
    }
  }
  project.Update();
  if (TNodeRegistry::Instance().GetGlobalErrorLevel() != 0) return "the first update failed";
  return {};
}

void BM_AutoUpdateAfterFileChange(benchmark::State& state) {
  TBenchProject bench;
  KFileViewProjectDoc* project = bench.Project();
  std::vector<std::string> paths;
  if (project == nullptr) {
    state.SkipWithError("no project");
    return;
  }
  if (const std::string error = Build(*project, paths); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  int round = 0;
  for (auto _ : state) {
    // A newer write time is what a rewrite of the file shows the poll (later than the
    // last load whatever earlier runs of this benchmark left on the file).
    const std::string& path = paths[static_cast<std::size_t>(round++ % kFiles)];
    state.PauseTiming();
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
    state.ResumeTiming();
    if (!project->CheckDataFilesOnDisk()) {
      state.SkipWithError("the change was not noticed");
      break;
    }
    if (TNodeRegistry::Instance().GetGlobalErrorLevel() != 0) {
      state.SkipWithError("the update failed");
      break;
    }
  }
  state.counters["data_files"] = static_cast<double>(project->DataFileCount());
  state.counters["graphs"] = static_cast<double>(project->GraphCount());
}

}  // namespace

BENCHMARK(BM_AutoUpdateAfterFileChange)->Unit(benchmark::kMillisecond)->UseRealTime();
