// quillvue-cli make-project: builds a project file (or template) from data files and
// graphs with the classes the program uses, so that projects can be made from scripts.
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/cli_command.h"
#include "app/cli/cli_project.h"
#include "graph/marker.h"
#include "graph/output_document.h"
#include "project/sim_data_record.h"
#include "units/units.h"

namespace {

// Printed through the syntax when the arguments are wrong.
constexpr const char* kUsage =
    "Usage: quillvue-cli make-project OUT.prj [--template T.pjt] [--data FILE]... "
    "[--raw-data FILE]...\n"
    "         [--graph NAME --kind rect|smith|polar|table [--measure NAME]... "
    "[--measure-right NAME]... [--left-title TEXT] [--right-title TEXT]\n"
    "          [--marker MEASUREMENT@WHERE [--delta K]]...]...\n";

// Collects one --graph and the options after it, until RunMakeProject turns it into a graph.
struct TGraphRequest {
  std::string name;
  // 0 until --kind names a kind; Parse refuses a graph still at 0.
  int kind = 0;
  std::vector<std::pair<std::string, bool>> measures;  ///< name, on the right axis
  std::optional<std::string> leftTitle, rightTitle;    ///< Y axis titles of a rectangular graph
  std::vector<quill::KMarker> markers;                 ///< numbered 1, 2, ... in order given
};

constexpr const char* kWhereHelp = "a frequency (2.4GHz, 900MHz, 1e9), max, min or bwN";

/// Reads a --marker text, MEASUREMENT@WHERE, into `marker`; returns "" or what is wrong.
std::string ReadMarkerText(const std::string& text, quill::KMarker& marker) {
  const std::string quoted = "--marker '" + text + "': ";
  // The last '@' splits the text, so "amp:DB(|S[2,1]|)@2.4GHz" gives the trace "amp:DB(|S[2,1]|)"
  // and WHERE "2.4GHz".
  const std::size_t at = text.rfind('@');
  if (at == std::string::npos) return quoted + "expected MEASUREMENT@WHERE, WHERE " + kWhereHelp;
  marker.trace = text.substr(0, at);
  const std::string where = text.substr(at + 1);
  // The trace must have a ':' with a non-empty source before it and a non-empty label after it.
  if (marker.trace.find(':') == std::string::npos || quill::LabelPartOf(marker.trace).empty() ||
      quill::SourcePartOf(marker.trace).empty())
    return quoted + "'" + marker.trace + "' is not a measurement name (source:label)";
  // Lowercasing lets MAX, Min and BW3 be read as max, min and bw3.
  std::string lower;
  for (const char c : where)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "max" || lower == "min") {
    marker.search =
        lower == "max" ? quill::KMarkerSearch::kMaximum : quill::KMarkerSearch::kMinimum;
    marker.tracking = true;
    return {};
  }
  // rfind from position 0 tests only whether the text starts with "bw".
  if (lower.rfind("bw", 0) == 0) {
    // A number after "bw" and nothing else: the level below the maximum, in dB.
    const std::string n = where.substr(2);
    double db = 0.0;
    const auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), db);
    // The whole rest must be a finite number above 0. "bw", "bw0", "bw-3" and "bw3dB" are refused.
    if (n.empty() || error != std::errc() || end != n.data() + n.size() || !std::isfinite(db) ||
        db <= 0.0)
      return quoted + "bwN needs N, the level below the maximum in dB, a number above 0 (bw3)";
    // A bandwidth marker also searches for the maximum and keeps tracking it.
    marker.search = quill::KMarkerSearch::kMaximum;
    marker.tracking = true;
    marker.bandwidth = true;
    marker.bandwidthDb = db;
    return {};
  }
  const std::optional<double> hertz = ReadFrequencyText(where);
  // ReadFrequencyText gives no value for text it cannot read as a frequency.
  if (!hertz) return quoted + "'" + where + "' is not " + kWhereHelp;
  marker.frequency = *hertz;
  return {};
}

