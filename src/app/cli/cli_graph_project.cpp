/*
 * Opens a project for the graph commands through a KCliProjectSession, finds its graphs by name,
 * and reports the data files the project names that the disk lacks. Open must succeed before Graph
 * and GraphNames return anything. WarnMissingDataFiles and PathWithGraphName work on their own.
 */
#include "app/cli/cli_graph_project.h"

#include <cctype>
#include <filesystem>
#include <iostream>

#include "graph/measurement_template.h"
#include "graph/output_document.h"
#include "platform/fp_errors.h"
#include "units/units.h"

namespace quill::cli {

bool KCliGraphProject::Open(const std::string& path) {
  std::error_code ec;
  // The error_code overload turns an absent or unreadable path into a false answer rather than an
  // exception.
  if (!std::filesystem::is_regular_file(path, ec)) {
    std::cerr << path << ": no such project file\n";
    return false;
  }
  ResetUnits();
  quill::fp::ResetFloatingPoint();
  project_ = session_.OpenProject(path);
  if (project_ == nullptr) {
    std::cerr << path << ": cannot be read as a project\n";
    return false;
  }
  project_->Update();
  return true;
}

TOutputDocument* KCliGraphProject::Graph(const std::string& name) const {
  return project_ != nullptr ? dynamic_cast<TOutputDocument*>(project_->FindGraph(name)) : nullptr;
}

std::vector<std::string> KCliGraphProject::GraphNames() const {
  std::vector<std::string> names;
  if (project_ == nullptr) return names;
  // Graph indices run from 1 to GraphCount inclusive.
  for (std::size_t i = 1; i <= project_->GraphCount(); ++i)
    names.push_back(project_->GraphName(i));
  return names;
}

namespace {

/// Whether the graph has an entry that takes its data from that data file.
bool Uses(const TOutputDocument& graph, const std::string& dataFile) {
  for (const TMeasurementTemplate& entry : graph.Templates()) {
    // An entry that reads all files counts as using every data file.
    if (entry.allFiles || entry.SourcePart() == dataFile) return true;
  }
  return false;
}

}  // namespace

void WarnMissingDataFiles(const std::string& command, const std::vector<TSimDataRecord>& missing,
                          const std::vector<const TOutputDocument*>& done,
                          const std::string& verb) {
  for (const TSimDataRecord& record : missing) {
    std::string without;
    for (const TOutputDocument* graph : done) {
      if (graph == nullptr || !Uses(*graph, record.name)) continue;
      // If the graphs Gain and Match both use 'amp', this gives "Gain, Match"; null entries in
      // done are skipped.
      without += (without.empty() ? "" : ", ") + graph->GetName();
    }
    std::cerr << "quillvue-cli " << command << ": warning: data file '" << record.name
              << "' not found (" << record.path << "); ";
    if (without.empty())
      std::cerr << "left out of the project\n";
    else
      std::cerr << without << ' ' << verb << " without it\n";
  }
}

std::string PathWithGraphName(const std::string& path, const std::string& graphName) {
  std::string safe;
  for (const char c : graphName) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are kept so that non-ASCII names in UTF-8 survive; a slash becomes "_",
    // so "S/N" gives "S_N".
    const bool ok =
        std::isalnum(u) != 0 || c == '-' || c == '_' || c == '.' || c == ' ' || u >= 0x80;
    safe += ok ? c : '_';
  }
  // Never a hidden file or a parent folder.
  if (safe.empty() || safe.front() == '.') safe.insert(safe.begin(), '_');
  const std::filesystem::path p(path);
  // stem and extension split at the last dot, so "out/a.tar.gz" with graph "Gain" gives
  // "out/a.tar-Gain.gz".
  std::filesystem::path result = p.parent_path() / (p.stem().string() + "-" + safe);
  result += p.extension();
  return result.string();
}

}  // namespace quill::cli
