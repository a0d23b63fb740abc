/*
 * Fills a KFileStamp from stat: both times in nanoseconds, the size, the device and the inode.
 * When stat fails, the default stamp comes back with exists false.
 */
#include "platform/file_stamp.h"

#include <sys/stat.h>

namespace {
std::int64_t Nanoseconds(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + static_cast<std::int64_t>(t.tv_nsec);
}
}  // namespace

KFileStamp FileStampOf(const std::string& path) {
  struct stat info {};
  KFileStamp stamp;
  if (::stat(path.c_str(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.modifiedNs = Nanoseconds(info.st_mtim);
  stamp.changedNs = Nanoseconds(info.st_ctim);
  stamp.size = static_cast<std::uint64_t>(info.st_size);
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  return stamp;
}