// Everything Parse reads from the command line, used by RunMakeProject.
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
    // option is captured by value because the returned lambda outlives this call.
    return [&o, option, apply](const Values& v) -> std::string {
      if (o.graphs.empty()) return option + " must follow --graph";
      return apply(o.graphs.back(), v[0]);
    };
  };
  // --delta belongs to the --marker just before it: every option taken notes its name.
  std::string previousOption;
  // Marker numbers come from FreeMarkerNumber, which gives 0 once the graph is full.
  const auto marker = [&o](const Values& v) -> std::string {
    if (o.graphs.empty()) return "--marker must follow --graph";
    TGraphRequest& g = o.graphs.back();
    quill::KMarker m;
    if (std::string error = ReadMarkerText(v[0], m); !error.empty()) return error;
    m.number = quill::FreeMarkerNumber(g.markers);
    if (m.number == 0)
      return "graph '" + g.name + "' has " + std::to_string(quill::kMaxMarkers) +
             " markers, the most a graph holds";
    g.markers.push_back(std::move(m));
    return {};
  };
  const auto delta = [&o, &previousOption](const Values& v) -> std::string {
    // previousOption is set after each option runs. "--marker X --delta 1" works, but another
    // option or a positional between them breaks the pairing.
    if (previousOption != "--marker") return "--delta must follow --marker";
    std::vector<quill::KMarker>& markers = o.graphs.back().markers;
    int k = 0;
    const auto [end, error] = std::from_chars(v[0].data(), v[0].data() + v[0].size(), k);
    const bool number = error == std::errc() && end == v[0].data() + v[0].size();
    if (!number) return "--delta '" + v[0] + "': K is a marker number (1, 2, ...)";
    // K must be a lower number than the new marker's own: marker 3 accepts 1 or 2.
    if (k < 1 || k >= markers.back().number)
      return "--delta " + v[0] + ": graph '" + o.graphs.back().name + "' has no marker " + v[0] +
             " before marker " + std::to_string(markers.back().number);
    markers.back().reference = k;
    return {};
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
                     // A new graph starts with kind 0, no measures, no titles and no markers.
                     o.graphs.push_back({v[0], 0, {}, {}, {}, {}});
                     return std::string();
                   }},
                  {"--kind",
                   {"rect|smith|polar|table"},
                   "the graph's kind (needed for every graph)",
                   ofGraph("--kind",
                           [](TGraphRequest& g, const std::string& kind) {
                             // GraphKindOfName gives 0 for a name it does not know, which is
                             // reported here.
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
                           })},
                  {"--marker",
                   {"MEASUREMENT@WHERE"},
                   "put a marker on a trace of the graph (MEASUREMENT is added to the graph "
                   "when it is not there yet); WHERE is a frequency with its unit (2.4GHz, "
                   "900MHz, 1e9 in hertz), max or min (a marker that finds the largest or "
                   "smallest value again whenever the data change) or bwN (one at the maximum "
                   "reading the N dB bandwidth around it: bw3); markers are numbered 1, 2, ... "
                   "in order, at most 16 a graph",
                   marker},
                  {"--delta",
                   {"K"},
                   "right after a --marker: show that marker relative to marker K of the graph",
                   delta}},
      .arguments = {{"OUT.prj",
                     "the project file to write; a name ending in .pjt writes a "
                     "template (no data files, only the All Files measurements)"}},
      .takePositional = quill::cli::OneArgument(o.out),
      .optionPrefix = "-",
      .unknownOption = "unknown option {}",
      .missingValue = "{} needs a value",
      .extraPositional = "only one output file",
  };
  // Each take is wrapped so that previousOption is written only after the option's own take has
  // run. --delta reads the name of the option before it, not its own.
  for (quill::cli::CliOption& option : syntax.options) {
    option.take = [&previousOption, name = option.name,
                   take = std::move(option.take)](const Values& v) {
      std::string error = take(v);
      previousOption = name;
      return error;
    };
  }
  // A positional clears previousOption, so OUT between --marker and --delta keeps the --delta from
  // attaching.
  const auto takeOut = std::move(syntax.takePositional);
  syntax.takePositional = [&previousOption, takeOut](const std::string& arg) {
    previousOption.clear();
    return takeOut(arg);
  };
  if (const auto status = quill::cli::ParseArguments(syntax, args)) return status;
  if (o.out.empty()) return quill::cli::UsageError(syntax);
  // Checked after parsing because --kind may come after any other option of its graph.
  for (const TGraphRequest& g : o.graphs) {
    if (g.kind == 0) return quill::cli::UsageError(syntax, "graph '" + g.name + "' needs --kind");
  }
  return std::nullopt;
}

/// A measurement name the project can show: a data file of the project (or All Files)
/// and a label the measurement catalogue knows.
bool CheckMeasure(KFileViewProjectDoc& project, const std::string& name) {
  // Parsing the name into source and label comes before the ':' check, which rejects names without
  // a separator.
  const std::string source = quill::SourcePartOf(name);
  const std::string label = quill::LabelPartOf(name);
  if (name.find(':') == std::string::npos || label.empty()) {
    std::cerr << "quillvue-cli make-project: '" << name
              << "' is not a measurement name (source:label)\n";
    return false;
  }
  const bool allFiles = source == quill::kAllFilesSource;
  // A named source must already be a data file of the project, so --data must add it first.
  if (!allFiles && project.FindDataFile(source) == nullptr) {
    std::cerr << "quillvue-cli make-project: '" << name << "': no data file named '" << source
              << "'\n";
    return false;
  }
  // The label is checked on a data file (any, for All Files); without one it cannot be.
  const std::string probe =
      allFiles ? (project.DataFileCount() > 0 ? project.DataFileRecord(1).name : std::string())
               : source;
  // An All Files measurement in a project without data files leaves probe empty, and the label
  // goes unchecked.
  if (!probe.empty() && project.Measurements().FindItem(probe + ":" + label, true) == nullptr) {
    std::cerr << "quillvue-cli make-project: '" << label << "' is not a measurement label\n";
    return false;
  }
  return true;
}

