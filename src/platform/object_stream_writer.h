#pragma once
// Writes the persistent object stream: a header, little-endian words, length-prefixed
// strings, raw bytes and framed, numbered objects with back-references.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>
#include <unordered_map>

#include "platform/streamable.h"

namespace quill {

class KObjectStreamWriter {
 public:
  /// Starts the stream on out by writing its header (':' and the version 257).
  explicit KObjectStreamWriter(std::ostream& out);
  KObjectStreamWriter(const KObjectStreamWriter&) = delete;
  KObjectStreamWriter& operator=(const KObjectStreamWriter&) = delete;

  /// True once any write failed; every later write then does nothing.
  bool Failed() const { return failed_; }
  /// Marks the stream failed (for writers of objects that meet an impossible state).
  void Fail() { failed_ = true; }
  /// Flushes the underlying stream; a failed flush fails the writer.
  void Flush();

  void WriteByte(std::uint8_t value);
  void WriteBytes(std::span<const std::uint8_t> bytes);
  /// A word: 32 bits, little-endian.
  void WriteWord(std::uint32_t value);
  void WriteInt32(std::int32_t value);
  void WriteBool(bool value) { WriteWord(value ? 1u : 0u); }
  /// The 8 bytes of an IEEE 754 double, little-endian.
  void WriteDouble(double value);
  void WriteString(std::string_view text);
  /// The missing string (length 0xFFFFFFFF).
  void WriteNullString();

  /// Writes the object framed: '[', class name, class version, data, ']'. The object
  /// gets the next object number.
  void WriteObject(const KStreamable& object);
  /// Writes a reference: none, the number of an object written before, or the object.
  void WriteObjectRef(const KStreamable* object);

 private:
  void Put(const std::uint8_t* data, std::size_t size);

  std::ostream& out_;
  bool failed_ = false;
  std::uint32_t nextNumber_ = 1;
  std::unordered_map<const KStreamable*, std::uint32_t> numbers_;
};

}  // namespace quill
