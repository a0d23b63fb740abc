// Two saves into one folder at the same moment (two command-line runs, or an export from
// the window while the command line prints): each must get a temporary file of its own,
// so both outputs come out whole and no temporary file is left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <barrier>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/errors.h"
#include "platform/safe_file_system.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct SafeFileSystemTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("quill_safe_files_" + std::to_string(::getpid()));
  // Large enough that a write is not one system call.
  const std::string first = std::string(300000, 'a') + "end of a\n";
  const std::string second = std::string(200000, 'b') + "end of b\n";

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  /// Runs both saves on two threads at once; each returns whether it succeeded.
  static void AtOnce(const std::function<bool()>& a, const std::function<bool()>& b, bool& okA,
                     bool& okB) {
    std::thread other([&] { okB = b(); });
    okA = a();
    other.join();
  }
  void ExpectBothWholeAndNothingLeft(bool okA, bool okB) {
    EXPECT_TRUE(okA);
    EXPECT_TRUE(okB);
    const std::string a = Slurp(dir / "a.out");
    const std::string b = Slurp(dir / "b.out");
    EXPECT_TRUE(a == first) << "a.out holds " << a.size() << " bytes, not its own " << first.size();
    EXPECT_TRUE(b == second) << "b.out holds " << b.size() << " bytes, not its own "
                             << second.size();
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      EXPECT_TRUE(name == "a.out" || name == "b.out") << name << " was left behind";
    }
  }
};

// Image and document writers open the file by its name. Both hold their file open while
// the other writes: with one temporary file between them the outputs mix.
TEST_F(SafeFileSystemTest, WritersByNameAtOnceEachWriteTheirOwnTemporaryFile) {
  std::barrier opened(2);
  std::barrier written(2);
  const auto writer = [&](const fs::path& target, const std::string& content) {
    return [&, target] {
      return ReplaceFileByName(target.string(), [&](const std::string& temp) {
        // Already created, so no other writer can choose the same name.
        const bool reserved = fs::exists(temp);
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        opened.arrive_and_wait();
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        written.arrive_and_wait();
        return reserved && out.good();
      });
    };
  };
  bool okA = false;
  bool okB = false;
  AtOnce(writer(dir / "a.out", first), writer(dir / "b.out", second), okA, okB);
  ExpectBothWholeAndNothingLeft(okA, okB);
}

// Stream writers: both choose a name before either creates its file; the one that finds
// the name taken goes on to the next instead of failing.
TEST_F(SafeFileSystemTest, StreamWritersChoosingAtOnceBothSucceed) {
  struct BothChooseFirst : KSafeFileSystem {
    std::barrier<> chosen{2};
    std::unique_ptr<std::ostream> CreateNew(const std::string& path) override {
      thread_local bool waited = false;
      if (!waited) {
        waited = true;
        chosen.arrive_and_wait();
      }
      return KSafeFileSystem::CreateNew(path);
    }
  } files;
  KSafeFileSystem* previous = KSafeFileSystem::Install(&files);
  const auto writer = [&](const fs::path& target, const std::string& content) {
    return [&, target] {
      try {
        ReplaceFileSafely(target.string(), [&](std::ostream& out) { out << content; });
        return true;
      } catch (const TBaseException&) {
        return false;
      }
    };
  };
  bool okA = false;
  bool okB = false;
  AtOnce(writer(dir / "a.out", first), writer(dir / "b.out", second), okA, okB);
  KSafeFileSystem::Install(previous);
  ExpectBothWholeAndNothingLeft(okA, okB);
}

}  // namespace
