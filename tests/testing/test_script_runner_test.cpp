// The script runner: results file, cases, project lines, current directories, stopping,
// the clipboard; and setting the current directory from the clipboard.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness_fixture.h"
#include "testing/test_project.h"
#include "testing/test_script_runner.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using harness_test::HarnessProject;
using harness_test::Trace;

// Reads the whole file; a file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Opens "projects" by building them in-process; a path naming "locked" refuses to close the
/// open project, one naming "broken" gives no project.
class TFakeHost : public KTestScriptHost {
 public:
  explicit TFakeHost(HarnessProject& h) : h_(h) {}
  KProjectBase* CurrentProject() override { return KFileViewProjectDoc::Current(); }
  // Records the path and the directory current at the call before deciding. "locked" returns false
  // and leaves the open project untouched. Any other path first destroys the current project;
  // "broken" then returns true with no project left, and anything else builds a project with file
  // "amp" and graph G showing "amp:K".
  bool OpenProject(const std::string& path) override {
    opened.push_back(path);
    directories.push_back(fs::current_path());
    if (path.find("locked") != std::string::npos) return false;
    if (KFileViewProjectDoc* p = KFileViewProjectDoc::Current()) h_.manager.DestroyDoc(*p);
    if (path.find("broken") != std::string::npos) return true;
    h_.NewProject();
    h_.AddFile("amp");
    h_.AddGraph("G", kGraphRect, {"amp:K"});
    return true;
  }
  void ProcessMessages() override { ++messageRounds; }
  void EmptyClipboard() override { ++clipboardEmptied; }

  std::vector<std::string> opened;
  std::vector<fs::path> directories;
  int messageRounds = 0;
  int clipboardEmptied = 0;

 private:
  HarnessProject& h_;
};

