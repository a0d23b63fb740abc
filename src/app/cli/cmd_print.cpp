// quillvue-cli print: prints a graph or a table of a project into a PDF file through the
// same printout and page protocol as the program's Print command, so printing can be
// checked without a printer or a display.
#include <QFontDatabase>
#include <charconv>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/cli_command.h"
#include "app/cli/cli_exit.h"
#include "app/cli/cli_graph_project.h"
#include "app/cli/offscreen_app.h"
#include "graph/graph_kind.h"
#include "graph/output_data_table.h"
#include "graph/output_document.h"
#include "platform/printout.h"
#include "platform/qt/print_device.h"
#include "platform/qt/qt_device_dc.h"
#include "platform/qt/qt_strings.h"
#include "project/file_view_project_doc.h"
#include "project/proj_tree_view.h"
#include "render/grid_view_base.h"

namespace {

// The three options --graph, --table and --tree are alternatives; RunPrint checks that exactly one
// was given only after parsing.
constexpr const char* kUsage =
    "Usage: quillvue-cli print PROJECT (--graph NAME | --table NAME | --tree) "
    "[--mode visible|whole|paged] "
    "[--pages A-B] --out FILE.pdf\n";

// Accepts one page ("5" sets from = to = 5) or a range ("2-4" sets 2 and 4). Each number must fill
// its whole part, so "3x" and "2-" fail. "4-2" fails because to < from, and "0" fails because
// pages start at 1.
bool ParsePages(const std::string& text, int& from, int& to) {
  const auto dash = text.find('-');
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (dash == std::string::npos) {
    const auto [p, e] = std::from_chars(begin, end, from);
    to = from;
    return e == std::errc() && p == end && from >= 1;
  }
  const auto [p1, e1] = std::from_chars(begin, begin + dash, from);
  const auto [p2, e2] = std::from_chars(begin + dash + 1, end, to);
  return e1 == std::errc() && p1 == begin + dash && e2 == std::errc() && p2 == end && from >= 1 &&
         to >= from;
}

// Any other word gives 0, which the --mode handler reports as an error. When no --mode is given,
// mode keeps its starting 0 and the view's own print mode is used.
int ModeOf(const std::string& text) {
  if (text == "visible") return quill::kPrintVisible;
  if (text == "whole") return quill::kPrintWhole;
  if (text == "paged") return quill::kPrintPaged;
  return 0;
}

// Parses the options, opens the project under an offscreen application, and builds the view that
// was asked for. It prints that view through a KPrintoutZUK into the PDF, reports the page count,
// then warns about missing data files.
int RunPrint(const std::vector<std::string>& args) {
  std::string projectPath;
  std::string out;
  std::string name;
  bool table = false;
  bool tree = false;
  int mode = 0;
  int from = 0;
  int to = 0;
  using Values = std::vector<std::string>;
  // The inner handler copies isTable by value, because the outer lambda's parameter is gone once
  // graphOrTable returns. Both options write the same name and flag, so the last of them given
  // wins.
  const auto graphOrTable = [&](bool isTable) {
    return [&, isTable](const Values& v) {
      table = isTable;
      name = v[0];
      return std::string();
    };
  };
  const auto noName = [&] { return name.empty(); };
  quill::cli::CliSyntax syntax{
      .command = "print",
      .usage = kUsage,
      .options =
          {{"--graph",
            {"NAME"},
            "print this graph (rectangular, Smith or polar)",
            graphOrTable(false),
            noName},
           {"--table", {"NAME"}, "print this table", graphOrTable(true), noName},
           {"--tree",
            {},
            "print the project tree, every item whether folded or not",
            [&](const Values&) {
              tree = true;
              return std::string();
            },
            [&] { return name.empty() && !tree; }},
           {"--mode",
            {"visible|whole|paged"},
            "what to print: what a newly opened window shows, the whole view on one page, or "
            "the view cut into pages (the default of tables and the tree)",
            [&](const Values& v) {
              // Only 0 counts as a bad word here.
              mode = ModeOf(v[0]);
              return mode == 0 ? std::string("--mode is visible, whole or paged") : std::string();
            }},
           {"--pages",
            {"A-B"},
            "print only pages A to B (or one page)",
            [&](const Values& v) {
              // On failure the returned text becomes the parse error.
              return ParsePages(v[0], from, to)
                         ? std::string()
                         : std::string("--pages wants A-B (1 <= A <= B) or one page");
            }},
           {"--out",
            {"FILE.pdf"},
            "the PDF file to write (A4 portrait)",
            quill::cli::StoreIn(out)}},
      .arguments = {{"PROJECT", "the project file"}},
      .takePositional = quill::cli::OneArgument(projectPath),
      .unknownOption = "unexpected argument '{}'",
      .extraPositional = "unexpected argument '{}'",
  };
  // A status here ends the run before anything is opened.
  if (const auto status = quill::cli::ParseArguments(syntax, args)) return *status;
  // The test is true when both a name and --tree are missing (true == true) or both are given
  // (false == false). Exactly one of them must be given.
  if (projectPath.empty() || out.empty() || name.empty() == !tree)
    return quill::cli::UsageError(syntax);
  // The suffix check is case-sensitive, so "OUT.PDF" is refused. The size test keeps compare from
  // reaching before the start of the string.
  if (out.size() < 4 || out.compare(out.size() - 4, 4, ".pdf") != 0) {
    std::cerr << "quillvue-cli print: " << out << ": the file name must end in .pdf\n";
    return 2;
  }
  quill::cli::TOffscreenApp app;
  // Called to load the font database before any view is measured or drawn.
  QFontDatabase::families();
  quill::cli::KCliGraphProject project;
  if (!project.Open(projectPath)) return 1;
  std::string error;
  // The view printed in the mode asked for, or in its own.
  const auto print = [&](const std::string& title, quill::KPrintableView& view) {
    // A mode of 0 means --mode was absent, so the view's own mode is used. PrintToPdf returns the
    // page count, or a negative number after filling error.
    quill::KPrintoutZUK printout(title, view, mode != 0 ? mode : view.GetPrintMode());
    return quill::qt::PrintToPdf(printout, quill::qt::ToQString(out), from, to, error);
  };
  int printed = -1;
  // Stays null for the tree, so no graph is passed to the missing-data warning as printed.
  const quill::TOutputDocument* printedGraph = nullptr;
  if (tree) {
    // The project tree as its window shows it, every item whatever is folded.
    KProjTreeView view(*project.Project());
    view.Rebuild();
    printed = print(project.Project()->GetTitle(), view);
  } else {
    quill::TOutputDocument* graph = project.Graph(name);
    if (graph == nullptr) {
      std::cerr << projectPath << ": no graph named '" << name << "'\n";
      return 1;
    }
    printedGraph = graph;
    // The graph's type must match the option used: a table asked for with --graph fails, and so
    // does a graph asked for with --table.
    const bool isTable = graph->Settings().graphType == kGraphTable;
    if (isTable != table) {
      std::cerr << name
                << (isTable ? ": a table; print it with --table\n"
                            : ": not a table; print it with --graph\n");
      return 1;
    }
    if (isTable) {
      quill::KOutputDataTable view(*graph);
      printed = print(graph->GetTitle(), view);
    } else {
      // The window as it first opens: the whole page in 1600 x 1000 pixels.
      quill::TGridViewBase view(*graph);
      quill::TGridViewBase::TWindow window;
      // Text is measured on a 1 x 1 offscreen image, so no display is needed.
      window.measureDC = []() -> std::unique_ptr<quill::KDC> {
        return std::make_unique<quill::qt::KQtImageDC>(1, 1);
      };
      view.SetClientSize(1600, 1000);
      view.AttachWindow(std::move(window));
      printed = print(graph->GetTitle(), view);
    }
  }
  // Negative only when PrintToPdf failed; error then holds its message.
  if (printed < 0) {
    std::cerr << error << '\n';
    return quill::cli::FinishRun(1);
  }
  // For example, "out.pdf: 1 page" or "out.pdf: 3 pages".
  std::cout << out << ": " << printed << (printed == 1 ? " page\n" : " pages\n");
  std::vector<const quill::TOutputDocument*> done;
  if (printedGraph != nullptr) done.push_back(printedGraph);
  quill::cli::WarnMissingDataFiles("print", project.MissingDataFiles(), done, "printed");
  return quill::cli::FinishRun(0);
}

// A namespace-scope object whose construction hands the command's name, synopsis, summary and
// RunPrint to CommandRegistrar.
const quill::cli::CommandRegistrar kRegisterPrint({
    "print",
    "print PROJECT (--graph NAME | --table NAME | --tree) [--mode visible|whole|paged] "
    "[--pages A-B] --out FILE.pdf",
    "prints a graph (whole, on one page), a table (paged, the column titles on every page) or "
    "the project tree (paged, every item) into an A4 PDF file; --pages chooses the pages",
    RunPrint,
});

}  // namespace
