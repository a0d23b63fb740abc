/*
 * Builds a throwaway project for graph tests in a uniquely named temporary folder. The constructor
 * installs an item factory that makes measurement managers and graph documents, keeping the one it
 * replaces, and then creates the project document; the destructor undoes these in reverse order
 * and deletes the folder. Data files are written into the folder and registered with the project,
 * graphs are appended with their measurement entries, and Update evaluates the project. Every
 * graph reads data file names through a function that asks for the current project at each call.
 */
#include "graph_project.h"

#include <cmath>
#include <complex>
#include <fstream>
#include <numbers>
#include <random>

#include "graph/graph_kind.h"
#include "measure/measurement_manager.h"
#include "project/sim_data_record.h"
#include "units/units.h"

namespace quill::testing {

namespace {
// Lists the current project's data file names in record order, with records numbered from 1; with
// no current project the list is empty.
std::vector<std::string> DataFileNames() {
  std::vector<std::string> names;
  if (const KFileViewProjectDoc* p = KFileViewProjectDoc::Current()) {
    for (std::size_t i = 1; i <= p->DataFileCount(); ++i)
      names.push_back(p->DataFileRecord(i).name);
  }
  return names;
}
}  // namespace

KGraphProject::KGraphProject() {
  std::random_device seed;
  folder_ =
      std::filesystem::temp_directory_path() / ("quill_graph_project_" + std::to_string(seed()));
  std::filesystem::create_directories(folder_);
  ResetUnits();
  factory_.SetMeasurementsMaker([] { return std::make_unique<TMeasurementManager>(); });
  // Graphs read from a project file, made as the program makes them.
  factory_.SetGraphMaker(
      [](KDocManager& manager, const std::string& key) -> std::unique_ptr<TGraphItemNode> {
        // A tbl key makes a table and a grd key a rectangular graph; any other key yields null.
        if (key != "grd" && key != "tbl") return nullptr;
        auto graph = std::make_unique<TOutputDocument>(manager, std::string(),
                                                       key == "tbl" ? kGraphTable : kGraphRect);
        graph->SetDataFileNames(DataFileNames);
        return graph;
      });
  previous_ = quill::project::InstallItemFactory(&factory_);
  project_ = std::make_unique<KFileViewProjectDoc>(docs_);
}

KGraphProject::~KGraphProject() {
  // The project is destroyed while the factory it was made with is still installed.
  project_.reset();
  quill::project::InstallItemFactory(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void KGraphProject::AddAmplifier(const std::string& name, int points) {
  const std::filesystem::path path = folder_ / (name + ".s2p");
  std::ofstream out(path);
  out << "! amplifier\n# GHz S MA R 50\n";
  for (int k = 0; k < points; ++k) {
    // Frequencies run evenly from 0.5 to 6 GHz; with 101 points, k = 50 gives 3.25.
    const double f = 0.5 + 5.5 * k / (points - 1);
    const double t = (f - 0.5) / 5.5;
    const double gain = std::pow(10.0, (18.0 - 2.2 * f) / 20.0);
    // Each line is a frequency followed by magnitude-angle pairs in Touchstone order S11, S21,
    // S12, S22; S21 falls from 16.9 dB at 0.5 GHz to 4.8 dB at 6 GHz.
    out << f << ' ' << 0.7 - 0.4 * t << ' ' << -60 - 200 * t << ' ' << gain << ' ' << 150 - 120 * f
        << ' ' << 0.05 << ' ' << 30 - 40 * t << ' ' << 0.5 - 0.2 * t << ' ' << -30 - 150 * t
        << '\n';
  }
  out.close();
  project_->AddDataFilePaths({path.string()}, kDataFileTouchstone, true, false);
}

void KGraphProject::AddFile(const std::string& fileName, const std::string& text) {
  const std::filesystem::path path = folder_ / fileName;
  std::ofstream(path) << text;
  project_->AddDataFilePaths({path.string()}, kDataFileTouchstone, true, false);
}

TOutputDocument& KGraphProject::AddGraph(const std::string& name, int type,
                                         const std::vector<std::string>& entries) {
  auto graph = std::make_unique<TOutputDocument>(docs_, name, type);
  graph->SetDataFileNames(DataFileNames);
  graph->SetDocumentTitle(name);
  TOutputDocument& added = *graph;
  project_->Graphs().AddGraph(std::move(graph));
  for (const std::string& entry : entries)
    added.AddTemplate(entry);
  return added;
}

void KGraphProject::Update() {
  project_->Update();
}

}  // namespace quill::testing
