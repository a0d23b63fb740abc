#pragma once
// How the project makes the items it owns. The application installs a factory that makes
// the real data file documents, simulators, graphs and measurement manager.

#include <memory>
#include <string>

#include "depgraph/graph_item_node.h"
#include "depgraph/owning_node_container.h"
#include "depgraph/sim_data_document.h"

class KDocManager;

class KProjectItemFactory {
 public:
  virtual ~KProjectItemFactory();
  /// A data file document ("S-Data Files") on the canonical path; null when it cannot be
  /// made.
  virtual std::unique_ptr<TSimDataDocument> CreateDataFileDocument(KDocManager& manager,
                                                                   const std::string& path) = 0;
  /// The file data simulator of that name ("FIL:" + data file name), or null.
  virtual std::unique_ptr<TBiGraphNode> CreateSimulator(const std::string& name) = 0;
  /// A new, untitled graph document of the type "grd" or "tbl", or null.
  virtual std::unique_ptr<TGraphItemNode> CreateGraph(KDocManager& manager,
                                                      const std::string& typeKey) = 0;
  /// The measurement manager (a container that finds or makes measurements by name).
  virtual std::unique_ptr<TOwningNodeContainer> CreateMeasurementManager() = 0;
};

namespace quill::project {
/// The installed factory, or null when none is installed (the project then makes nothing).
KProjectItemFactory* ItemFactory();
/// Installs `factory` (not owned); returns the previous one.
KProjectItemFactory* InstallItemFactory(KProjectItemFactory* factory);
}  // namespace quill::project
