#pragma once
// The project document the project types create; there is at most one.

#include "project/project_base.h"

class KFileViewProjectDoc : public KProjectBase {
 public:
  /// Destroys the current project first, then becomes the current one.
  explicit KFileViewProjectDoc(KDocManager& manager);
  /// Clears the current-project reference.
  ~KFileViewProjectDoc() override;

  /// The current project, or null.
  static KFileViewProjectDoc* Current();

  bool AutoUpdate() const { return autoUpdate_; }
  /// Stores the flag; the project is marked modified exactly when it changes.
  void SetAutoUpdate(bool on);

 private:
  bool autoUpdate_ = false;
};
