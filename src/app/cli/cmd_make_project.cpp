// quillvue-cli make-project: builds a project file (or template) from data files and
// graphs with the classes the program uses, so that projects can be made from scripts.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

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

/// Parses the arguments; prints what is wrong and returns false.
bool Parse(const std::vector<std::string>& args, TOptions& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    auto value = [&]() -> const std::string& { return args[++i]; };
    if (a == "--template" || a == "--data" || a == "--raw-data" || a == "--graph" ||
        a == "--kind" || a == "--measure" || a == "--measure-right" || a == "--left-title" ||
        a == "--right-title") {
      if (!hasValue) {
        std::cerr << "quillvue-cli make-project: " << a << " needs a value\n";
        return false;
      }
      const std::string& v = value();
      if (a == "--template") {
        o.templatePath = v;
      } else if (a == "--data" || a == "--raw-data") {
        o.data.emplace_back(v, a == "--data" ? kDataFileTouchstone : kDataFileRaw);
      } else if (a == "--graph") {
        o.graphs.push_back({v, 0, {}, {}, {}});
      } else if (o.graphs.empty()) {
        std::cerr << "quillvue-cli make-project: " << a << " must follow --graph\n";
        return false;
      } else if (a == "--kind") {
        o.graphs.back().kind = quill::cli::GraphKindOfName(v);
        if (o.graphs.back().kind == 0) {
          std::cerr << "quillvue-cli make-project: unknown graph kind '" << v << "'\n";
          return false;
        }
      } else if (a == "--left-title") {
        o.graphs.back().leftTitle = v;
      } else if (a == "--right-title") {
        o.graphs.back().rightTitle = v;
      } else {
        o.graphs.back().measures.emplace_back(v, a == "--measure-right");
      }
    } else if (!a.empty() && a.front() == '-') {
      std::cerr << "quillvue-cli make-project: unknown option " << a << '\n';
      return false;
    } else if (o.out.empty()) {
      o.out = a;
    } else {
      std::cerr << "quillvue-cli make-project: only one output file\n";
      return false;
    }
  }
  if (o.out.empty()) return false;
  for (const TGraphRequest& g : o.graphs) {
    if (g.kind == 0) {
      std::cerr << "quillvue-cli make-project: graph '" << g.name << "' needs --kind\n";
      return false;
    }
  }
  return true;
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
  if (!Parse(args, o)) {
    std::cerr << kUsage;
    return 2;
  }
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
