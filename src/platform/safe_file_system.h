#pragma once
// Replacing a file safely: the new content goes to a temporary file beside the target,
// which takes the target's name in one step only once it is complete, so a failure at any
// point leaves the old file as it was. The file operations sit behind an interface so
// that tests can make each step fail (the temporary file, a write part-way, the target's
// attributes, the rename) and check that the previous file survives.
//
// Use: ReplaceFileSafely(path, [&](std::ostream& out) { out << text; }, texts);

#include <functional>
#include <memory>
#include <ostream>
#include <string>

class KSafeFileSystem {
 public:
  virtual ~KSafeFileSystem();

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

  /// The file system saves use unless a test installed another.
  static KSafeFileSystem& Current();
  /// Installs fs (not owned; null for the real one); returns the previous one.
  static KSafeFileSystem* Install(KSafeFileSystem* fs);
};

/// The messages of the failures that depend on what is saved.
struct KSafeWriteTexts {
  std::string createFailed = "Write failed";
  std::string protectedTarget = "Project file is system, hidden, and/or read-only";
  std::string renameFailed = "Could not rename temporary file as project file";
};

/// Numbers tried after "__zuk" for the temporary file.
inline constexpr int kMaxTempNumber = 1000;

/// A temporary file made for a save; it is the caller's until renamed or removed.
struct KSafeTemporary {
  std::string path;                      ///< empty when every name was taken
  std::unique_ptr<std::ostream> stream;  ///< null when the file could not be made
};

/// Makes the temporary file for a save in dir, exclusively: "__zuk.tmp", or the first of
/// "__zuk1.tmp" ... "__zuk1000.tmp" that nobody holds. A name another writer takes between
/// the look and the creation is passed over, so two saves into one folder never share a
/// temporary file.
KSafeTemporary CreateSafeTemporary(const std::string& dir);

/// Writes target through a temporary file in its directory (a target reached through a
/// link is written where the link points). `write` fills the stream; it may throw, and a
/// stream that failed counts as a failed write. Throws TBaseException ("Write failed",
/// "Could not create unique temporary file", or one of texts) and then leaves the old file
/// and no temporary file behind.
void ReplaceFileSafely(const std::string& target, const std::function<void(std::ostream&)>& write,
                       const KSafeWriteTexts& texts = {});

/// The same for writers that want a file name (image and document writers): the temporary
/// file is made (empty) before `write` gets its name and is kept until it takes the
/// target's name; `write` writes it and says whether it succeeded. False when anything failed;
/// the old file is then as it was and no temporary file is left.
bool ReplaceFileByName(const std::string& target,
                       const std::function<bool(const std::string& path)>& write);
