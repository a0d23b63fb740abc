// The project file: its bytes, saving through a temporary file without ever losing the
// previous file, loading with missing data files, templates and damaged files.

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <set>

#include "platform/safe_file_system.h"
#include "project/project_file_blocks.h"
#include "project_file_fixture.h"

namespace {

using quill::project_file::MakeProjectRelative;
using quill::project_file::ResolveProjectPath;

// Copies four bytes in host byte order with memcpy, so unaligned offsets are fine. The caller must
// ensure at + 4 does not exceed the size.
std::uint32_t Word(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint32_t w = 0;
  std::memcpy(&w, b.data() + at, 4);
  return w;
}

// Same as Word for an eight-byte double; at + 8 must be within the size.
double Double(const std::vector<std::uint8_t>& b, std::size_t at) {
  double d = 0;
  std::memcpy(&d, b.data() + at, 8);
  return d;
}

// Pins the layout of a one-file project with no graphs, byte by byte, after changing settings away
// from their defaults so that each one is visible at a known offset.
TEST_F(ProjectFileTest, BytesOfAProjectWithOneDataFile) {
  WriteText(dir / "amp.s2p", kTwoPort);
  AddFile(dir / "amp.s2p", kDataFileTouchstone);
  project->ToggleReadOnly("amp");
  KFileFormatBuffer format;
  format.matrixSize = 3;
  format.impedance = 75.0;
  format.dB = false;
  // The matrix size 3 and the 75 ohm impedance appear at offsets 43 and 47, inside block A.
  project->SetRawDataFormat(format);
  SetUnit(kUnitFrequency, kCodeMHz);
  SetUnit(kUnitAngle, kCodeRad);
  project->SetAutoUpdate(true);
  // These four values become block D: two words, a double and a word, 4 + 4 + 8 + 4 = 20 bytes.
  KProjectBase::InterpSettings() = {300, 10, 0.5, 7};
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  EXPECT_FALSE(project->IsDirty());

  const auto b = ReadBytes(dir / "p.prj");
  ASSERT_GE(b.size(), 5u);
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 5),
            (std::vector<std::uint8_t>{0x3A, 0x01, 0x01, 0x00, 0x00}));
  // The signature length 10 is followed by the ten signature bytes at 9..18. The word at 19
  // follows them, and block A starts at 23.
  EXPECT_EQ(Word(b, 5), 10u);
  EXPECT_EQ(std::string(b.begin() + 9, b.begin() + 19), "QUILLVIEW+");
  EXPECT_EQ(Word(b, 19), 1u);
  // Block A, 40 bytes from offset 23.
  EXPECT_EQ(Word(b, 23), 0u);   // S
  EXPECT_EQ(Word(b, 27), 1u);   // magnitude/angle
  EXPECT_EQ(Word(b, 31), 19u);  // degrees
  EXPECT_EQ(Word(b, 35), 9u);   // GHz
  EXPECT_EQ(Word(b, 39), 0u);   // not dB
  EXPECT_EQ(Word(b, 43), 3u);
  EXPECT_EQ(Double(b, 47), 75.0);
  EXPECT_EQ(Word(b, 55), 1u);
  EXPECT_EQ(Word(b, 59), 1u);
  // One data file record in the project's own directory: the bare file name.
  EXPECT_EQ(Word(b, 63), 1u);
  // The record is laid out as name length 3 at 67, the name at 71..73, path length 7 at 74, the
  // path at 78..84, then three words. That gives 4 + 3 + 4 + 7 + 12 = 30 bytes, ending at 97.
  EXPECT_EQ(Word(b, 67), 3u);
  EXPECT_EQ(std::string(b.begin() + 71, b.begin() + 74), "amp");
  EXPECT_EQ(Word(b, 74), 7u);
  EXPECT_EQ(std::string(b.begin() + 78, b.begin() + 85), "amp.s2p");
  EXPECT_EQ(Word(b, 85), 2u);  // Touchstone
  EXPECT_EQ(Word(b, 89), 0u);  // no interpolation
  EXPECT_EQ(Word(b, 93), 1u);  // read-only
  EXPECT_EQ(Word(b, 97), 0u);  // no graphs
  EXPECT_EQ(Word(b, 101), 8u);
  EXPECT_EQ(Word(b, 105), 18u);
  EXPECT_EQ(Word(b, 109), 1u);
  // Block D, 20 bytes, ends the file.
  ASSERT_EQ(b.size(), 113u + 20u);
  EXPECT_EQ(Word(b, 113), 300u);
  EXPECT_EQ(Word(b, 117), 10u);
  EXPECT_EQ(Double(b, 121), 0.5);
  EXPECT_EQ(Word(b, 129), 7u);
}

