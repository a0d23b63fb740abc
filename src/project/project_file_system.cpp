/*
 * Gives saving the file operations it needs: creating a new file through a descriptor-backed
 * stream, finishing it with flush, disk sync and close, checking write protection, renaming over
 * the target while keeping its permissions, and removing. Current() returns an installed
 * replacement or a static real instance; Install swaps the pointer and returns the previous one.
 * Failures come back as false or null rather than exceptions.
 */
#include "project/project_file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <streambuf>
#include <system_error>

namespace fs = std::filesystem;

namespace {

/// An output buffer over a file descriptor that can be synced to the disk before the
/// file takes the project's name.
class KFdBuf : public std::streambuf {
 public:
  // The whole 64 KiB array is the put area; writing past it calls overflow.
  explicit KFdBuf(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  ~KFdBuf() override { Close(); }
  KFdBuf(const KFdBuf&) = delete;
  KFdBuf& operator=(const KFdBuf&) = delete;

  // A second call returns the stored result. The disk sync runs only when every write succeeded,
  // while close is always tried.
  bool Close() {
    if (fd_ < 0) return ok_;
    if (sync() != 0) ok_ = false;
    if (ok_ && ::fsync(fd_) != 0) ok_ = false;
    if (::close(fd_) != 0) ok_ = false;
    fd_ = -1;
    return ok_;
  }

 protected:
  // Called when the buffer is full: the buffer is drained first, then the pending character goes
  // into the emptied buffer.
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
  // A partial write carries on from where it stopped and EINTR is retried; a zero or failed write
  // marks the buffer failed for good. The put area is reset even then, so later data is dropped.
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

KProjectFileSystem* installed = nullptr;

}  // namespace

KProjectFileSystem::~KProjectFileSystem() = default;

// symlink_status makes a broken link count as existing, so such a name is not taken as free.
bool KProjectFileSystem::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::unique_ptr<std::ostream> KProjectFileSystem::CreateNew(const std::string& path) {
  // Exclusive creation: a file that appeared since the name was chosen is never reused.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  return std::make_unique<KFdStream>(fd);
}

// For any other stream only a flush is done, without a disk sync.
bool KProjectFileSystem::Finish(std::ostream& file) {
  if (auto* fd = dynamic_cast<KFdStream*>(&file)) return fd->Close();
  file.flush();
  return !file.fail();
}

// A path that is missing or unreadable is not protected; anything that is not a regular file is
// protected, and so is a regular file with no write bit.
bool KProjectFileSystem::IsProtected(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec) return false;
  if (!fs::is_regular_file(status)) return true;
  const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & write) == fs::perms::none;
}

// A failure to copy the permissions does not stop the rename: the error code is reused, and only
// the rename's result is returned.
bool KProjectFileSystem::Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  // The new file keeps the permissions the old one had.
  const fs::file_status old = fs::status(to, ec);
  if (!ec && fs::is_regular_file(old)) fs::permissions(from, old.permissions(), ec);
  fs::rename(from, to, ec);
  return !ec;
}

// Errors are ignored, so removing a missing file is not an error.
void KProjectFileSystem::Remove(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

KProjectFileSystem& KProjectFileSystem::Current() {
  static KProjectFileSystem real;
  return installed != nullptr ? *installed : real;
}

KProjectFileSystem* KProjectFileSystem::Install(KProjectFileSystem* fs) {
  KProjectFileSystem* previous = installed;
  installed = fs;
  return previous;
}
