// quillvue-cli markers: what the markers of a project's graphs read, as comma-separated
// values, after the project was updated (searching markers find their place on the data as
// they are now).
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/cli_command.h"
#include "app/cli/cli_exit.h"
#include "app/cli/cli_graph_project.h"
#include "graph/marker.h"
#include "graph/output_data_table.h"
#include "graph/output_document.h"
#include "platform/double_text.h"

namespace {

constexpr const char* kUsage = "Usage: quillvue-cli markers PROJECT [--graph NAME]...\n";

// One header for every table: a real trace fills value (and delta_value), a complex one
// value and value_im (and delta_db, delta_deg); what does not apply stays empty.
constexpr const char* kHeader =
    "graph,marker,measurement,frequency_hz,value,value_im,reference,delta_frequency_hz,"
    "delta_value,delta_db,delta_deg,low_hz,high_hz,centre_hz,bandwidth_hz,q,problem\n";

// A number as eval prints it (the shortest text that reads back the same); empty when it
// is not finite.
std::string Number(double v) {
  if (!std::isfinite(v)) return {};
  char buffer[quill::kShortestDoubleMaxChars];
  return std::string(buffer, quill::WriteShortest(buffer, v));
}

// The row of reading r of a marker whose reference marker is `reference` (0: none).
std::string Row(const std::string& graph, const quill::KMarkerReading& r, std::int32_t reference) {
  std::vector<std::string> f(17);
  f[0] = quill::CsvField(graph);
  f[1] = std::to_string(r.number);
  f[2] = quill::CsvField(r.trace);
  f[3] = Number(r.frequency);
  std::vector<std::string> problems;
  if (!r.problem.empty()) problems.push_back(r.problem);
  if (r.hasValue) {
    // In SI as eval prints them: group delay is held in ns.
    if (r.complex) {
      f[4] = Number(r.z.real());
      f[5] = Number(r.z.imag());
    } else {
      f[4] = Number(r.value * r.toSi);
    }
  }
  if (r.isDelta) {
    f[6] = std::to_string(reference);
    if (r.hasDelta) {
      f[7] = Number(r.deltaFrequency);
      if (r.complex) {
        f[9] = Number(r.deltaDb);
        f[10] = Number(r.deltaDegrees);
      } else {
        f[8] = Number(r.deltaValue * r.toSi);
      }
    } else if (!r.deltaProblem.empty() && r.deltaProblem != r.problem) {
      problems.push_back(r.deltaProblem);
    }
  }
  if (r.bandwidth) {
    const quill::NdbBandwidth& bw = *r.bandwidth;
    if (bw.lower) f[11] = Number(*bw.lower);
    if (bw.upper) f[12] = Number(*bw.upper);
    f[13] = Number(bw.centre);
    f[14] = Number(bw.bandwidth);
    f[15] = Number(bw.q);
    if (!bw.Complete()) problems.push_back(bw.problem);
  }
  std::string problem;
  for (const std::string& p : problems)
    problem += (problem.empty() ? "" : "; ") + p;
  f[16] = quill::CsvField(problem);
  std::string row;
  for (std::size_t i = 0; i < f.size(); ++i)
    row += (i == 0 ? "" : ",") + f[i];
  return row + '\n';
}

int RunMarkers(const std::vector<std::string>& args) {
  std::string projectPath;
  std::vector<std::string> graphNames;
  quill::cli::CliSyntax syntax{
      .command = "markers",
      .usage = kUsage,
      .options = {{"--graph",
                   {"NAME"},
                   "only this graph's markers (again for more); without it, every graph's",
                   [&](const std::vector<std::string>& v) {
                     graphNames.push_back(v[0]);
                     return std::string();
                   }}},
      .arguments = {{"PROJECT", "the project file"}},
      .takePositional = quill::cli::OneArgument(projectPath),
      .unknownOption = "unexpected argument '{}'",
      .extraPositional = "unexpected argument '{}'",
  };
  if (const auto status = quill::cli::ParseArguments(syntax, args)) return *status;
  if (projectPath.empty()) return quill::cli::UsageError(syntax);
  quill::cli::KCliGraphProject project;
  if (!project.Open(projectPath)) return 1;
  if (graphNames.empty()) graphNames = project.GraphNames();
  std::vector<quill::TOutputDocument*> graphs;
  for (const std::string& name : graphNames) {
    quill::TOutputDocument* graph = project.Graph(name);
    if (graph == nullptr) {
      std::cerr << projectPath << ": no graph named '" << name << "'\n";
      return 1;
    }
    graphs.push_back(graph);
  }
  std::string csv = kHeader;
  for (quill::TOutputDocument* graph : graphs) {
    // The update has moved them already where the graph was told; once more costs nothing.
    quill::TrackMarkers(*graph);
    const std::vector<quill::KMarkerReading> readings = quill::ReadMarkers(*graph);
    for (std::size_t i = 0; i < readings.size(); ++i)
      csv += Row(graph->GetName(), readings[i], graph->Markers()[i].reference);
  }
  std::cout << csv;
  std::cout.flush();
  quill::cli::WarnMissingDataFiles("markers", project.MissingDataFiles(),
                                   {graphs.begin(), graphs.end()}, "read");
  return quill::cli::FinishRun(std::cout.good() ? 0 : 1);
}

const quill::cli::CommandRegistrar kRegisterMarkers({
    "markers",
    "markers PROJECT [--graph NAME]...",
    "updates the project and prints what the markers of its graphs (or of the graphs named) "
    "read as CSV: graph, marker, measurement, frequency_hz, value (a complex trace: value "
    "and value_im), reference, delta_frequency_hz, delta_value (complex: delta_db, "
    "delta_deg), low_hz, high_hz, centre_hz, bandwidth_hz, q of a bandwidth marker, and the "
    "problem when something has no value; numbers as eval prints them, in SI units",
    RunMarkers,
});

}  // namespace
