// quillvue-cli table: writes what a graph's table view shows as comma-separated values.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/cli_command.h"
#include "app/cli/cli_exit.h"
#include "app/cli/cli_graph_project.h"
#include "graph/output_data_table.h"
#include "graph/output_document.h"
#include "platform/safe_file_system.h"

namespace {

constexpr const char* kUsage = "Usage: quillvue-cli table PROJECT --graph NAME [--out FILE.csv]\n";

// Opens the project, finds the named graph, and builds its table view. It writes the view's CSV to
// standard output or, through a temporary file, to --out, then warns about missing data files.
int RunTable(const std::vector<std::string>& args) {
  std::string projectPath;
  std::string graphName;
  std::string out;
  quill::cli::CliSyntax syntax{
      .command = "table",
      .usage = kUsage,
      .options = {{"--graph",
                   {"NAME"},
                   "the graph whose table view is written",
                   quill::cli::StoreIn(graphName)},
                  {"--out",
                   {"FILE.csv"},
                   "the file to write; without it, standard output",
                   quill::cli::StoreIn(out)}},
      .arguments = {{"PROJECT", "the project file"}},
      .takePositional = quill::cli::OneArgument(projectPath),
      .unknownOption = "unexpected argument '{}'",
      .extraPositional = "unexpected argument '{}'",
  };
  if (const auto status = quill::cli::ParseArguments(syntax, args)) return *status;
  if (projectPath.empty() || graphName.empty()) return quill::cli::UsageError(syntax);
  quill::cli::KCliGraphProject project;
  if (!project.Open(projectPath)) return 1;
  // Unlike render and print, this does not check the graph's type; any graph's table view is
  // written.
  quill::TOutputDocument* graph = project.Graph(graphName);
  if (graph == nullptr) {
    std::cerr << projectPath << ": no graph named '" << graphName << "'\n";
    return 1;
  }
  const quill::KOutputDataTable table(*graph);
  // The whole CSV text is built in memory before any of it is written.
  const std::string csv = table.CsvForm();
  // The warning is given only after the CSV has been written, so it follows the data on standard
  // output.
  const auto warn = [&] {
    quill::cli::WarnMissingDataFiles("table", project.MissingDataFiles(), {graph}, "written");
  };
  if (out.empty()) {
    std::cout << csv;
    // Flushing first means a failed write shows in good(), which turns the exit status into 1.
    std::cout.flush();
    warn();
    return quill::cli::FinishRun(std::cout.good() ? 0 : 1);
  }
  // Through a temporary file: a failed write keeps an older file of that name.
  try {
    ReplaceFileSafely(out, [&](std::ostream& file) { file << csv; });
  } catch (const std::exception&) {
    // The warning about missing data files is skipped when the write fails.
    std::cerr << out << ": cannot be written\n";
    return 1;
  }
  warn();
  return quill::cli::FinishRun(0);
}

const quill::cli::CommandRegistrar kRegisterTable({
    "table",
    "table PROJECT --graph NAME [--out FILE.csv]",
    "writes the rows and columns the graph's table view shows (frequency, then every "
    "measurement's values as the graph's table options format them) as CSV, to FILE or "
    "standard output",
    RunTable,
});

}  // namespace
