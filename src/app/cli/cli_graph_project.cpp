#include "app/cli/cli_graph_project.h"

#include <cctype>
#include <filesystem>

#include "graph/output_document.h"
#include "measure/measurement_manager.h"
#include "platform/fp_errors.h"
#include "platform/services.h"
#include "units/units.h"

namespace quill::cli {

namespace {
std::vector<std::string> CurrentDataFileNames() {
  std::vector<std::string> names;
  if (const KFileViewProjectDoc* p = KFileViewProjectDoc::Current()) {
    for (std::size_t i = 1; i <= p->DataFileCount(); ++i)
      names.push_back(p->DataFileRecord(i).name);
  }
  return names;
}
}  // namespace

KCliGraphProject::KCliGraphProject() {
  KPlatformServices services;
  services.ui = &ui_;
  previousServices_ = quill::platform::Install(services);
  factory_.SetGraphMaker(
      [](KDocManager& manager, const std::string& key) -> std::unique_ptr<TGraphItemNode> {
        if (key != "grd" && key != "tbl") return nullptr;
        auto graph = std::make_unique<TOutputDocument>(manager, std::string(),
                                                       key == "tbl" ? kGraphTable : kGraphRect);
        graph->SetDataFileNames(CurrentDataFileNames);
        return graph;
      });
  factory_.SetMeasurementsMaker([] { return std::make_unique<TMeasurementManager>(); });
  previousFactory_ = quill::project::InstallItemFactory(&factory_);
  ResetUnits();
  project_ = std::make_unique<KFileViewProjectDoc>(docs_);
}

KCliGraphProject::~KCliGraphProject() {
  project_.reset();
  quill::project::InstallItemFactory(previousFactory_);
  quill::platform::Install(previousServices_);
}

bool KCliGraphProject::Open(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path + ": no such project file";
    return false;
  }
  quill::fp::ResetFloatingPoint();
  if (!project_->Open(path)) {
    error = path + ": cannot be read as a project";
    for (const std::string& m : Messages())
      error += "\n  " + m;
    return false;
  }
  project_->Update();
  return true;
}

TOutputDocument* KCliGraphProject::Graph(const std::string& name) const {
  return dynamic_cast<TOutputDocument*>(project_->FindGraph(name));
}

std::vector<std::string> KCliGraphProject::GraphNames() const {
  std::vector<std::string> names;
  for (std::size_t i = 1; i <= project_->GraphCount(); ++i)
    names.push_back(project_->GraphName(i));
  return names;
}

std::vector<std::string> KCliGraphProject::Messages() const {
  std::vector<std::string> messages;
  for (const KRecordedBox& box : ui_.boxes)
    messages.push_back(box.caption + ": " + box.text);
  return messages;
}

std::string PathWithGraphName(const std::string& path, const std::string& graphName) {
  std::string safe;
  for (const char c : graphName) {
    const auto u = static_cast<unsigned char>(c);
    const bool ok =
        std::isalnum(u) != 0 || c == '-' || c == '_' || c == '.' || c == ' ' || u >= 0x80;
    safe += ok ? c : '_';
  }
  // Never a hidden file or a parent folder.
  if (safe.empty() || safe.front() == '.') safe.insert(safe.begin(), '_');
  const std::filesystem::path p(path);
  std::filesystem::path result = p.parent_path() / (p.stem().string() + "-" + safe);
  result += p.extension();
  return result.string();
}

}  // namespace quill::cli
