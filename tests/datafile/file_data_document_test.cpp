/*
 * Tests KFileDataDocument. The document does not read its file when it is built; it reads on the
 * first query and notes the file's time on disk at each read. CheckFileChanged returns true while
 * the file is as it was read and false once the file has moved past that time. A failed read is
 * kept as the document's error and leaves the document out of date, so the next query reads again.
 * Each test works in a temporary directory that SetUp makes and TearDown removes. The extension
 * rule that picks the reader is tested last.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "datafile/data_file_kind.h"
#include "datafile/file_data_document.h"

namespace {

namespace fs = std::filesystem;

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory name joins the random seed and the test name, so each test gets a directory of
    // its own.
    dir_ = fs::temp_directory_path() /
           ("quill_doc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    // Binary mode writes "\n" as it is, so the file holds exactly the given bytes on every
    // platform.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  fs::path dir_;
};

TEST_F(DocumentTest, LoadsLazilyAndReloadsWhenTheFileChanges) {
  const std::string path = Write("a.s1p", "# GHz S RI\n1 0.5 0\n2 0.4 0\n");
  KFileDataDocument doc(path, "a.s1p");
  // The constructor reads nothing: the document starts out of date, and the first PointCount reads
  // the file.
  EXPECT_TRUE(doc.IsOutOfDate());
  EXPECT_EQ(doc.PointCount(), 2);
  EXPECT_EQ(doc.PortCount(), 1);
  EXPECT_FALSE(doc.IsOutOfDate());
  // Here true means no change: the file on disk is still the one that was read.
  EXPECT_TRUE(doc.CheckFileChanged());
  EXPECT_EQ(doc.Description(), "a.s1p in file " + path);

  Write("a.s1p", "# GHz S RI\n1 0.5 0\n2 0.4 0\n3 0.3 0\n");
  // The write time is moved forward by hand so the new stamp is surely later than the one noted at
  // the read.
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
  // False reports the write, and the document becomes out of date, so the next PointCount reads
  // all three points.
  EXPECT_FALSE(doc.CheckFileChanged());
  EXPECT_TRUE(doc.IsOutOfDate());
  EXPECT_EQ(doc.PointCount(), 3);
  EXPECT_TRUE(doc.CheckFileChanged());
}

TEST_F(DocumentTest, FailuresAreRecordedAndTheNextRequestTriesAgain) {
  const std::string path = Write("b.s2p", "# GHz S RI\n1 0 0 0 0 0 0 0 0\n");
  KFileDataDocument doc(path, "b.s2p");
  ASSERT_EQ(doc.PortCount(), 2);
  const std::string good = "# GHz S RI\n1 0 0 0 0 0 0 0 0\n";
  fs::remove(path);
  // MarkOutOfDate makes the next query read the file even though no stamp moved.
  doc.MarkOutOfDate();
  EXPECT_TRUE(doc.CheckFileChanged());  // a file that cannot be looked at counts as unchanged
  EXPECT_THROW(doc.PointCount(), TBaseException);
  // Level 3 goes with the recorded exception; it drops back to 0 after the next good read.
  EXPECT_EQ(doc.GetErrorLevel(), 3);
  ASSERT_NE(doc.GetError(), nullptr);
  EXPECT_EQ(std::string(doc.GetError()->what()), "Could not open file: " + path);
  // The failure leaves the document out of date, which is why the next PointCount tries the file
  // again without another MarkOutOfDate.
  EXPECT_TRUE(doc.IsOutOfDate());

  // A 2-port RI point needs a frequency and eight numbers; this one has a frequency and five.
  Write("b.s2p", "# GHz S RI\n1 0 0 0 0 0\n");  // rewritten with a bad first point
  EXPECT_THROW(doc.PointCount(), TBaseException);
  EXPECT_EQ(std::string(doc.GetError()->what()),
            "Incorrect number of entries for first frequency point");

  Write("b.s2p", good);
  EXPECT_EQ(doc.PointCount(), 1);
  EXPECT_EQ(doc.GetErrorLevel(), 0);
}

// The auto-update timer asks every half second: a file is reported changed only when its
// time on disk moved past the one it was last read at, whether that read worked or not.
TEST_F(DocumentTest, ReportsAChangeOnceForEachNewWrite) {
  const std::string path = Write("d.s1p", "# GHz S RI\n1 0.5 0\n");
  KFileDataDocument doc(path, "d.s1p");
  // Never read: nothing to refresh, it is read when first needed.
  EXPECT_TRUE(doc.CheckFileChanged());
  EXPECT_TRUE(doc.CheckFileChanged());
  EXPECT_EQ(doc.PointCount(), 1);

  Write("d.s1p", "# GHz S RI\n1 0.5 0\n2 0");  // caught half-written
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
  EXPECT_FALSE(doc.CheckFileChanged());
  EXPECT_THROW(doc.PointCount(), TBaseException);
  // The time of the failed read is noted too, so the same half-written file is not reported a
  // second time.
  EXPECT_TRUE(doc.CheckFileChanged());  // the failed read is not a change to follow again
  EXPECT_TRUE(doc.CheckFileChanged());

  Write("d.s1p", "# GHz S RI\n1 0.5 0\n2 0.25 0\n");
  // Ten seconds keeps this stamp past the five-second stamp set before it.
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(10));
  EXPECT_FALSE(doc.CheckFileChanged());
  EXPECT_EQ(doc.PointCount(), 2);
  EXPECT_TRUE(doc.CheckFileChanged());
}

TEST_F(DocumentTest, RawFilesUseTheProjectFormat) {
  const std::string path = Write("c.txt", "1 0.5 0.1\n2 0.4 0.2\n");
  KFileFormatBuffer format;
  format.numberFormat = 0;  // real/imaginary
  format.dB = false;
  // ReaderKindForFile picks the raw reader for ".txt". SetRawFormat is called before the first
  // query, which is when the file is read.
  KFileDataDocument doc(path, "c.txt", ReaderKindForFile(path));
  doc.SetRawFormat(&format);
  ASSERT_EQ(doc.PointCount(), 2);
  EXPECT_EQ(doc.SMatrixAt(2)[0], std::complex<double>(0.4, 0.2));
  // With the default raw frequency unit, the file's 2 reads as 2e9 Hz.
  EXPECT_EQ(doc.FrequencyAt(2), 2e9);
}

TEST(DataFileKind, ExtensionRule) {
  struct Case {
    const char* name;
    int kind;
  };
  // Only the extension of the last path component counts, so "dir.s2p/a" has none and is raw. Case
  // does not matter. A port count written with a leading zero or with three digits makes the file
  // raw.
  const Case cases[] = {
      {"a.s2p", kReaderTouchstone},  {"a.S4P", kReaderTouchstone},
      {"a.y1p", kReaderTouchstone},  {"a.zzz", kReaderTouchstone},
      {"a.Gxx", kReaderTouchstone},  {"a.h2p", kReaderTouchstone},
      {"a.s10p", kReaderTouchstone}, {"a.ts", kReaderTouchstone},
      {"a.Y99P", kReaderTouchstone}, {"a.TS", kReaderTouchstone},
      {"a.s05p", kReaderRaw},        {"a.s100p", kReaderRaw},
      {"a.s1xp", kReaderRaw},        {"a.tsv", kReaderRaw},
      {"a.prn", kReaderRaw},         {"a", kReaderRaw},
      {"dir.s2p/a", kReaderRaw},     {"a.x2p", kReaderRaw},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReaderKindForFile(c.name), c.kind) << c.name;
}

}  // namespace
