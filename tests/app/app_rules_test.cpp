// Start-up and settings rules: window position, default template path, test mode and
// command line, and the checks of given or dropped files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/default_template.h"
#include "app/dropped_file_check.h"
#include "app/startup.h"
#include "app/window_position.h"
#include "platform/profile.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a directory under the temp directory, named after the process id. It is created
// before each test and removed after it.
struct TempDir : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("quill_app_" + std::to_string(::getpid()));
  std::string Dir() const { return dir.string() + "/"; }
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) {
    // The temporary ofstream closes at the end of the statement, so the file is complete before
    // the next line reads it.
    std::ofstream(dir / name) << text;
  }
};

using WindowPositionTest = TempDir;

TEST_F(WindowPositionTest, RestoredOnlyWithHeightAndTopAtLeastOne) {
  struct Case {
    const char* ini;
    bool restored;
  };
  // A position is restored only when Y and H are both at least 1; X and W may be negative, and an
  // empty file restores nothing.
  const Case cases[] = {
      {"", false},
      {"[Window Position]\nX=10\nY=20\nW=800\nH=600\n", true},
      {"[Window Position]\nX=10\nY=0\nW=800\nH=600\n", false},
      {"[Window Position]\nX=10\nY=20\nW=800\nH=0\n", false},
      {"[Window Position]\nX=-5\nY=1\nW=-1\nH=1\n", true},
  };
  for (const Case& c : cases) {
    Write("quillvue.ini", c.ini);
    const KProfile ini(dir / "quillvue.ini");
    EXPECT_EQ(RestoredWindowPosition(ini).has_value(), c.restored) << c.ini;
  }
  KProfile ini(dir / "quillvue.ini");
  // A saved position must read back with the same values.
  ASSERT_TRUE(SaveWindowPosition(ini, {3, 4, 500, 400}));
  const auto pos = RestoredWindowPosition(KProfile(dir / "quillvue.ini"));
  ASSERT_TRUE(pos);
  EXPECT_EQ(pos->x, 3);
  EXPECT_EQ(pos->w, 500);
}

TEST(DefaultTemplate, RelativeToTheProgramDirectory) {
  const std::string prog = "/opt/quill/bin/";
  EXPECT_EQ(MakeProgramRelative(prog, "/opt/quill/bin/std.pjt"), "std.pjt");
  EXPECT_EQ(MakeProgramRelative(prog, "/opt/quill/bin/tpl/std.pjt"), "tpl/std.pjt");
  EXPECT_EQ(MakeProgramRelative(prog, "/opt/quill/templates/std.pjt"), "../templates/std.pjt");
  // "/opt/quilly" shares only "/opt/" with the program directory, not the text prefix
  // "/opt/quill", so two levels are climbed.
  EXPECT_EQ(MakeProgramRelative(prog, "/opt/quilly/std.pjt"), "../../quilly/std.pjt");
  EXPECT_EQ(MakeProgramRelative(prog, "/home/u/std.pjt"), "../../../home/u/std.pjt");
  EXPECT_EQ(MakeProgramRelative(prog, "std.pjt"), "std.pjt") << "no shared '/'";
  // The comparison is case-sensitive, so "/OPT" shares only the root and all three directories are
  // climbed.
  EXPECT_EQ(MakeProgramRelative(prog, "/OPT/quill/bin/std.pjt"), "../../../OPT/quill/bin/std.pjt");
}

using StartupTest = TempDir;

TEST_F(StartupTest, TestModeAndCommandLine) {
  // Without an ini file, test mode is off.
  EXPECT_FALSE(quill::app::ReadTestMode(Dir()));
  Write("quillvue.ini",
        "[Test Mode]\nmode=QPX_FLOW_DIRECT\n[Default Template]\nloc=..\\t\\std.pjt\n");
  EXPECT_TRUE(quill::app::ReadTestMode(Dir()));
  // The template location's backslashes become slashes, and the location is taken relative to the
  // program directory.
  EXPECT_EQ(DefaultTemplatePath(KProfile(dir / "quillvue.ini"), Dir()), Dir() + "../t/std.pjt");

  ASSERT_TRUE(quill::app::WriteCommandLine(Dir(), {"/bin/quillvue", "a.s2p", "b c.prj"}));
  std::ifstream in(dir / "cmdline.txt");
  std::stringstream s;
  s << in.rdbuf();
  // The file holds the argument count and then one argument per line, with spaces kept.
  EXPECT_EQ(s.str(), "3\n/bin/quillvue\na.s2p\nb c.prj\n");
  // With only the program's own path there is nothing pending; otherwise every argument after it
  // is pending.
  EXPECT_FALSE(quill::app::PendingFromArguments({"/bin/quillvue"}));
  EXPECT_EQ(*quill::app::PendingFromArguments({"/bin/quillvue", "x", "y"}),
            (std::vector<std::string>{"x", "y"}));
}

using DroppedFileTest = TempDir;

TEST_F(DroppedFileTest, TheThreeFileOpenErrors) {
  Write("amp.s2p", "# GHz S MA R 50\n");
  Write("README", "x");
  fs::create_directories(dir / "folder.d");
  // An existing file with an extension gives an empty error.
  EXPECT_EQ(CheckDroppedFile("amp.s2p", Dir()).error, "");
  EXPECT_EQ(CheckDroppedFile("amp.s2p", Dir()).path, Dir() + "amp.s2p")
      << "relative to the program";
  EXPECT_EQ(CheckDroppedFile(Dir() + "amp.s2p", "/elsewhere/").extension, ".s2p");
  const fs::path before = fs::current_path();
  fs::current_path(dir);  // a name typed in a shell: the shell's directory first
  EXPECT_EQ(CheckDroppedFile("amp.s2p", "/elsewhere/").path, (dir / "amp.s2p").string());
  fs::current_path(before);
  // A directory is rejected as not a valid file, even though its name has an extension.
  EXPECT_EQ(CheckDroppedFile("folder.d", Dir()).error,
            "File 'folder.d' not recognized as a valid file");
  EXPECT_EQ(CheckDroppedFile("missing.prj", Dir()).error, "File 'missing.prj' does not exist");
  EXPECT_EQ(CheckDroppedFile("README", Dir()).error, "File 'README' does not have an extension");
}

TEST(DroppedFile, TouchstoneByExtension) {
  // Extensions match regardless of case. ".s10" and ".s10p" pass and ".s100p" does not; ".ts" also
  // counts as Touchstone.
  for (const char* ext : {".s2p", ".S1P", ".y2p", ".z3p", ".g2p", ".H2P", ".s10", ".s10p", ".ts"})
    EXPECT_TRUE(IsTouchstoneExtension(ext)) << ext;
  for (const char* ext : {".prn", ".s2", ".s100p", ".txt", ""})
    EXPECT_FALSE(IsTouchstoneExtension(ext)) << ext;
}

}  // namespace