/// Whether the graph's record comes from an All Files entry.
bool OfAllFiles(const quill::TOutputDocument& graph, int record) {
  // templateIndex counts from 1. 0 or an index out of range is not treated as All Files.
  const int entry = graph.Record(record).templateIndex;
  return entry >= 1 && entry <= static_cast<int>(graph.Templates().size()) &&
         graph.Templates()[static_cast<std::size_t>(entry - 1)].allFiles;
}

// Opens the template or starts a new project, adds the data files, then the graphs with their
// entries and markers. It places any searching markers and commits to OUT. Any error ends the
// command with 1 before the commit.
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
    // The error_code overload reports a missing path through the return value instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
      std::cerr << path << ": no such file\n";
      return 1;
    }
    if (!project->AddDataFilePaths({path}, kind, false, false)) {
      std::cerr << path << ": cannot be added as a data file\n";
      return 1;
    }
  }
  const KDocTemplate* pjt = session.Docs().FindTemplate("pjt");
  // OUT matching the pjt document template, for example "x.pjt", writes a template.
  const bool asTemplate = pjt->Matches(o.out);
  std::vector<quill::TOutputDocument*> markerGraphs;
  std::size_t markerCount = 0;
  for (const TGraphRequest& request : o.graphs) {
    // The graph must come back as an output document; otherwise it counts as not added.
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
      // The entry just added is the last one, and its 1-based index is the size of Templates().
      document->Template(static_cast<int>(document->Templates().size())).leftAxis = !right;
    }
    // A marker's measurement joins the graph when no entry shows it yet.
    for (const quill::KMarker& marker : request.markers) {
      // FindTraceRecord gives 0 when no record of the graph shows the measurement.
      if (document->FindTraceRecord(marker.trace) == 0) {
        if (!CheckMeasure(*project, marker.trace)) return 1;
        document->AddTemplate(marker.trace);
      }
      // Refused rather than lost: the file would not keep such a marker.
      const int record = document->FindTraceRecord(marker.trace);
      const char* why = nullptr;
      if (record == 0)
        why = "has no trace of it (All Files needs a data file given with --data)";
      else if (asTemplate && !OfAllFiles(*document, record))
        why = "is in a template, which keeps markers on All Files measurements only";
      if (why != nullptr) {
        std::cerr << "quillvue-cli make-project: marker " << marker.number << " on '"
                  << marker.trace << "': graph '" << request.name << "' " << why << '\n';
        return 1;
      }
    }
    if (!request.markers.empty()) {
      // Markers are set only after every marker of the graph has passed the checks above.
      document->SetMarkers(request.markers);
      markerGraphs.push_back(document);
      markerCount += request.markers.size();
    }
  }
  // The searching markers start where their search lands on the data now; they search
  // again whenever the project is updated.
  if (!markerGraphs.empty()) {
    // Update runs first so that the traces hold data before TrackMarkers searches them.
    project->Update();
    for (quill::TOutputDocument* graph : markerGraphs)
      quill::TrackMarkers(*graph);
  }

  // The template is set before the path and the commit, so the file is written as a template.
  if (asTemplate) project->SetTemplate(pjt);
  project->SetDocPath(o.out);
  if (!project->Commit(true)) return 1;
  // A template reports 0 data files.
  std::cout << o.out << ": " << (project->IsTemplate() ? 0 : project->DataFileCount())
            << " data files, " << project->GraphCount() << " graphs";
  if (markerCount > 0) std::cout << ", " << markerCount << " markers";
  std::cout << '\n';
  return 0;
}

// Registers make-project under its name, synopsis and description, with RunMakeProject as the
// handler.
const quill::cli::CommandRegistrar kRegisterMakeProject({
    "make-project",
    "make-project OUT.prj [--template T.pjt] [--data FILE]... [--raw-data FILE]... [--graph "
    "NAME --kind rect|smith|polar|table [--measure NAME]... [--measure-right NAME]... "
    "[--left-title TEXT] [--right-title TEXT] [--marker MEASUREMENT@WHERE [--delta K]]...]...",
    "writes a project file (or a .pjt template) holding the data files and graphs given; a "
    "measurement NAME is source:label or All Files:label, --measure-right puts it on the "
    "right Y axis; --left-title and --right-title name a rectangular graph's Y axes; --marker puts "
    "a "
    "marker at a frequency (amp:DB(|S[2,1]|)@2.4GHz), at the maximum or minimum (@max, "
    "@min) or reading the N dB bandwidth (@bw3), --delta K makes it relative to marker K",
    RunMakeProject,
});

}  // namespace
