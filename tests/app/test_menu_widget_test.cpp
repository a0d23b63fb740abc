// The Test menu of test mode in the real frame: its commands run the regression harness.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/file_viewer_app.h"
#include "app/ui/main_frame.h"
#include "app/ui/project_setup.h"
#include "app/ui/test_commands.h"
#include "platform/command_ids.h"
#include "platform/qt/qt_command_bars.h"
#include "platform/scripted_services.h"
#include "support/test_application.h"

namespace {

namespace fs = std::filesystem;
using namespace quill::cmd;

// Reads a whole file into a string, so the harness's output files can be compared with exact text.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(TestMenu, RunsTheScriptBesideTheProgramAndSetsTheDirectoryFromTheClipboard) {
  quill::testing::TestApplication();
  KScriptedPlatform platform;
  const fs::path start = fs::current_path();
  // The process id in the name keeps concurrent runs in separate directories.
  const fs::path dir = fs::temp_directory_path() / ("quill_testmenu_" + std::to_string(::getpid()));
  fs::create_directories(dir / "cases");
  {
    // The program directory is the temp directory with a trailing slash, so script.tst written
    // there is the script that the Test menu runs.
    KFileViewerApp app(dir.string() + "/", true, std::nullopt);
    KMainFrame frame(app, nullptr);
    KProjectSetup project(app, &frame);
    KTestCommands tests(app);
    KQtCommandBars& bars = frame.CommandBars();
    // In test mode the Run Output Test command appears in the menu exactly once.
    ASSERT_EQ(bars.MenuActions(kRunOutputTest).size(), 1u);

    // Make Regression Test Case: relative names of the next run resolve in that directory.
    platform.clipboard.text = (dir / "cases").string();
    app.Router().Execute(kMakeRegressionCase);
    EXPECT_EQ(fs::current_path(), dir / "cases");
    // A directory that does not exist leaves the current directory unchanged and shows exactly one
    // error box.
    platform.clipboard.text = (dir / "missing").string();
    app.Router().Execute(kMakeRegressionCase);
    ASSERT_EQ(platform.ui.boxes.size(), 1u);
    EXPECT_EQ(platform.ui.boxes[0].caption, "Test error");
    EXPECT_EQ(platform.ui.boxes[0].text, "Setting current directory failed");

    app.Router().Execute(kFileNew);
    // The script's first line names the results file; both it and empty.reg end up in cases
    // because the current directory was set there.
    std::ofstream(dir / "script.tst") << "results.txt\nCASE_START\nCURRENT_PROJECT\n"
                                         "MAKE_REGRESSION\nempty.reg\nCASE_STOP\n"
                                         "CASE_START\nCURRENT_PROJECT\nVERBOSE\n"
                                         "COMPARE_REGRESSION\nempty.reg\nCASE_STOP\n";
    QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
    app.Router().Execute(kRunOutputTest);
    EXPECT_EQ(Slurp(dir / "cases" / "results.txt"), "TEST_PASSED\n");
    EXPECT_EQ(Slurp(dir / "cases" / "empty.reg"), "1\n0\n");
    // The run empties the system clipboard, including the text placed there just before.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    EXPECT_EQ(platform.ui.boxes.size(), 1u) << "a script run shows no box";
  }
  // The working directory is restored before the tree is removed, because the test changed it.
  fs::current_path(start);
  fs::remove_all(dir);
}

}  // namespace
