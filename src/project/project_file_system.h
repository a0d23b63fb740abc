#pragma once
// The file operations a project save needs, behind an interface so that tests can make
// each step fail (the temporary file, a write part-way, the target's attributes, the
// rename) and check that the previous project file survives.

#include <memory>
#include <ostream>
#include <string>

class KProjectFileSystem {
 public:
  virtual ~KProjectFileSystem();

  /// Whether something of that name exists.
  virtual bool Exists(const std::string& path);
  /// Creates a new file for binary output; null when it exists or cannot be created.
  virtual std::unique_ptr<std::ostream> CreateNew(const std::string& path);
  /// Finishes a file made by CreateNew (flushed to the disk and closed); false on failure.
  virtual bool Finish(std::ostream& file);
  /// Read-only, or not a plain file (a directory, a device): not to be replaced.
  virtual bool IsProtected(const std::string& path);
  /// Replaces `to` with `from` in one step (the old `to` stays until `from` takes its name).
  virtual bool Rename(const std::string& from, const std::string& to);
  virtual void Remove(const std::string& path);

  /// The file system projects use unless a test installed another.
  static KProjectFileSystem& Current();
  /// Installs fs (not owned; null for the real one); returns the previous one.
  static KProjectFileSystem* Install(KProjectFileSystem* fs);
};
