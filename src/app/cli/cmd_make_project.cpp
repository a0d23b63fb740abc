// quillvue-cli make-project: builds a project file (or template) from data files and
// graphs with the classes the program uses, so that projects can be made from scripts.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/cli_command.h"
#include "app/cli/cli_project.h"
#include "graph/output_document.h"
#include "project/sim_data_record.h"

namespace {

constexpr const char* kUsage =
    "Usage: quillvue-cli make-project OUT.prj [--template T.pjt] [--data FILE]... "
    "[--raw-data FILE]...\n"
    "         [--graph NAME --kind rect|smith|polar|table [--measure NAME]... "
    "[--measure-right NAME]... [--left-title TEXT] [--right-title TEXT]]...\n";

struct TGraphRequest {
  std::string name;
  int kind = 0;
  std::vector<std::pair<std::string, bool>> measures;  ///< name, on the right axis
  std::optional<std::string> leftTitle, rightTitle;    ///< Y axis titles of a rectangular graph
};

struct TOptions {
  std::string out;
  std::string templatePath;
  std::vector<std::pair<std::string, std::int32_t>> data;  ///< path, kind
  std::vector<TGraphRequest> graphs;
};

/// Reads the arguments into `o`; returns the exit status when the command ends here.
std::optional<int> Parse(const std::vector<std::string>& args, TOptions& o) {
  using Values = std::vector<std::string>;
  // The options that shape a graph apply to the last --graph before them.
  const auto ofGraph = [&o](std::string option, auto apply) {
    return [&o, option, apply](const Values& v) -> std::string {
      if (o.graphs.empty()) return option + " must follow --graph";
      return apply(o.graphs.back(), v[0]);
    };
  };
  const auto measure = [&](bool right) {
    return ofGraph(right ? "--measure-right" : "--measure",
                   [right](TGraphRequest& g, const std::string& name) {
                     g.measures.emplace_back(name, right);
                     return std::string();
                   });
  };
  quill::cli::CliSyntax syntax{
      .command = "make-project",
      .usage = kUsage,
      .options = {{"--template",
                   {"T.pjt"},
                   "start from the graphs of this project template",
                   [&](const Values& v) {
                     o.templatePath = v[0];
                     return std::string();
                   }},
                  {"--data",
                   {"FILE"},
                   "add a Touchstone data file (again for more)",
                   [&](const Values& v) {
                     o.data.emplace_back(v[0], kDataFileTouchstone);
                     return std::string();
                   }},
                  {"--raw-data",
                   {"FILE"},
                   "add a raw data file (again for more)",
                   [&](const Values& v) {
                     o.data.emplace_back(v[0], kDataFileRaw);
                     return std::string();
                   }},
                  {"--graph",
                   {"NAME"},
                   "add a graph; the options below shape the last one named",
                   [&](const Values& v) {
                     o.graphs.push_back({v[0], 0, {}, {}, {}});
                     return std::string();
                   }},
                  {"--kind",
                   {"rect|smith|polar|table"},
                   "the graph's kind (needed for every graph)",
                   ofGraph("--kind",
                           [](TGraphRequest& g, const std::string& kind) {
                             g.kind = quill::cli::GraphKindOfName(kind);
                             return g.kind == 0 ? "unknown graph kind '" + kind + "'"
                                                : std::string();
                           })},
                  {"--measure",
                   {"NAME"},
                   "put a measurement on the graph: source:label (amp:DB(|S[2,1]|)) or All "
                   "Files:label (one trace per data file)",
                   measure(false)},
                  {"--measure-right",
                   {"NAME"},
                   "the same on the right Y axis of a rectangular graph",
                   measure(true)},
                  {"--left-title",
                   {"TEXT"},
                   "the title of a rectangular graph's left Y axis",
                   ofGraph("--left-title",
                           [](TGraphRequest& g, const std::string& text) {
                             g.leftTitle = text;
                             return std::string();
                           })},
                  {"--right-title",
                   {"TEXT"},
                   "the title of a rectangular graph's right Y axis",
                   ofGraph("--right-title",
                           [](TGraphRequest& g, const std::string& text) {
                             g.rightTitle = text;
                             return std::string();
                           })}},
      .arguments = {{"OUT.prj",
                     "the project file to write; a name ending in .pjt writes a "
                     "template (no data files, only the All Files measurements)"}},
      .takePositional = quill::cli::OneArgument(o.out),
      .optionPrefix = "-",
      .unknownOption = "unknown option {}",
      .missingValue = "{} needs a value",
      .extraPositional = "only one output file",
  };
  if (const auto status = quill::cli::ParseArguments(syntax, args)) return status;
  if (o.out.empty()) return quill::cli::UsageError(syntax);
  for (const TGraphRequest& g : o.graphs) {
    if (g.kind == 0) return quill::cli::UsageError(syntax, "graph '" + g.name + "' needs --kind");
  }
  return std::nullopt;
}

/// A measurement name the project can show: a data file of the project (or All Files)
/// and a label the measurement catalogue knows.
bool CheckMeasure(KFileViewProjectDoc& project, const std::string& name) {
  const std::string source = quill::SourcePartOf(name);
  const std::string label = quill::LabelPartOf(name);
  if (name.find(':') == std::string::npos || label.empty()) {
    std::cerr << "quillvue-cli make-project: '" << name
              << "' is not a measurement name (source:label)\n";
    return false;
  }
  const bool allFiles = source == quill::kAllFilesSource;
  if (!allFiles && project.FindDataFile(source) == nullptr) {
    std::cerr << "quillvue-cli make-project: '" << name << "': no data file named '" << source
              << "'\n";
    return false;
  }
  // The label is checked on a data file (any, for All Files); without one it cannot be.
  const std::string probe =
      allFiles ? (project.DataFileCount() > 0 ? project.DataFileRecord(1).name : std::string())
               : source;
  if (!probe.empty() && project.Measurements().FindItem(probe + ":" + label, true) == nullptr) {
    std::cerr << "quillvue-cli make-project: '" << label << "' is not a measurement label\n";
    return false;
  }
  return true;
}

int RunMakeProject(const std::vector<std::string>& args) {
  TOptions o;
  if (const auto status = Parse(args, o)) return *status;
  quill::cli::KCliProjectSession session;
  KFileViewProjectDoc* project = nullptr;
  if (!o.templatePath.empty()) {
    project = session.OpenProject(o.templatePath);
    if (project == nullptr) {
      std::cerr << o.templatePath << ": cannot be read as a project template\n";
      return 1;
    }
    project->MakeUntitled("prj");
  } else {
    project = session.NewProject();
  }
  if (project == nullptr) return 1;

  for (const auto& [path, kind] : o.data) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      std::cerr << path << ": no such file\n";
      return 1;
    }
    if (!project->AddDataFilePaths({path}, kind, false, false)) {
      std::cerr << path << ": cannot be added as a data file\n";
      return 1;
    }
  }
  for (const TGraphRequest& request : o.graphs) {
    TGraphItemNode* graph = project->AddNamedGraph(request.name, request.kind);
    auto* document = dynamic_cast<quill::TOutputDocument*>(graph);
    if (document == nullptr) {
      std::cerr << "quillvue-cli make-project: graph '" << request.name
                << "' cannot be added (is the name taken?)\n";
      return 1;
    }
    if (request.leftTitle) document->Settings().rect.leftTitle = *request.leftTitle;
    if (request.rightTitle) document->Settings().rect.rightTitle = *request.rightTitle;
    for (const auto& [name, right] : request.measures) {
      if (!CheckMeasure(*project, name)) return 1;
      if (!document->AddTemplate(name)) continue;  // the same entry twice
      document->Template(static_cast<int>(document->Templates().size())).leftAxis = !right;
    }
  }

  const KDocTemplate* pjt = session.Docs().FindTemplate("pjt");
  if (pjt->Matches(o.out)) project->SetTemplate(pjt);
  project->SetDocPath(o.out);
  if (!project->Commit(true)) return 1;
  std::cout << o.out << ": " << (project->IsTemplate() ? 0 : project->DataFileCount())
            << " data files, " << project->GraphCount() << " graphs\n";
  return 0;
}

const quill::cli::CommandRegistrar kRegisterMakeProject({
    "make-project",
    "make-project OUT.prj [--template T.pjt] [--data FILE]... [--raw-data FILE]... [--graph "
    "NAME --kind rect|smith|polar|table [--measure NAME]... [--measure-right NAME]... "
    "[--left-title TEXT] [--right-title TEXT]]...",
    "writes a project file (or a .pjt template) holding the data files and graphs given; a "
    "measurement NAME is source:label or All Files:label, --measure-right puts it on the "
    "right Y axis; --left-title and --right-title name a rectangular graph's Y axes",
    RunMakeProject,
});

}  // namespace
