/*
 * Serialises the stream onto an ostream. Every byte goes through Put, which stops writing once any
 * write has failed. Words and doubles go out least significant byte first. WriteObject frames an
 * object and maps its address to an object number starting at 1, so that WriteObjectRef writes a
 * later occurrence as that number instead of the object again.
 */
#include "platform/object_stream_writer.h"

#include <array>
#include <bit>
#include <limits>
#include <string>

#include "platform/object_stream_format.h"

namespace quill {

using namespace object_stream;

// The header is always written, so this output is never read as version 0; WriteWord is 32-bit,
// matching the reader's ReadWord32 on the header.
KObjectStreamWriter::KObjectStreamWriter(std::ostream& out) : out_(out) {
  WriteByte(kHeaderByte);
  WriteWord(kStreamVersion);
}

// An empty write returns before touching the stream.
void KObjectStreamWriter::Put(const std::uint8_t* data, std::size_t size) {
  if (failed_ || size == 0) return;
  out_.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out_) failed_ = true;
}

void KObjectStreamWriter::Flush() {
  if (failed_) return;
  out_.flush();
  if (!out_) failed_ = true;
}

void KObjectStreamWriter::WriteByte(std::uint8_t value) {
  Put(&value, 1);
}

void KObjectStreamWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  Put(bytes.data(), bytes.size());
}

// 0x101 goes out as 01 01 00 00.
void KObjectStreamWriter::WriteWord(std::uint32_t value) {
  const std::array<std::uint8_t, 4> bytes{
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  Put(bytes.data(), bytes.size());
}

void KObjectStreamWriter::WriteInt32(std::int32_t value) {
  WriteWord(static_cast<std::uint32_t>(value));
}

// The low byte comes first, the order ReadDouble rebuilds.
void KObjectStreamWriter::WriteDouble(double value) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  std::array<std::uint8_t, 8> bytes{};
  for (auto& b : bytes) {
    b = static_cast<std::uint8_t>(bits);
    bits >>= 8;
  }
  Put(bytes.data(), bytes.size());
}

void KObjectStreamWriter::WriteString(std::string_view text) {
  // A text this long cannot be told apart from the missing-string marker.
  if (text.size() >= kNullString) {
    failed_ = true;
    return;
  }
  // Lengths are always 32-bit here, never the one-byte lengths of version 0.
  WriteWord(static_cast<std::uint32_t>(text.size()));
  Put(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void KObjectStreamWriter::WriteNullString() {
  WriteWord(kNullString);
}

void KObjectStreamWriter::WriteObject(const KStreamable& object) {
  if (failed_) return;
  WriteByte(kObjectBegin);
  WriteString(object.StreamableName());
  WriteWord(object.StreamableVersion());
  // Numbered before its data so that objects nested in it come after it.
  numbers_[&object] = nextNumber_++;
  object.Write(*this);
  WriteByte(kObjectEnd);
}

// Only objects written before get an index; a first occurrence is written in full after
// kRefObject, and the reader then creates it through its registry.
void KObjectStreamWriter::WriteObjectRef(const KStreamable* object) {
  if (object == nullptr) {
    WriteByte(kRefNull);
    return;
  }
  const auto found = numbers_.find(object);
  if (found != numbers_.end()) {
    WriteByte(kRefIndexed);
    WriteWord(found->second);
    return;
  }
  WriteByte(kRefObject);
  WriteObject(*object);
}

}  // namespace quill