TEST(ProjectFilePaths, RelativeToTheProjectAndBack) {
  struct Case {
    const char* project;
    const char* file;
    const char* stored;
  };
  // /work/proj and /work/projx share a string prefix but not a directory, so the stored path still
  // climbs one level. Each case is also resolved back, so both functions are checked as inverses.
  const Case cases[] = {
      {"/work/p.prj", "/work/amp.s2p", "amp.s2p"},
      {"/work/p.prj", "/work/meas/amp.s2p", "meas/amp.s2p"},
      {"/work/p.prj", "/data/amp.s2p", "../data/amp.s2p"},
      {"/work/proj/p.prj", "/work/projx/a.s1p", "../projx/a.s1p"},
      {"/a/b/c/p.prj", "/a/x.s2p", "../../x.s2p"},
      // Case matters: these are different directories.
      {"/work/Data/p.prj", "/work/data/amp.s2p", "../data/amp.s2p"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeProjectRelative(c.project, c.file), c.stored) << c.file;
    EXPECT_EQ(ResolveProjectPath(c.project, c.stored), c.file) << c.stored;
  }
  // Written elsewhere with backslashes; absolute paths are kept.
  EXPECT_EQ(ResolveProjectPath("/work/p.prj", "meas\\amp.s2p"), "/work/meas/amp.s2p");
  // Backslashes count as separators, and "." and ".." segments are collapsed. From /work,
  // "..\data\.\amp.s2p" becomes /data/amp.s2p.
  EXPECT_EQ(ResolveProjectPath("/work/p.prj", "..\\data\\.\\amp.s2p"), "/data/amp.s2p");
  EXPECT_EQ(ResolveProjectPath("/work/p.prj", "/abs/amp.s2p"), "/abs/amp.s2p");
  // A drive-letter path is treated as absolute; only its separators are changed.
  EXPECT_EQ(ResolveProjectPath("/work/p.prj", "C:\\data\\amp.s2p"), "C:/data/amp.s2p");
}

// ---- Saving

/// Injects a failure into one step of the save; everything else goes to the disk.
class TFailingFiles : public KSafeFileSystem {
 public:
  // kNone passes every call on. kCreate makes CreateNew return null. kWriteAfter wraps the stream
  // so that it fails after writeLimit bytes. kFinish fails Finish, kRename fails Rename, and
  // kAllNamesTaken reports every path as already existing.
  enum Step { kNone, kCreate, kWriteAfter, kFinish, kRename, kAllNamesTaken };
  Step step = kNone;
  std::size_t writeLimit = 0;
  // Records every path passed to CreateNew, including ones whose creation is then made to fail.
  std::vector<std::string> created;

  bool Exists(const std::string& path) override {
    return step == kAllNamesTaken || KSafeFileSystem::Exists(path);
  }
  std::unique_ptr<std::ostream> CreateNew(const std::string& path) override {
    created.push_back(path);
    if (step == kCreate) return nullptr;
    auto file = KSafeFileSystem::CreateNew(path);
    if (step != kWriteAfter || !file) return file;
    return std::make_unique<Limited>(std::move(file), writeLimit);
  }
  bool Finish(std::ostream& file) override {
    // A limited stream is finished through its inner file. It also counts as failed when the
    // wrapper recorded a refused write, which is how the byte limit turns into a failed save.
    if (auto* limited = dynamic_cast<Limited*>(&file)) {
      const bool ok = KSafeFileSystem::Finish(*limited->inner) && !file.fail();
      return ok;
    }
    return step != kFinish && KSafeFileSystem::Finish(file);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return step != kRename && KSafeFileSystem::Rename(from, to);
  }

 private:
  // Passes the first `limit` bytes on, then fails as a full disk would.
  struct LimitBuf : std::streambuf {
    LimitBuf(std::ostream& out, std::size_t limit) : out_(out), left_(limit) {}
    // With no put area set, every character reaches overflow. An eof argument is a flush and is
    // passed through as success. Once the limit is used up, returning eof sets badbit on the
    // wrapping ostream.
    int_type overflow(int_type ch) override {
      if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
      if (left_ == 0) return traits_type::eof();
      --left_;
      out_.put(traits_type::to_char_type(ch));
      return ch;
    }
    std::ostream& out_;
    std::size_t left_;
  };
  struct Limited : std::ostream {
    Limited(std::unique_ptr<std::ostream> file, std::size_t limit)
        : std::ostream(nullptr), inner(std::move(file)), buf(*inner, limit) {
      rdbuf(&buf);
    }
    std::unique_ptr<std::ostream> inner;
    LimitBuf buf;
  };
};

