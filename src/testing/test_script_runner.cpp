/*
 * Drives a whole test script. It opens the script and creates the results file named by the caller
 * or on the script's first line. For each case it opens the project through the host and runs
 * ExecuteTestCase into a string buffer, then appends the findings to the results and to an
 * optional echo. KTestScriptRun collects counts, problems and the reason a run stopped. The host
 * supplies project handling, message processing between lines and clipboard clearing.
 */
#include "testing/test_script_runner.h"

#include <fstream>
#include <locale>
#include <sstream>
#include <system_error>
#include <vector>

#include "testing/test_case.h"
#include "testing/test_script_reader.h"

namespace quill {

namespace fs = std::filesystem;

KTestScriptHost::~KTestScriptHost() = default;

namespace {

void ChangeDirectory(const fs::path& dir) {
  std::error_code ignored;
  // Errors are ignored; a failed change leaves the previous directory in place.
  fs::current_path(dir, ignored);
}

/// The case's project path: relative lines are taken from the program's directory.
fs::path ProjectPath(const fs::path& programDir, const std::string& line) {
  const fs::path given(line);
  // An absolute line is kept; otherwise "cases/a.prj" under programDir "/t" becomes
  // "/t/cases/a.prj".
  return given.is_absolute() ? given : programDir / given;
}

void RunCases(KTestScriptReader& script, const fs::path& programDir, KTestScriptHost& host,
              std::ostream& results, std::ostream* echo, KTestScriptRun& run) {
  for (;;) {
    std::optional<std::string> project = script.NextCaseStart();
    if (!project) return;
    if (*project != "CURRENT_PROJECT") {
      const fs::path path = ProjectPath(programDir, *project);
      // The working directory is the project's folder while opening, and programDir again
      // afterwards, whether or not the open succeeded.
      ChangeDirectory(path.parent_path());
      const bool opened = host.OpenProject(path.string());
      ChangeDirectory(programDir);
      if (!opened) {
        // A refused open stops the whole run, and the remaining cases are never read.
        run.stopped = true;
        run.stopReason = "the open project was not closed before " + *project;
        return;
      }
    }
    // CURRENT_PROJECT reuses whatever project the host has open.
    KProjectBase* current = host.CurrentProject();
    if (current == nullptr) {
      run.stopped = true;
      run.stopReason = "no project is open for the case of " + *project;
      return;
    }
    const std::vector<std::string> lines = script.CaseLines();
    // Findings go to a buffer first, so the results file and the echo receive the same text.
    std::ostringstream found;
    found.imbue(std::locale::classic());
    std::string problem;
    ++run.cases;
    if (!ExecuteTestCase(*current, lines, found, &problem)) {
      ++run.failedCases;
      if (!problem.empty()) run.problems.push_back(std::move(problem));
    }
    results << found.str() << std::flush;
    if (echo != nullptr) *echo << found.str() << std::flush;
  }
}

}  // namespace

KTestScriptRun RunTestScript(const fs::path& script, const fs::path& programDir,
                             KTestScriptHost& host, const std::optional<fs::path>& resultsOverride,
                             std::ostream* echo) {
  KTestScriptRun run;
  std::ifstream in(script);
  if (in) {
    run.scriptOpened = true;
    KTestScriptReader reader(in, [&host] { host.ProcessMessages(); });
    const std::optional<std::string> first = reader.ResultsName();
    // An override wins over the script's first line; with neither, no results file is opened and
    // no case runs.
    if (resultsOverride) {
      run.resultsPath = resultsOverride->string();
    } else if (first) {
      run.resultsPath = *first;
    }
    std::ofstream results;
    if (!run.resultsPath.empty()) results.open(run.resultsPath, std::ios::out | std::ios::trunc);
    if (results.is_open()) {
      run.resultsCreated = true;
      RunCases(reader, programDir, host, results, echo, run);
      results.close();
    }
  }
  // The clipboard is emptied on every path, even when the script could not be opened.
  host.EmptyClipboard();
  return run;
}

KTestScriptRun RunOutputTestScript(const fs::path& programDir, KTestScriptHost& host) {
  // Runs script.tst from programDir; the results file is named inside the script.
  return RunTestScript(programDir / "script.tst", programDir, host);
}

}  // namespace quill
