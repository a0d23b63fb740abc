// quillvue-cli info: prints what a project file holds.
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/cli_command.h"
#include "app/cli/cli_graph_project.h"
#include "app/cli/cli_project.h"
#include "graph/output_document.h"
#include "project/sim_data_record.h"

namespace {

// Opens the project through a CLI session and prints its data files, then each graph with its
// traces. It returns 1 when the project cannot be opened or the output stream failed.
int RunInfo(const std::vector<std::string>& args) {
  std::string path;
  int taken = 0;
  quill::cli::CliSyntax syntax{
      .command = "info",
      .usage = "Usage: quillvue-cli info PROJECT\n",
      .options = {},
      .arguments = {{"PROJECT", "the project file (.prj) or template (.pjt)"}},
      .takePositional =
          [&](const std::string& arg) {
            path = arg;
            // Only the first positional is accepted. A second one makes the lambda return false,
            // which ParseArguments gets as a refusal.
            return ++taken == 1;
          },
      .optionPrefix = "-",
  };
  if (const auto status = quill::cli::ParseArguments(syntax, args)) return *status;
  if (taken == 0) return quill::cli::UsageError(syntax);
  quill::cli::KCliProjectSession session;
  KFileViewProjectDoc* project = session.OpenProject(path);
  if (project == nullptr) return 1;
  std::cout << "project: " << path << (project->IsTemplate() ? " (template)" : "") << '\n';
  std::cout << "data files: " << project->DataFileCount() << '\n';
  // Data files and graphs are numbered from 1.
  for (std::size_t i = 1; i <= project->DataFileCount(); ++i) {
    const TSimDataRecord& r = project->DataFileRecord(i);
    std::cout << "  " << r.name << '\t' << (r.kind == kDataFileRaw ? "raw" : "touchstone") << '\t'
              << r.path << '\n';
  }
  std::cout << "graphs: " << project->GraphCount() << '\n';
  for (std::size_t i = 1; i <= project->GraphCount(); ++i) {
    const TGraphItemNode& graph = project->Graphs().GraphAt(i);
    std::cout << "  " << graph.GetName() << '\t' << quill::cli::GraphKindName(graph.GetGraphType())
              << '\n';
    const auto* document = dynamic_cast<const quill::TOutputDocument*>(&graph);
    // Graphs that are not output documents show only their name and kind.
    if (document == nullptr) continue;
    // Traces in order; a template has no data files, so its entries are shown instead.
    if (project->DataFileCount() == 0) {
      for (const auto& t : document->Templates())
        std::cout << "    " << t.name << (t.leftAxis ? "" : "\t(right)") << '\n';
      continue;
    }
    for (int k = 1; k <= document->MeasurementCount(); ++k) {
      const quill::TMeasurementRecord& record = document->Record(k);
      const auto& templates = document->Templates();
      // templateIndex counts from 1 into Templates(). Index 2 reads templates[1], and 0 or any
      // index out of range is shown on the left axis.
      const auto t = static_cast<std::size_t>(record.templateIndex);
      const bool right = t >= 1 && t <= templates.size() && !templates[t - 1].leftAxis;
      std::cout << "    " << record.name << (right ? "\t(right)" : "") << '\n';
    }
  }
  std::cout.flush();
  // Warns about missing data files only after the listing has been flushed.
  quill::cli::WarnMissingDataFiles("info", session.MissingDataFiles(), {}, "listed");
  return std::cout.good() ? 0 : 1;
}

const quill::cli::CommandRegistrar kRegisterInfo({
    "info",
    "info PROJECT",
    "prints a project file's data files (name, kind, path), its graphs (name, kind) and each "
    "graph's measurement names in trace order ((right) for the right Y axis)",
    RunInfo,
});

}  // namespace