// Installs the given file system globally and restores the previous one on scope exit, including
// when an assertion leaves the scope early.
struct InstalledFiles {
  explicit InstalledFiles(KSafeFileSystem* fs) : previous(KSafeFileSystem::Install(fs)) {}
  ~InstalledFiles() { KSafeFileSystem::Install(previous); }
  KSafeFileSystem* previous;
};

std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    names.insert(e.path().filename().string());
  return names;
}

// Each case fails one step of a save that has real work to do: the extra graph makes the project
// dirty. Each must give exactly one box, leave the old bytes and the directory listing unchanged,
// keep the project dirty and leave no wait cursor open.
TEST_F(ProjectFileTest, AFailedSaveLeavesThePreviousFileAsItWas) {
  WriteText(dir / "amp.s2p", kTwoPort);
  AddFile(dir / "amp.s2p", kDataFileTouchstone);
  AddGraph("Gain", KNewGraphDlg::kIdRect).AddTemplate("amp:DB(|S[2,1]|)");
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  const auto before = ReadBytes(dir / "p.prj");
  const auto listing = Listing(dir);
  AddGraph("Match", KNewGraphDlg::kIdSmith).AddTemplate("amp:S[1,1]");

  struct Case {
    TFailingFiles::Step step;
    std::size_t limit;
    const char* message;
  };
  // Limits of 0, 4, 60 and 100 bytes break the write at different points. A limit of before.size()
  // lets the old file's length through, but the new image has one more graph and is longer, so it
  // still fails.
  const Case cases[] = {
      {TFailingFiles::kAllNamesTaken, 0, "Could not create unique temporary file"},
      {TFailingFiles::kCreate, 0, "Write failed"},
      {TFailingFiles::kWriteAfter, 0, "Write failed"},
      {TFailingFiles::kWriteAfter, 4, "Write failed"},
      {TFailingFiles::kWriteAfter, 60, "Write failed"},
      {TFailingFiles::kWriteAfter, 100, "Write failed"},
      {TFailingFiles::kWriteAfter, before.size(), "Write failed"},
      {TFailingFiles::kFinish, 0, "Write failed"},
      {TFailingFiles::kRename, 0, "Could not rename temporary file as project file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " " + std::to_string(c.limit));
    TFailingFiles files;
    files.step = c.step;
    files.writeLimit = c.limit;
    InstalledFiles installed(&files);
    platform.ui.boxes.clear();
    EXPECT_FALSE(project->Commit(false));
    ASSERT_EQ(platform.ui.boxes.size(), 1u);
    EXPECT_EQ(platform.ui.boxes[0].caption, "Error saving project");
    EXPECT_EQ(platform.ui.boxes[0].text, c.message);
    EXPECT_EQ(ReadBytes(dir / "p.prj"), before);
    EXPECT_EQ(Listing(dir), listing);  // the temporary file is gone
    EXPECT_TRUE(project->IsDirty());
    EXPECT_EQ(platform.ui.waitDepth, 0);
  }

  // A read-only project file is not replaced.
  fs::permissions(dir / "p.prj",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // With the write bits removed, the save is refused with its own message, and no temporary file
  // remains in the directory.
  platform.ui.boxes.clear();
  EXPECT_FALSE(project->Commit(false));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "Error saving project: Project file is system, hidden, and/or "
                            "read-only"}));
  EXPECT_EQ(ReadBytes(dir / "p.prj"), before);
  EXPECT_EQ(Listing(dir), listing);
  fs::permissions(dir / "p.prj", fs::perms::owner_write, fs::perm_options::add);

  // Nothing injected: the save goes through.
  platform.ui.boxes.clear();
  // Each case's InstalledFiles has gone out of scope, so the real file system is back and the save
  // succeeds with new bytes and no extra files.
  EXPECT_TRUE(project->Commit(false));
  EXPECT_TRUE(platform.ui.boxes.empty());
  EXPECT_NE(ReadBytes(dir / "p.prj"), before);
  EXPECT_EQ(Listing(dir), listing);
}

