#pragma once
// Reads the persistent object stream written by KObjectStreamWriter, and the older
// header-less form (version 0: 16-bit words, one-byte string lengths, no class
// versions). Any error puts the reader in a failed state: it never throws, and
// every later read returns a default (0, false, empty, null). The reader holds the
// whole input, so no count or length read from it can make it allocate more than
// the input that is left could fill.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/streamable.h"
#include "platform/streamable_registry.h"

namespace quill {

/// An object reference read from a stream: none, a new object (owned by the caller)
/// or an object read earlier (not owned; valid while its owner keeps it).
struct KObjectRef {
  std::unique_ptr<KStreamable> owned;
  KStreamable* earlier = nullptr;

  KStreamable* get() const { return owned ? owned.get() : earlier; }
};

class KObjectStreamReader {
 public:
  /// Deepest nesting of objects inside objects; deeper input is refused rather
  /// than risking the call stack.
  static constexpr int kMaxDepth = 500;

  /// Reads from bytes; the header is read when present, otherwise the stream is
  /// version 0. Classes are created through registry (the global one by default).
  explicit KObjectStreamReader(std::vector<std::uint8_t> bytes,
                               const KStreamableRegistry& registry = KStreamableRegistry::Global());
  /// Reads all of in (at most maxBytes; a longer or unreadable input gives a failed reader).
  static KObjectStreamReader FromStream(
      std::istream& in, std::size_t maxBytes,
      const KStreamableRegistry& registry = KStreamableRegistry::Global());

  KObjectStreamReader(KObjectStreamReader&&) = default;
  KObjectStreamReader(const KObjectStreamReader&) = delete;
  KObjectStreamReader& operator=(const KObjectStreamReader&) = delete;

  bool Failed() const { return failed_; }
  void Fail() { failed_ = true; }
  /// 257 for a stream with a header, 0 for one without.
  std::uint32_t StreamVersion() const { return version_; }
  /// Whether objects carry class versions (every stream with a header).
  bool HasObjectVersions() const { return version_ > 0; }
  /// Bytes not read yet (0 once failed).
  std::size_t Remaining() const { return failed_ ? 0 : bytes_.size() - pos_; }
  /// True when every byte was read and nothing failed.
  bool AtEnd() const { return !failed_ && pos_ == bytes_.size(); }

  std::uint8_t ReadByte();
  /// n raw bytes; fails (and returns nothing) when fewer are left.
  std::vector<std::uint8_t> ReadBytes(std::size_t n);
  /// Reads exactly size bytes into out; zero-fills out on failure.
  void ReadBytes(std::uint8_t* out, std::size_t size);
  /// A word: 32 bits, or 16 bits in a version-0 stream.
  std::uint32_t ReadWord();
  /// Always 32 bits.
  std::uint32_t ReadWord32();
  /// A word as a signed value (a 16-bit word is sign-extended).
  std::int32_t ReadIntWord();
  /// Four raw bytes as a signed value.
  std::int32_t ReadInt32();
  /// A word read as non-zero = true.
  bool ReadBool() { return ReadWord() != 0; }
  double ReadDouble();
  /// A string; the missing string reads as empty (isNull tells which, when given).
  std::string ReadString(bool* isNull = nullptr);
  /// A word that counts items each at least minItemBytes long; fails when the input
  /// left could not hold that many.
  std::uint32_t ReadCount(std::size_t minItemBytes);
  /// The same for a count stored as an explicit 32-bit word.
  std::uint32_t ReadCount32(std::size_t minItemBytes);

  /// Reads a framed object into an existing object of the same class.
  void ReadObject(KStreamable& object);
  /// Reads an object reference.
  KObjectRef ReadObjectRef();
  /// Reads a reference that must be none or a new object of class T; a back-reference
  /// or an object of another class fails the stream.
  template <class T>
  std::unique_ptr<T> ReadOwned() {
    KObjectRef ref = ReadObjectRef();
    if (failed_ || (!ref.owned && ref.earlier == nullptr)) return nullptr;
    auto* typed = dynamic_cast<T*>(ref.owned.get());
    if (typed == nullptr) {
      failed_ = true;
      return nullptr;
    }
    ref.owned.release();
    return std::unique_ptr<T>(typed);
  }

 private:
  bool Take(std::size_t n);
  std::uint32_t CheckedCount(std::uint32_t count, std::size_t minItemBytes);
  std::unique_ptr<KStreamable> ReadFramed(KStreamable* into);

  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
  std::uint32_t version_ = 0;
  int depth_ = 0;
  const KStreamableRegistry* registry_;
  // Object numbers from 1; entry 0 unused. Entries are plain pointers: a reference
  // to an earlier object is only handed out, never owned.
  std::vector<KStreamable*> objects_{nullptr};
};

}  // namespace quill
