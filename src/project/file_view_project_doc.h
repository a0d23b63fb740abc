#pragma once
// The project document the project types create; there is at most one. It saves itself
// to and loads itself from the project file (or a project template).

#include "project/project_base.h"

class KFileViewProjectDoc : public KProjectBase {
 public:
  /// Largest project file read; anything longer is not one of ours.
  static constexpr std::size_t kMaxFileBytes = 256u << 20;

  /// Destroys the current project first, then becomes the current one.
  explicit KFileViewProjectDoc(KDocManager& manager);
  /// Clears the current-project reference.
  ~KFileViewProjectDoc() override;

  /// The current project, or null.
  static KFileViewProjectDoc* Current();

  bool AutoUpdate() const { return autoUpdate_; }
  /// Stores the flag; the project is marked modified exactly when it changes.
  void SetAutoUpdate(bool on);

  /// Saves to the project's path through a temporary file in the same directory; the
  /// previous file is replaced only once the new one is complete. Errors are shown under
  /// "Error saving project"; false then.
  bool Commit(bool force) override;
  /// Reads the project file (the path is set first when given). Errors are shown under
  /// "Error Opening Project"; false then, and the project holds what it held before.
  bool Open(const std::string& path) override;
  /// Reads the project again from its file.
  bool Revert(bool clear) override;

  /// The unit codes, the auto-update flag and the interpolation settings follow the
  /// project's own part.
  void WriteContent(quill::KObjectStreamWriter& out) override;
  void ReadContent(quill::KObjectStreamReader& in, KProjectFileImage& image) override;
  bool ApplyContent(KProjectFileImage& image) override;

 private:
  void Save();
  bool Load(bool clearFirst);

  bool autoUpdate_ = false;
};
