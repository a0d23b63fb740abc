#pragma once
// What a file looked like on disk at one moment, to tell later whether anything wrote it
// since: its modification and change times, size and identity (a file replaced by a
// rename is another file, whatever its times say).
//
// Use: const KFileStamp read = FileStampOf(path);  ...  if (FileStampOf(path) != read) ask();

#include <cstdint>
#include <string>

struct KFileStamp {
  bool exists = false;
  std::int64_t modifiedNs = 0;  ///< last write of the content
  std::int64_t changedNs = 0;   ///< last change of the content or the attributes
  std::uint64_t size = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  bool operator==(const KFileStamp& other) const = default;
};

/// The stamp of the file at path now (followed through links); `exists` false when there
/// is nothing there that can be looked at.
KFileStamp FileStampOf(const std::string& path);
