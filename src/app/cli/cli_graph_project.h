#pragma once
// A project opened for the commands that draw or tabulate its graphs: read through the
// project session, every measurement evaluated, the graphs found by name.

#include <string>
#include <vector>

#include "app/cli/cli_project.h"

namespace quill {
class TOutputDocument;
}

namespace quill::cli {

class KCliGraphProject {
 public:
  /// Reads the project and updates it; false when it cannot be read (the reason went to
  /// standard error).
  bool Open(const std::string& path);
  /// The graph document of that name, or null.
  TOutputDocument* Graph(const std::string& name) const;
  /// The names of the graphs, in project order.
  std::vector<std::string> GraphNames() const;
  /// The project read, or null.
  KFileViewProjectDoc* Project() const { return project_; }
  /// The data files the project names that the disk does not hold (left out of it).
  std::vector<TSimDataRecord> MissingDataFiles() const { return session_.MissingDataFiles(); }

 private:
  KCliProjectSession session_;
  KFileViewProjectDoc* project_ = nullptr;
};

/// Warns on standard error, once for each data file the project names that is not on disk,
/// which of the graphs `done` went without it ("drawn", "printed", "written"):
///   quillvue-cli render: warning: data file 'amp' not found (/d/amp.s2p); Gain drawn without it
/// A warning, not a failure: what the other data files give is there.
void WarnMissingDataFiles(const std::string& command, const std::vector<TSimDataRecord>& missing,
                          const std::vector<const TOutputDocument*>& done, const std::string& verb);

/// "a.png" with graph "Gain" -> "a-Gain.png"; characters that are not safe in a file
/// name (path separators and the like) become "_".
std::string PathWithGraphName(const std::string& path, const std::string& graphName);

}  // namespace quill::cli
