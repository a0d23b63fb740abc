#pragma once
// A real project built in-process for the graph tests: Touchstone files written to a
// temporary folder, data file documents, simulators and measurements made by the
// program's own classes, and graph documents with measurement entries.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graph/output_document.h"
#include "platform/doc_manager.h"
#include "project/default_item_factory.h"
#include "project/file_view_project_doc.h"

namespace quill::testing {

class KGraphProject {
 public:
  KGraphProject();
  ~KGraphProject();
  KGraphProject(const KGraphProject&) = delete;
  KGraphProject& operator=(const KGraphProject&) = delete;

  /// Writes a two-port amplifier file of n points (0.5 to 6 GHz) and adds it.
  void AddAmplifier(const std::string& name, int points = 101);
  /// Writes a data file with the given text (name with its extension) and adds it.
  void AddFile(const std::string& fileName, const std::string& text);
  /// A graph of the kind with the given measurement entries.
  TOutputDocument& AddGraph(const std::string& name, int type,
                            const std::vector<std::string>& entries);
  /// Evaluates every measurement and tells the graphs (notification 120).
  void Update();

  KFileViewProjectDoc& Project() { return *project_; }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  KDocManager docs_{"test"};
  KDefaultProjectItemFactory factory_;
  KProjectItemFactory* previous_ = nullptr;
  std::unique_ptr<KFileViewProjectDoc> project_;
};

}  // namespace quill::testing
