/*
 * Exercises KProfile over an ini file in a temporary directory per process: a missing file gives
 * defaults, section and key names match regardless of case, a value that is not a number gives the
 * default, and long strings are cut to the asked length. Flush rewrites the file keeping content
 * it did not change, and a file refused on load is never overwritten.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class ProfileTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("quill_profile_" + std::to_string(::getpid()));
  fs::path file = dir / "quillvue.ini";
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  // Binary mode keeps the given line ends, so the "\r\n" handling under test is the reader's own.
  void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  std::string Read() {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(ProfileTest, MissingFileGivesDefaults) {
  KProfile ini(file);
  EXPECT_EQ(ini.GetInt("Window Position", "W", -1), -1);
  EXPECT_EQ(ini.GetInt("Window Position", "X", 0), 0);
  EXPECT_EQ(ini.GetString("Test Mode", "mode", "", 29), "");
  EXPECT_TRUE(ini.LoadError().empty());
}

TEST_F(ProfileTest, ReadsCaseBlindAndCutsLongStrings) {
  Write("; comment\r\n[window position]\r\nx = 12\r\nY=-3\r\nH=abc\r\n[Test Mode]\r\nMODE=" +
        std::string(40, 'Q') + "\r\n");
  KProfile ini(file);
  EXPECT_EQ(ini.GetInt("Window Position", "X", 0), 12);
  EXPECT_EQ(ini.GetInt("Window Position", "Y", 0), -3);
  EXPECT_EQ(ini.GetInt("Window Position", "H", -1), -1) << "not a number: the default";
  // Forty Q's cut to the 29 asked for.
  EXPECT_EQ(ini.GetString("Test Mode", "mode", "", 29), std::string(29, 'Q'));
}

TEST_F(ProfileTest, WriteBackKeepsOtherContent) {
  Write("; keep me\n[Default Template]\nloc=templates/a.pjt\n[Window Position]\nX=1\n");
  {
    KProfile ini(file);
    ini.WriteInt("Window Position", "X", 40);
    ini.WriteInt("Window Position", "H", 600);
    ini.WriteString("Test Mode", "mode", "QPX_FLOW_DIRECT");
    ASSERT_TRUE(ini.Flush());
  }
  // A new key follows the last key of its section; a new section is appended after a blank line.
  EXPECT_EQ(Read(),
            "; keep me\n[Default Template]\nloc=templates/a.pjt\n[Window Position]\nX=40\nH=600\n"
            "\n[Test Mode]\nmode=QPX_FLOW_DIRECT\n");
  KProfile again(file);
  EXPECT_EQ(again.GetInt("Window Position", "H", -1), 600);
  EXPECT_EQ(again.GetString("Default Template", "loc", "", 259), "templates/a.pjt");
}

TEST_F(ProfileTest, RefusedFileIsNeverOverwritten) {
  // Two NUL bytes make the load fail, so reads give defaults and Flush refuses to write.
  const std::string binary("[Window Position]\nX=1\n\0\0garbage", 30);
  Write(binary);
  KProfile ini(file);
  EXPECT_FALSE(ini.LoadError().empty());
  EXPECT_EQ(ini.GetInt("Window Position", "X", 7), 7);
  ini.WriteInt("Window Position", "X", 5);
  EXPECT_FALSE(ini.Flush());
  EXPECT_EQ(Read(), binary);
}

}  // namespace
