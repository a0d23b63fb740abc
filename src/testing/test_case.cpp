/*
 * Runs one test case against a project: an optional VERBOSE line, a keyword, then its arguments.
 * CNL compares named graphs with reference output files. MAKE_REGRESSION writes a snapshot of the
 * whole project. COMPARE_REGRESSION and its IGNORE_SOURCE form compare the project with a saved
 * set; the latter runs with compareSources off. Snapshots come from graph_snapshot, files from the
 * readers, and verdicts from graph_comparison.
 */
#include "testing/test_case.h"

#include <cstddef>

#include "graph/output_document.h"
#include "project/project_base.h"
#include "testing/graph_comparison.h"
#include "testing/graph_snapshot.h"
#include "testing/reference_output_reader.h"
#include "testing/regression_set_file.h"
#include "testing/text_tokens.h"

namespace quill {

namespace {

TOutputDocument* FindGraphNamed(KProjectBase& project, const std::string& name) {
  for (std::size_t i = 1; i <= project.GraphCount(); ++i) {
    // The first graph with the name is used; if it is not an output document the result is null
    // and is reported as not found.
    if (project.GraphName(i) == name)
      return dynamic_cast<TOutputDocument*>(&project.Graphs().GraphAt(i));
  }
  return nullptr;
}

bool CompareWithReferenceOutput(KProjectBase& project, const std::vector<std::string>& args,
                                std::ostream& results, bool verbose) {
  bool passed = true;
  std::size_t i = 0;
  // Arguments come in groups of three: graph name, reference file and value column count. Seven
  // arguments give two groups plus a leftover, which is reported below.
  for (; i + 3 <= args.size(); i += 3) {
    const std::string& graphName = args[i];
    TOutputDocument* graph = FindGraphNamed(project, graphName);
    // A failed group is reported and skipped, and later groups still run.
    if (graph == nullptr) {
      results << "Unable to find graph named " << graphName << std::endl;
      passed = false;
      continue;
    }
    const std::optional<std::int32_t> columns = ParseInt(args[i + 2]);
    if (!columns || *columns < 1 || *columns > 2) {
      results << "Value column count of graph " << graphName << " must be 1 or 2, not "
              << args[i + 2] << std::endl;
      passed = false;
      continue;
    }
    // The count check is skipped, and the legend check never runs because the file's snapshot has
    // kNoLegend.
    if (!CompareGraphs(SnapshotGraph(*graph), ReadReferenceOutput(args[i + 1], *columns), results,
                       true, true, verbose))
      passed = false;
  }
  if (i < args.size()) {
    results << "Incomplete CNL group after graph " << args[i] << std::endl;
    passed = false;
  }
  return passed;
}

bool CompareWithRegressionSet(KProjectBase& project, const std::string& fileName,
                              std::ostream& results, bool compareSources, bool verbose) {
  const KAllGridsBuffer current = SnapshotProject(project);
  KRegressionSetRead reference;
  // The return is ignored. If the file cannot be opened, reference stays empty with no error, so
  // the comparison runs against zero graphs and fails only through the grid count.
  ReadRegressionSetFile(fileName, reference);
  if (!reference.Ok()) {
    // A damaged set must not pass on the graphs read before the damage.
    results << "Regression set " << fileName << " is damaged: " << reference.error << std::endl;
    return false;
  }
  return CompareSets(current, reference.set, results, compareSources, verbose);
}

}  // namespace

bool ExecuteTestCase(KProjectBase& project, const std::vector<std::string>& lines,
                     std::ostream& results, std::string* problem) {
  std::size_t k = 0;
  bool verbose = false;
  if (k < lines.size() && lines[k] == "VERBOSE") {
    verbose = true;
    ++k;
  }
  // A case with no keyword passes.
  if (k >= lines.size()) return true;
  const std::string& keyword = lines[k];
  const std::vector<std::string> args(lines.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                                      lines.end());

  if (keyword == "CNL") return CompareWithReferenceOutput(project, args, results, verbose);

  const bool make = keyword == "MAKE_REGRESSION";
  const bool compare =
      keyword == "COMPARE_REGRESSION" || keyword == "COMPARE_REGRESSION_IGNORE_SOURCE";
  // Unknown keywords pass and write nothing.
  if (!make && !compare) return true;
  if (args.empty()) {
    results << "Missing file name after " << keyword << std::endl;
    return false;
  }
  if (make) {
    if (WriteRegressionSetFile(args[0], SnapshotProject(project))) return true;
    // A write failure goes to problem, because the results stream carries no line for it.
    if (problem != nullptr) *problem = "cannot write the regression set " + args[0];
    return false;
  }
  // Sources are compared only for the exact COMPARE_REGRESSION keyword.
  return CompareWithRegressionSet(project, args[0], results, keyword == "COMPARE_REGRESSION",
                                  verbose);
}

}  // namespace quill
