// Damaged and hostile files read from disk (so tokens and lines cross the reader's
// chunks): each ends in its message, nothing crashes and nothing is held file-sized.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "datafile/file_data_document.h"

namespace {

namespace fs = std::filesystem;

// Writes the content to a temp file, forces a load by asking for the point count, and returns the
// thrown message, or an empty string when the load succeeds.
std::string LoadError(const std::string& name, const std::string& content, int kind) {
  const fs::path path = fs::temp_directory_path() / ("quill_bad_" + name);
  std::ofstream(path, std::ios::binary) << content;
  KFileDataDocument doc(path.string(), name, kind);
  std::string error;
  try {
    doc.PointCount();
  } catch (const TBaseException& e) {
    error = e.what();
  }
  fs::remove(path);
  return error;
}

TEST(BadInput, EachGivesItsMessage) {
  // The fixed seed gives the same garbage bytes on every run.
  std::mt19937 random(7);
  std::string garbage(300000, '\0');
  for (char& c : garbage)
    c = static_cast<char>(random() & 0xff);
  const std::string header = "# GHz S RI\n";
  // A 10 MiB token spans many reader chunks, yet the message quotes only its first 127 characters
  // followed by "...".
  const std::string longLine = header + "1 " + std::string(10 * 1024 * 1024, '7') + " 0\n";
  // A one followed by a million zeros overflows a double, and its quote is cut to 127 characters
  // in the same way.
  const std::string hugeNumber = header + "1 1" + std::string(1000000, '0') + " 0\n";
  // A million zeros after the point still converts without error, so this file loads.
  const std::string tinyNumber = header + "1 0." + std::string(1000000, '0') + "1 0\n2 0 0\n";
  // One three-port point: a frequency and six values on the first line, then two continuation
  // lines of six values each.
  const std::string threePort = "1 1 0 1 0 1 0\n 1 0 1 0 1 0\n 1 0 1 0 1 0\n";
  struct Case {
    std::string name;
    std::string content;
    int kind;
    std::string message;
  };
  const Case cases[] = {
      {"garbage.s2p", garbage, kReaderTouchstone, ""},
      {"garbage.prn", garbage, kReaderRaw, ""},
      {"long_line.s1p", longLine, kReaderTouchstone,
       "Error reading line 2, cannot convert '" + std::string(127, '7') + "...' to a number"},
      {"huge_number.s1p", hugeNumber, kReaderTouchstone,
       "Error reading line 2, cannot convert '1" + std::string(126, '0') + "...' to a number"},
      {"tiny_number.s1p", tinyNumber, kReaderTouchstone, "(loads)"},
      {"cut_in_point.s3p", header + threePort + "2 1 0 1 0 1 0\n 1 0", kReaderTouchstone,
       "Error reading line 6: expecting 6 entries on this line"},
      {"cut_in_rows.s3p", header + threePort + "2 1 0 1 0 1 0\n", kReaderTouchstone,
       "Not enough lines for current frequency point"},
      {"cut_in_line.s2p", header + "1 0 0 0 0 0 0 0 0\n2 0 0 0 0", kReaderTouchstone,
       "Error reading line 3: expecting 9 entries on this line"},
      {"cut.prn", "1 0 0 0 0 0 0 0 0\n2 0 0 0", kReaderRaw,
       "Error reading frequency point 2, unexpected end of file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = LoadError(c.name, c.content, c.kind);
    // An empty expected message means that any non-empty message will do.
    if (c.message.empty()) {
      EXPECT_FALSE(error.empty());  // some message, whatever the bytes were
      // Whatever bytes the file held, the message must be printable ASCII.
      for (const char ch : error)
        EXPECT_TRUE(ch >= 0x20 && ch <= 0x7e) << error;
    } else if (c.message == "(loads)") {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_EQ(error, c.message);
    }
  }
}

TEST(BadInput, AFolderCannotBeOpened) {
  const fs::path folder = fs::temp_directory_path() / "quill_bad_folder.s2p";
  fs::create_directories(folder);
  // Both reader kinds report the same open failure for a directory.
  for (const int kind : {kReaderTouchstone, kReaderRaw}) {
    KFileDataDocument doc(folder.string(), "folder", kind);
    EXPECT_THROW(doc.PointCount(), TBaseException);
    ASSERT_NE(doc.GetError(), nullptr);
    EXPECT_EQ(std::string(doc.GetError()->what()), "Could not open file: " + folder.string());
  }
  fs::remove_all(folder);
}

TEST(BadInput, FileReplacedBetweenCheckAndLoad) {
  const fs::path path = fs::temp_directory_path() / "quill_bad_replaced.s1p";
  std::ofstream(path, std::ios::binary) << "# GHz S RI\n1 0.5 0\n";
  KFileDataDocument doc(path.string(), "replaced.s1p");
  ASSERT_EQ(doc.PointCount(), 1);
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(3));
  // The file's timestamp is pushed three seconds forward before the check.
  EXPECT_FALSE(doc.CheckFileChanged());
  // Once the file is removed, the next PointCount fails with the open error.
  fs::remove(path);  // gone before the load
  EXPECT_THROW(doc.PointCount(), TBaseException);
  EXPECT_EQ(std::string(doc.GetError()->what()), "Could not open file: " + path.string());
  std::ofstream(path, std::ios::binary) << "# GHz S RI\n1 0.5 0\n2 0.25 0\n";  // back, rewritten
  // Once the file is back with two points, the next PointCount reloads it and the error level
  // returns to 0.
  EXPECT_EQ(doc.PointCount(), 2);
  EXPECT_EQ(doc.GetErrorLevel(), 0);
  fs::remove(path);
}

}  // namespace
