// quillvue-cli render: writes the pages of a project's graphs as PNG, SVG or PDF files,
// drawn as the graph windows draw them.
#include <QFontDatabase>
#include <QGuiApplication>
#include <charconv>
#include <exception>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/cli_command.h"
#include "app/cli/cli_exit.h"
#include "app/cli/cli_graph_project.h"
#include "app/cli/offscreen_app.h"
#include "graph/graph_kind.h"
#include "graph/output_document.h"
#include "render/ui/graph_export.h"

namespace {

constexpr const char* kUsage =
    "Usage: quillvue-cli render PROJECT [--graph NAME]... --out FILE [--size WxH]\n";
constexpr int kMaxSide = 10000;

// The first 'x' or 'X' splits the two numbers, and each number must fill its part. "800x600" gives
// 800 and 600. "800X" fails, and so does "8x600", because each side must be from 16 to kMaxSide.
bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const auto [p1, e1] = std::from_chars(begin, begin + x, w);
  const auto [p2, e2] = std::from_chars(begin + x + 1, begin + text.size(), h);
  return e1 == std::errc() && p1 == begin + x && e2 == std::errc() && p2 == begin + text.size() &&
         w >= 16 && h >= 16 && w <= kMaxSide && h <= kMaxSide;
}

// Parses the options and checks the file's extension. It then reads the project on a second thread
// while the font database loads, chooses the graphs, and exports each one to its own file.
// Failures for single graphs are collected into the exit status.
int RunRender(const std::vector<std::string>& args) {
  std::string projectPath;
  std::string out;
  std::vector<std::string> graphs;
  // These defaults stay when --size is absent or its text fails to parse.
  int width = 1600;
  int height = 1000;
  using Values = std::vector<std::string>;
  quill::cli::CliSyntax syntax{
      .command = "render",
      .usage = kUsage,
      .options =
          {{"--graph",
            {"NAME"},
            "draw this graph (again for more); without it every rectangular, Smith and polar "
            "graph of the project",
            [&](const Values& v) {
              // Each repeat appends a name, and graphs are drawn in the order given.
              graphs.push_back(v[0]);
              return std::string();
            }},
           {"--out",
            {"FILE"},
            "the picture to write, PNG, SVG or PDF by its extension; with several graphs each "
            "file name gets '-' and the graph's name",
            quill::cli::StoreIn(out)},
           {"--size",
            {"WxH"},
            "the page in pixels, 16 to 10000 each (default 1600x1000)",
            [&](const Values& v) {
              return ParseSize(v[0], width, height)
                         ? std::string()
                         : std::string("--size wants WxH, 16 to 10000 pixels each");
            }}},
      .arguments = {{"PROJECT", "the project file"}},
      .takePositional = quill::cli::OneArgument(projectPath),
      .unknownOption = "unexpected argument '{}'",
      .extraPositional = "unexpected argument '{}'",
  };
  if (const auto status = quill::cli::ParseArguments(syntax, args)) return *status;
  if (projectPath.empty() || out.empty()) return quill::cli::UsageError(syntax);
  // The extension is checked before the project is read, so a bad file name fails at once with
  // status 2.
  if (!quill::qt::ExportFormatOf(out)) {
    std::cerr << "quillvue-cli render: " << out
              << ": the file name must end in .png, .svg or .pdf\n";
    return 2;
  }
  quill::cli::TOffscreenApp app;
  quill::cli::KCliGraphProject project;
  // The project is read and evaluated on a second thread while this one loads the font
  // database, which the first text drawn would otherwise wait for. The reader touches
  // nothing of Qt's, and nothing here touches the project until it is joined.
  bool opened = false;
  std::exception_ptr failure;  // reported as if the project had been read here
  // Every exception is caught in the thread, because one leaving a std::thread body ends the
  // program. It is rethrown on this thread after the join.
  std::thread reader([&] {
    try {
      opened = project.Open(projectPath);
    } catch (...) {
      failure = std::current_exception();
    }
  });
  QFontDatabase::families();
  // Both opened and failure are read only after the join.
  reader.join();
  if (failure) std::rethrow_exception(failure);
  if (!opened) return 1;
  // Without --graph, every graph that is not a table is drawn, in the order GraphNames gives.
  const bool named = !graphs.empty();
  if (!named) {
    for (const std::string& name : project.GraphNames()) {
      const quill::TOutputDocument* g = project.Graph(name);
      if (g != nullptr && g->Settings().graphType != kGraphTable) graphs.push_back(name);
    }
    if (graphs.empty()) {
      std::cerr << projectPath << ": the project has no graph to render\n";
      return 1;
    }
  }
  int status = 0;
  std::string error;
  std::vector<const quill::TOutputDocument*> drawn;
  // A failing graph sets status to 1, but the loop goes on with the others.
  for (const std::string& name : graphs) {
    quill::TOutputDocument* graph = project.Graph(name);
    if (graph == nullptr) {
      std::cerr << projectPath << ": no graph named '" << name << "'\n";
      status = 1;
      continue;
    }
    if (graph->Settings().graphType == kGraphTable) {
      std::cerr << name << ": a table; use 'quillvue-cli table' for it\n";
      status = 1;
      continue;
    }
    // The count includes names that fail, so two names give suffixed paths even if one of them is
    // missing.
    const std::string path = graphs.size() > 1 ? quill::cli::PathWithGraphName(out, name) : out;
    if (!quill::qt::ExportGraphPage(*graph, path, width, height, error)) {
      std::cerr << error << '\n';
      status = 1;
      continue;
    }
    // Only graphs that were actually exported count as drawn in the warning.
    drawn.push_back(graph);
  }
  quill::cli::WarnMissingDataFiles("render", project.MissingDataFiles(), drawn, "drawn");
  return quill::cli::FinishRun(status);
}

const quill::cli::CommandRegistrar kRegisterRender({
    "render",
    "render PROJECT [--graph NAME]... --out FILE [--size WxH]",
    "draws the project's graphs (or the named ones) as the graph windows show them into a PNG, "
    "SVG or PDF file chosen by FILE's extension; with several graphs each file name gets '-' "
    "and the graph's name; default size 1600x1000",
    RunRender,
});

}  // namespace
