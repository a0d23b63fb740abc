#pragma once
// What a project file holds, read completely before any of it reaches the project, so
// that a damaged file leaves the project as it was.

#include <memory>
#include <vector>

#include "datafile/file_format_buffer.h"
#include "datafile/interp_settings.h"
#include "depgraph/graph_item_node.h"
#include "project/sim_data_record.h"

struct KProjectFileImage {
  KFileFormatBuffer rawFormat;
  /// Paths resolved against the project's directory.
  std::vector<TSimDataRecord> dataFiles;
  /// Named and read, not yet in any project.
  std::vector<std::unique_ptr<TGraphItemNode>> graphs;
  int frequencyUnit = 9;
  int angleUnit = 19;
  bool autoUpdate = false;
  KInterpSettings interpolation;
};
