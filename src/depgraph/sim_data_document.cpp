/*
 * Builds a data file document that is both a node and a data-file container, and checks whether
 * its file is write-protected on disk.
 */
#include "depgraph/sim_data_document.h"

#include <filesystem>
#include <system_error>

TSimDataDocument::TSimDataDocument(std::string name)
    : TBiGraphNode(std::move(name)), TGraphNodeContainer(kContainerDataFiles) {}

TSimDataDocument::~TSimDataDocument() = default;

bool TSimDataDocument::IsFileReadOnlyOnDisk() const {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(GetFilePath(), ec);
  // A missing file or a failed status call counts as writable. Only the owner write bit decides:
  // mode r--r--r-- gives read-only.
  if (ec || !fs::exists(status)) return false;
  return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}
