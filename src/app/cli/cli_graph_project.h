#pragma once
// Opening a project file for the command-line commands that work on its graphs: the
// program's own item makers, the file read by the project, every measurement evaluated.

#include <memory>
#include <string>
#include <vector>

#include "platform/doc_manager.h"
#include "platform/scripted_ui_services.h"
#include "platform/services.h"
#include "project/default_item_factory.h"
#include "project/file_view_project_doc.h"

namespace quill {
class TOutputDocument;
}

namespace quill::cli {

class KCliGraphProject {
 public:
  KCliGraphProject();
  ~KCliGraphProject();
  KCliGraphProject(const KCliGraphProject&) = delete;
  KCliGraphProject& operator=(const KCliGraphProject&) = delete;

  /// Reads the project and updates it; false with a message in `error`.
  bool Open(const std::string& path, std::string& error);
  KFileViewProjectDoc& Project() { return *project_; }
  /// The graph document of that name, or null.
  TOutputDocument* Graph(const std::string& name) const;
  /// The names of the graphs, in project order.
  std::vector<std::string> GraphNames() const;
  /// The messages the project would have shown in boxes.
  std::vector<std::string> Messages() const;

 private:
  KScriptedUIServices ui_;
  KPlatformServices previousServices_;
  KDefaultProjectItemFactory factory_;
  KProjectItemFactory* previousFactory_ = nullptr;
  KDocManager docs_{"quillvue-cli"};
  std::unique_ptr<KFileViewProjectDoc> project_;
};

/// "a.png" with graph "Gain" -> "a-Gain.png"; characters that are not safe in a file
/// name (path separators and the like) become "_".
std::string PathWithGraphName(const std::string& path, const std::string& graphName);

}  // namespace quill::cli
