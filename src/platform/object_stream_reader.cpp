/*
 * Decodes the object stream from an in-memory buffer. Every primitive read goes through Take,
 * which checks the bytes left and latches failed_, so later reads return defaults. Words and
 * doubles are stored least significant byte first, and ReadWord drops to 16 bits when the
 * constructor found no header (version_ stays 0). Framed objects are created through the registry
 * and numbered in objects_ in the order their frames begin; ReadObjectRef resolves back-references
 * against those numbers, and depth_ bounds the nesting.
 */
#include "platform/object_stream_reader.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/object_stream_format.h"

namespace quill {

using namespace object_stream;

// Without the header byte, pos_ stays 0 and version_ stays 0, so the whole buffer, header-less, is
// read as a version-0 stream.
KObjectStreamReader::KObjectStreamReader(std::vector<std::uint8_t> bytes,
                                         const KStreamableRegistry& registry)
    : bytes_(std::move(bytes)), registry_(&registry) {
  if (!bytes_.empty() && bytes_[0] == kHeaderByte) {
    pos_ = 1;
    // ReadWord32 rather than ReadWord, because version_ is still 0 here and ReadWord would take
    // only 16 bits.
    version_ = ReadWord32();
    // Only the version we write is known; anything else is not ours to guess at.
    if (version_ != kStreamVersion) failed_ = true;
  }
}

// The size limit is tested before each block is appended, so no more than maxBytes is ever held; a
// failed reader is built on an empty buffer.
KObjectStreamReader KObjectStreamReader::FromStream(std::istream& in, std::size_t maxBytes,
                                                    const KStreamableRegistry& registry) {
  std::vector<std::uint8_t> bytes;
  char buffer[8192];
  bool ok = true;
  // A short final read sets eof/fail and ends the loop, but its gcount bytes are still appended
  // below.
  while (in) {
    in.read(buffer, sizeof buffer);
    const auto got = static_cast<std::size_t>(in.gcount());
    if (bytes.size() + got > maxBytes) {
      ok = false;
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  // bad() separates a real read error from the ordinary end of input that also stops the loop.
  if (in.bad()) ok = false;
  KObjectStreamReader reader(ok ? std::move(bytes) : std::vector<std::uint8_t>{}, registry);
  if (!ok) reader.failed_ = true;
  return reader;
}

bool KObjectStreamReader::Take(std::size_t n) {
  if (failed_) return false;
  // Written as size minus pos_ so a huge n cannot overflow a sum; pos_ never passes size. Take
  // only checks, and callers advance pos_.
  if (bytes_.size() - pos_ < n) {
    failed_ = true;
    return false;
  }
  return true;
}

std::uint8_t KObjectStreamReader::ReadByte() {
  if (!Take(1)) return 0;
  return bytes_[pos_++];
}

void KObjectStreamReader::ReadBytes(std::uint8_t* out, std::size_t size) {
  if (!Take(size)) {
    if (size > 0) std::memset(out, 0, size);
    return;
  }
  if (size > 0) std::memcpy(out, bytes_.data() + pos_, size);
  pos_ += size;
}

std::vector<std::uint8_t> KObjectStreamReader::ReadBytes(std::size_t n) {
  if (!Take(n)) return {};
  const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(pos_);
  std::vector<std::uint8_t> out(first, first + static_cast<std::ptrdiff_t>(n));
  pos_ += n;
  return out;
}

// Bytes 01 01 00 00 give 0x101: index 3 is shifted in first, so index 0 ends up lowest.
std::uint32_t KObjectStreamReader::ReadWord32() {
  if (!Take(4)) return 0;
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | bytes_[pos_ + static_cast<std::size_t>(i)];
  pos_ += 4;
  return value;
}

std::uint32_t KObjectStreamReader::ReadWord() {
  if (version_ > 0) return ReadWord32();
  if (!Take(2)) return 0;
  // A version-0 word is two bytes, low first: FF 00 gives 255.
  const auto value = static_cast<std::uint32_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
  pos_ += 2;
  return value;
}

std::int32_t KObjectStreamReader::ReadIntWord() {
  const std::uint32_t word = ReadWord();
  if (version_ > 0) return static_cast<std::int32_t>(word);
  // A 16-bit 0xFFFF becomes -1, whereas a 32-bit word keeps its bit pattern.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(word));
}

std::int32_t KObjectStreamReader::ReadInt32() {
  return static_cast<std::int32_t>(ReadWord32());
}

double KObjectStreamReader::ReadDouble() {
  if (!Take(8)) return 0.0;
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i)
    bits = (bits << 8) | bytes_[pos_ + static_cast<std::size_t>(i)];
  pos_ += 8;
  return std::bit_cast<double>(bits);
}

std::string KObjectStreamReader::ReadString(bool* isNull) {
  if (isNull != nullptr) *isNull = false;
  std::size_t length = 0;
  if (version_ > 0) {
    const std::uint32_t n = ReadWord32();
    if (n == kNullString) {
      if (isNull != nullptr) *isNull = !failed_;
      return {};
    }
    length = n;
  } else {
    const std::uint8_t n = ReadByte();
    if (n == kNullStringV0) {
      if (isNull != nullptr) *isNull = !failed_;
      return {};
    }
    length = n;
  }
  // Checked against the bytes left before anything is allocated.
  if (!Take(length)) return {};
  std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
  pos_ += length;
  return text;
}

std::uint32_t KObjectStreamReader::ReadCount(std::size_t minItemBytes) {
  return CheckedCount(ReadWord(), minItemBytes);
}

std::uint32_t KObjectStreamReader::ReadCount32(std::size_t minItemBytes) {
  return CheckedCount(ReadWord32(), minItemBytes);
}

// Dividing Remaining() avoids overflowing count times size: 1000 items of 8 bytes with 100 left
// gives 100/8 = 12 < 1000, so it fails. A minItemBytes of 0 skips the test.
std::uint32_t KObjectStreamReader::CheckedCount(std::uint32_t count, std::size_t minItemBytes) {
  if (failed_) return 0;
  if (minItemBytes > 0 && count > Remaining() / minItemBytes) {
    failed_ = true;
    return 0;
  }
  return count;
}

std::unique_ptr<KStreamable> KObjectStreamReader::ReadFramed(KStreamable* into) {
  if (ReadByte() != kObjectBegin) {
    failed_ = true;
    return nullptr;
  }
  const std::string name = ReadString();
  // Version-0 streams carry no class version, so 0 is compared below.
  const std::uint32_t version = HasObjectVersions() ? ReadWord32() : 0;
  if (failed_) return nullptr;
  // The frame header is consumed before the depth test, but once failed nothing more is read.
  if (depth_ >= kMaxDepth) {
    failed_ = true;
    return nullptr;
  }

  std::unique_ptr<KStreamable> created;
  KStreamable* object = into;
  if (object == nullptr) {
    created = registry_->Create(name);
    object = created.get();
  }
  // An unknown class, the wrong class for the object given, or a version newer than
  // the class can read: the rest of the stream cannot be interpreted.
  if (object == nullptr || object->StreamableName() != name ||
      version > object->StreamableVersion()) {
    failed_ = true;
    return nullptr;
  }

  // Numbered before Read so that nested objects get later numbers, in the same order the writer
  // assigns them; entry 0 is the unused slot.
  const std::size_t number = objects_.size();
  objects_.push_back(object);
  ++depth_;
  object->Read(*this, version);
  --depth_;
  if (ReadByte() != kObjectEnd) failed_ = true;
  if (failed_) {
    // Destroyed below, so it must not be reachable by a later back-reference.
    objects_[number] = nullptr;
    return nullptr;
  }
  // Null when reading into a given object, which ReadObject then discards.
  return created;
}

void KObjectStreamReader::ReadObject(KStreamable& object) {
  ReadFramed(&object);
}

KObjectRef KObjectStreamReader::ReadObjectRef() {
  KObjectRef ref;
  switch (ReadByte()) {
    case kRefNull:
      break;
    case kRefIndexed: {
      const std::uint32_t number = ReadWord();
      if (failed_) break;
      // An object whose frame is still open is already in objects_, so a reference back to an
      // enclosing object is accepted.
      if (number == 0 || number >= objects_.size() || objects_[number] == nullptr) {
        failed_ = true;
        break;
      }
      ref.earlier = objects_[number];
      break;
    }
    case kRefObject:
      ref.owned = ReadFramed(nullptr);
      break;
    default:
      failed_ = true;
      break;
  }
  // A failure anywhere, including one set before this call (ReadByte then gives 0), yields an
  // empty reference.
  if (failed_) return {};
  return ref;
}

}  // namespace quill