// Tests change the process's current directory, so the start directory is saved here and restored
// in the destructor. The single amp:K trace lets G->amp:K match a set made from it.
struct ScriptRunner : ::testing::Test {
  ScriptRunner() : host(h) {
    start = fs::current_path();
    dir = fs::temp_directory_path() /
          ("quill_script_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(dir / "sub");
    h.traces.emplace("amp:K", Trace({1e9}, {1.5}));
  }
  ~ScriptRunner() override {
    fs::current_path(start);
    fs::remove_all(dir);
  }
  void Script(const std::string& text) { std::ofstream(dir / "script.tst") << text; }

  HarnessProject h;
  // Declared after h, which it refers to, so h is built first.
  TFakeHost host;
  fs::path start;
  fs::path dir;
};

// The first line, with leading spaces dropped, names the results file, and lines before CASE_START
// are skipped. Case 1 opens sub/one.prj and makes set.reg in dir, not in sub. Case 2 compares
// against that set verbosely and passes. Case 3 finds no sub/none.reg and fails, and the last case
// needs no CASE_STOP.
TEST_F(ScriptRunner, RunsCasesAndWritesTheResultsFile) {
  fs::current_path(dir);
  Script(
      "  results.txt\n\nignored line\nCASE_START\nsub/one.prj\nMAKE_REGRESSION\nset.reg\n"
      "CASE_STOP\nCASE_START\n   CURRENT_PROJECT\nVERBOSE\nCOMPARE_REGRESSION\nset.reg\n"
      "CASE_STOP\r\nCASE_START\nCURRENT_PROJECT\nCOMPARE_REGRESSION\nsub/none.reg\n");
  std::ostringstream echo;
  const KTestScriptRun run = RunTestScript(dir / "script.tst", dir, host, {}, &echo);
  EXPECT_TRUE(run.scriptOpened && run.resultsCreated);
  EXPECT_EQ(run.cases, 3);
  EXPECT_EQ(run.failedCases, 1);
  EXPECT_FALSE(run.stopped);
  const std::string expected =
      "G->amp:K\n - Perfect Match\nTEST_PASSED\nDifferent Number of Grids in Regression Set\n";
  EXPECT_EQ(Slurp(dir / "results.txt"), expected);
  EXPECT_EQ(echo.str(), expected);
  // The project line is taken from the program's directory; the project is opened from its
  // own directory and the program's directory is current afterwards.
  ASSERT_EQ(host.opened.size(), 1u);
  EXPECT_EQ(host.opened[0], (dir / "sub/one.prj").string());
  EXPECT_EQ(host.directories[0], dir / "sub");
  EXPECT_EQ(fs::current_path(), dir);
  EXPECT_TRUE(fs::exists(dir / "set.reg"));
  EXPECT_EQ(host.messageRounds, 4);  // one per line read outside the cases
  EXPECT_EQ(host.clipboardEmptied, 1);
}

// Case 1 fails against the missing none.reg and is counted. Case 2's project cannot be opened, so
// the run stops before case 3 with one case counted. Each run rewrites the results file rather
// than appending to it.
TEST_F(ScriptRunner, ACaseWhoseProjectCannotBeOpenedStopsTheScript) {
  fs::current_path(dir);
  for (const char* project : {"locked.prj", "broken.prj"}) {
    Script(std::string("results.txt\nCASE_START\none.prj\nCOMPARE_REGRESSION\nnone.reg\n"
                       "CASE_STOP\nCASE_START\n") +
           project + "\nCOMPARE_REGRESSION\nnone.reg\nCASE_STOP\nCASE_START\none.prj\n");
    const KTestScriptRun run = RunOutputTestScript(dir, host);
    EXPECT_TRUE(run.stopped) << project;
    EXPECT_EQ(run.cases, 1) << project;
    EXPECT_FALSE(run.Passed());
    EXPECT_EQ(Slurp(dir / "results.txt"), "Different Number of Grids in Regression Set\n");
  }
  // CURRENT_PROJECT without a project stops at once.
  Script("results.txt\nCASE_START\nCURRENT_PROJECT\nMAKE_REGRESSION\nx.reg\n");
  // The "broken" run above destroyed the project and left none open.
  EXPECT_TRUE(RunOutputTestScript(dir, host).stopped);
  EXPECT_FALSE(fs::exists(dir / "x.reg"));
}

// Each of the three runs empties the clipboard once. With no script.tst nothing is opened; with a
// results path in a missing directory, or with an empty script, no results file is made and no
// case runs.
TEST_F(ScriptRunner, MissingScriptOrResultsFileRunsNothingButEmptiesTheClipboard) {
  KTestScriptRun run = RunOutputTestScript(dir, host);
  EXPECT_FALSE(run.scriptOpened);
  Script((dir / "no/such/results.txt").string() + "\nCASE_START\none.prj\n");
  run = RunOutputTestScript(dir, host);
  EXPECT_TRUE(run.scriptOpened);
  EXPECT_FALSE(run.resultsCreated);
  Script("");
  EXPECT_FALSE(RunOutputTestScript(dir, host).resultsCreated);
  EXPECT_TRUE(host.opened.empty());
  EXPECT_EQ(host.clipboardEmptied, 3);
}

// The trailing CR LF is dropped before the directory is set. Empty text or a missing directory
// fails, shows a message box recorded by the fixture's platform, and leaves the current directory
// where it was.
TEST_F(ScriptRunner, CurrentDirectoryFromTheClipboard) {
  KScriptedClipboard clipboard;
  clipboard.text = dir.string() + "/sub\r\n";
  EXPECT_TRUE(SetCurrentDirectoryFromClipboard(clipboard));
  EXPECT_EQ(fs::current_path(), dir / "sub");
  EXPECT_TRUE(h.platform.ui.boxes.empty());
  for (std::string text : {std::string(), (dir / "missing").string()}) {
    clipboard.text = text;
    EXPECT_FALSE(SetCurrentDirectoryFromClipboard(clipboard));
    ASSERT_FALSE(h.platform.ui.boxes.empty());
    EXPECT_EQ(h.platform.ui.boxes.back().caption, "Test error");
    EXPECT_EQ(h.platform.ui.boxes.back().text, "Setting current directory failed");
  }
  EXPECT_EQ(fs::current_path(), dir / "sub");
}

}  // namespace
}  // namespace quill
