#include "app/project_items.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "datafile/file_data_document.h"
#include "graph/output_document.h"
#include "measure/measurement_manager.h"
#include "project/default_item_factory.h"
#include "project/file_view_project_doc.h"

namespace quill::app {

namespace {

// Looked up on every call: a graph lives inside the one current project, and asking late
// never leaves a graph pointing at a project that is gone.
std::vector<std::string> CurrentDataFileNames() {
  std::vector<std::string> names;
  const KFileViewProjectDoc* project = KFileViewProjectDoc::Current();
  if (project == nullptr) return names;
  names.reserve(project->DataFileCount());
  for (std::size_t i = 1; i <= project->DataFileCount(); ++i)
    names.push_back(project->DataFileRecord(i).name);
  return names;
}

}  // namespace

void InstallProjectItemMakers(KDefaultProjectItemFactory& factory) {
  factory.SetGraphMaker(
      [](KDocManager& manager, const std::string& typeKey) -> std::unique_ptr<TGraphItemNode> {
        int type = 0;
        if (typeKey == "grd") {
          type = kGraphRect;
        } else if (typeKey == "tbl") {
          type = kGraphTable;
        } else {
          return nullptr;
        }
        auto graph = std::make_unique<TOutputDocument>(manager, std::string(), type);
        graph->SetDataFileNames(CurrentDataFileNames);
        return graph;
      });
  factory.SetMeasurementsMaker([] { return std::make_unique<TMeasurementManager>(); });
}

std::vector<TMeasurementDialog::DataFile> MeasurementDialogDataFiles(const KProjectBase& project) {
  std::vector<TMeasurementDialog::DataFile> files;
  files.reserve(project.DataFileCount());
  for (std::size_t i = 1; i <= project.DataFileCount(); ++i) {
    TMeasurementDialog::DataFile file;
    file.name = project.DataFileRecord(i).name;
    if (auto* document = dynamic_cast<KFileDataDocument*>(project.FindDataFile(file.name))) {
      try {
        const int ports = document->PortCount();
        if (ports > 0) file.portCount = ports;
      } catch (const std::exception&) {
        // Recorded on the document; the dialog treats the file as fitting any kind.
      }
    }
    files.push_back(std::move(file));
  }
  return files;
}

}  // namespace quill::app
