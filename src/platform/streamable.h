#pragma once
// The base of every class that writes itself into an object stream (project files,
// graph documents, drawing objects).

#include <cstdint>
#include <string>

namespace quill {

class KObjectStreamWriter;
class KObjectStreamReader;

/// A class that can be written framed by its class name and version and read back
/// through the class registry.
class KStreamable {
 public:
  virtual ~KStreamable() = default;

  /// The name the class is registered and written under.
  virtual std::string StreamableName() const = 0;
  /// The version written before the object's data; the newest the class can read.
  virtual std::uint32_t StreamableVersion() const { return 1; }
  /// Writes the object's own data (the frame is written by the stream).
  virtual void Write(KObjectStreamWriter& out) const = 0;
  /// Reads the data written by Write. version is the class version stored in the
  /// stream (0 for streams without versions). A reader that meets bad data puts
  /// the stream in its failed state instead of throwing.
  virtual void Read(KObjectStreamReader& in, std::uint32_t version) = 0;

 protected:
  KStreamable() = default;
  KStreamable(const KStreamable&) = default;
  KStreamable& operator=(const KStreamable&) = default;
};

}  // namespace quill