// A real full disk: a small tmpfs in a mount namespace of a child process, filled to the
// last page before the save. Where the machine allows no private mount, the child's file
// size limit stands in for it (writes then fail with EFBIG instead of ENOSPC). The child
// reports through its exit status which check failed.
TEST_F(ProjectFileTest, AFullDiskLeavesThePreviousFileAsItWas) {
  WriteText(dir / "amp.s2p", kTwoPort);
  AddFile(dir / "amp.s2p", kDataFileTouchstone);
  AddGraph("Gain", KNewGraphDlg::kIdRect).AddTemplate("amp:DB(|S[2,1]|)");
  const fs::path folder = dir / "small";
  fs::create_directory(folder);
  // The save runs in a child process so that the mount namespace and the file size limit affect
  // only the child. The child ends with _exit, which skips destructors, so it never runs the
  // fixture cleanup of the directory it shares with the parent.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Tries a plain mount namespace first, then one created with a user namespace. It makes all
    // mounts private so the new mount does not reach the parent, then mounts a 64 KiB tmpfs over
    // the folder.
    const bool mounted = (unshare(CLONE_NEWNS) == 0 || unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) &&
                         mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                         mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
    // The first save happens before filling, so before holds a complete image to compare against.
    if (!SaveAs(folder / "p.prj")) _exit(10);
    const auto before = ReadBytes(folder / "p.prj");
    if (mounted) {
      // Fill every free page.
      std::FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
      if (filler == nullptr) _exit(11);
      const std::vector<char> page(4096, 'x');
      // Writes 4096-byte pages until one is written short, which leaves the tmpfs without room for
      // a new temporary file.
      while (std::fwrite(page.data(), 1, page.size(), filler) == page.size()) {
      }
      std::fclose(filler);
    } else {
      // With SIGXFSZ ignored, going past the limit makes the write fail instead of killing the
      // child. Half the old file's size is enough to cut the longer new image partway through.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{before.size() / 2, RLIM_INFINITY};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(12);
    }
    AddGraph("Match", KNewGraphDlg::kIdSmith).AddTemplate("amp:S[1,1]");
    platform.ui.boxes.clear();
    if (project->Commit(false)) _exit(13);
    if (BoxTexts() != std::vector<std::string>{"Error saving project: Write failed"}) _exit(14);
    if (ReadBytes(folder / "p.prj") != before) _exit(15);
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      if (name != "p.prj" && name != "filler") _exit(16);  // a temporary file was left
    }
    // Exit code 0 means the tmpfs path ran and 1 means the size-limit path ran. Codes 10 to 16
    // identify which check failed.
    _exit(mounted ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  const int code = WEXITSTATUS(status);
  EXPECT_TRUE(code == 0 || code == 1) << "check " << code << " failed in the child";
  if (code == 1) std::cout << "no private mount here: the file size limit stood in\n";
}

// __zuk.tmp and __zuk2.tmp are already taken, yet the created name is __zuk1.tmp. Numbering tries
// the bare name, then counts up from 1 and takes the first free one.
TEST_F(ProjectFileTest, TheTemporaryFileTakesTheNextFreeNumber) {
  WriteText(dir / "__zuk.tmp", "someone else's");
  WriteText(dir / "__zuk2.tmp", "and another");
  TFailingFiles files;
  InstalledFiles installed(&files);
  project->SetDirty(true);
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  ASSERT_EQ(files.created.size(), 1u);
  EXPECT_EQ(fs::path(files.created[0]).filename(), "__zuk1.tmp");
  // After a successful save, the temporary file has been renamed onto the project file. The files
  // that were already there keep their contents.
  EXPECT_FALSE(fs::exists(dir / "__zuk1.tmp"));
  EXPECT_EQ(ReadBytes(dir / "__zuk.tmp").size(), std::string("someone else's").size());
  EXPECT_TRUE(fs::exists(dir / "p.prj"));
  KSafeTemporary next = CreateSafeTemporary(dir.string());
  EXPECT_EQ(fs::path(next.path).filename(), "__zuk1.tmp");
  EXPECT_NE(next.stream, nullptr);
  // Closes the stream before removing the file.
  next.stream.reset();
  fs::remove(next.path);
}

// A non-forced Commit on a clean project returns true without touching the disk, so the deleted
// file stays missing. A forced Commit writes it again.
TEST_F(ProjectFileTest, AnUnmodifiedProjectIsNotWrittenUnlessForced) {
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  fs::remove(dir / "p.prj");
  EXPECT_TRUE(project->Commit(false));
  EXPECT_FALSE(fs::exists(dir / "p.prj"));
  EXPECT_TRUE(project->Commit(true));
  EXPECT_TRUE(fs::exists(dir / "p.prj"));
}

}  // namespace
