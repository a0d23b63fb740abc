/*
 * Makes the project's items: data file documents named from their path, file data simulators for
 * names that carry the simulator prefix, and graphs and the measurement manager through makers set
 * from outside, which yield null while unset.
 */
#include "project/default_item_factory.h"

#include <filesystem>

#include "datafile/file_data_document.h"
#include "datafile/file_data_simulator.h"
#include "project/project_base.h"

std::unique_ptr<TSimDataDocument> KDefaultProjectItemFactory::CreateDataFileDocument(
    KDocManager& manager, const std::string& path) {
  return std::make_unique<KFileDataDocument>(manager, path, DisplayNameOfPath(path));
}

std::unique_ptr<TBiGraphNode> KDefaultProjectItemFactory::CreateSimulator(const std::string& name) {
  const std::string prefix = KFileDataSimulator::kPrefix;
  // rfind at position 0 tests for the prefix. A name without it gives null; otherwise the rest
  // after the prefix names the simulator.
  if (name.rfind(prefix, 0) != 0) return nullptr;
  auto simulator = std::make_unique<KFileDataSimulator>(name.substr(prefix.size()));
  simulator->SetInterpSettings(&KProjectBase::InterpSettings());
  return simulator;
}

std::unique_ptr<TGraphItemNode> KDefaultProjectItemFactory::CreateGraph(
    KDocManager& manager, const std::string& typeKey) {
  return graphMaker_ ? graphMaker_(manager, typeKey) : nullptr;
}

std::unique_ptr<TOwningNodeContainer> KDefaultProjectItemFactory::CreateMeasurementManager() {
  return measurementsMaker_ ? measurementsMaker_() : nullptr;
}
