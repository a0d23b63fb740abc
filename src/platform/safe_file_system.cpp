#include "platform/safe_file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <streambuf>
#include <system_error>
#include <utility>

#include "platform/errors.h"

namespace fs = std::filesystem;

namespace {

/// An output buffer over a file descriptor that can be synced to the disk before the
/// file takes the project's name.
class KFdBuf : public std::streambuf {
 public:
  explicit KFdBuf(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  ~KFdBuf() override { Close(); }
  KFdBuf(const KFdBuf&) = delete;
  KFdBuf& operator=(const KFdBuf&) = delete;

  bool Close() {
    if (fd_ < 0) return ok_;
    if (sync() != 0) ok_ = false;
    if (ok_ && ::fsync(fd_) != 0) ok_ = false;
    if (::close(fd_) != 0) ok_ = false;
    fd_ = -1;
    return ok_;
  }

 protected:
  int_type overflow(int_type ch) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  bool Drain() {
    const char* p = pbase();
    while (ok_ && p < pptr()) {
      const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(pptr() - p));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0)
        ok_ = false;
      else
        p += n;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return ok_;
  }

  int fd_;
  bool ok_ = true;
  std::array<char, 1 << 16> buffer_{};
};

class KFdStream : public std::ostream {
 public:
  explicit KFdStream(int fd) : std::ostream(nullptr), buf_(fd) { rdbuf(&buf_); }
  bool Close() {
    const bool ok = buf_.Close();
    if (!ok) setstate(std::ios::badbit);
    return ok && !fail();
  }

 private:
  KFdBuf buf_;
};

KSafeFileSystem* installed = nullptr;

}  // namespace

KSafeFileSystem::~KSafeFileSystem() = default;

bool KSafeFileSystem::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::unique_ptr<std::ostream> KSafeFileSystem::CreateNew(const std::string& path) {
  // Exclusive creation: a file that appeared since the name was chosen is never reused.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  return std::make_unique<KFdStream>(fd);
}

bool KSafeFileSystem::Finish(std::ostream& file) {
  if (auto* fd = dynamic_cast<KFdStream*>(&file)) return fd->Close();
  file.flush();
  return !file.fail();
}

bool KSafeFileSystem::IsProtected(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec) return false;
  if (!fs::is_regular_file(status)) return true;
  const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & write) == fs::perms::none;
}

bool KSafeFileSystem::Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  // The new file keeps the permissions the old one had.
  const fs::file_status old = fs::status(to, ec);
  if (!ec && fs::is_regular_file(old)) fs::permissions(from, old.permissions(), ec);
  fs::rename(from, to, ec);
  return !ec;
}

void KSafeFileSystem::Remove(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

KSafeFileSystem& KSafeFileSystem::Current() {
  static KSafeFileSystem real;
  return installed != nullptr ? *installed : real;
}

KSafeFileSystem* KSafeFileSystem::Install(KSafeFileSystem* fs) {
  KSafeFileSystem* previous = installed;
  installed = fs;
  return previous;
}

KSafeTemporary CreateSafeTemporary(const std::string& dir) {
  KSafeFileSystem& files = KSafeFileSystem::Current();
  const fs::path directory(dir);
  for (int n = 0; n <= kMaxTempNumber; ++n) {
    const std::string name = "__zuk" + (n == 0 ? std::string() : std::to_string(n)) + ".tmp";
    const std::string candidate = (directory / name).string();
    if (files.Exists(candidate)) continue;
    if (auto stream = files.CreateNew(candidate)) return {candidate, std::move(stream)};
    // Another writer took the name since the look: the next one. Anything else (a folder
    // that cannot be written) fails the same way for every name.
    if (files.Exists(candidate)) continue;
    return {candidate, nullptr};
  }
  return {};
}

namespace {

/// The file a save really writes (a link's target) and the folder of its temporary file.
std::pair<std::string, std::string> SaveTarget(const std::string& path) {
  std::string target = path;
  std::error_code ec;
  // A file reached through a link is saved where the link points; the link stays.
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved.string();
  }
  fs::path absolute = fs::absolute(fs::path(target), ec);
  if (ec) absolute = fs::path(target);
  return {target, absolute.parent_path().string()};
}

}  // namespace

void ReplaceFileSafely(const std::string& path, const std::function<void(std::ostream&)>& write,
                       const KSafeWriteTexts& texts) {
  if (path.empty()) throw TBaseException("Write failed");
  KSafeFileSystem& files = KSafeFileSystem::Current();
  const auto [target, folder] = SaveTarget(path);
  KSafeTemporary temp = CreateSafeTemporary(folder);
  if (temp.path.empty()) throw TBaseException("Could not create unique temporary file");
  if (!temp.stream) throw TBaseException(texts.createFailed);
  std::unique_ptr<std::ostream> file = std::move(temp.stream);
  try {
    write(*file);
    if (file->fail()) throw TBaseException("Write failed");
    if (!files.Finish(*file)) throw TBaseException("Write failed");
    file.reset();
    // The old file is replaced in one step, so it is never lost: when the rename fails it
    // is still there.
    if (files.Exists(target) && files.IsProtected(target))
      throw TBaseException(texts.protectedTarget);
    if (!files.Rename(temp.path, target)) throw TBaseException(texts.renameFailed);
  } catch (...) {
    file.reset();
    files.Remove(temp.path);
    throw;
  }
}

bool ReplaceFileByName(const std::string& path,
                       const std::function<bool(const std::string& path)>& write) {
  if (path.empty()) return false;
  KSafeFileSystem& files = KSafeFileSystem::Current();
  const auto [target, folder] = SaveTarget(path);
  if (files.Exists(target) && files.IsProtected(target)) return false;
  KSafeTemporary temp = CreateSafeTemporary(folder);
  if (temp.path.empty()) return false;
  if (!temp.stream) return false;
  // The empty file holds the name while the writer opens it again by that name.
  const bool made = files.Finish(*temp.stream);
  temp.stream.reset();
  bool ok = false;
  try {
    ok = made && write(temp.path) && files.Exists(temp.path) && files.Rename(temp.path, target);
  } catch (...) {
    files.Remove(temp.path);
    throw;
  }
  if (!ok) files.Remove(temp.path);
  return ok;
}
