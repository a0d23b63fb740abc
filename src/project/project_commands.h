#pragma once
// The application-level commands that act on the current project, their enablers, the
// auto-update timer, and data files given or dropped on the program.

#include <functional>
#include <string>

#include "platform/command_target.h"

class KDocManager;
class KProjectBase;
class KFileViewProjectDoc;

/// Sits in the command chain after the application's own handlers.
class KProjectCommands : public KCommandTarget {
 public:
  /// A dialog run by a command; true when the user pressed OK.
  using TDialog = std::function<bool()>;

  explicit KProjectCommands(KDocManager& manager);
  ~KProjectCommands() override;

  /// The units dialog (6532); without one the command is greyed.
  void SetUnitsDialog(TDialog dialog) { unitsDialog_ = std::move(dialog); }
  /// The interpolation options dialog (5202); without one the command is greyed.
  void SetInterpolationDialog(TDialog dialog) { interpolationDialog_ = std::move(dialog); }

  /// Starts timer 211 when the current project wants auto-update, stops it otherwise.
  static void SyncAutoUpdateTimer();
  /// One tick of timer 211: unless errors of the last update are pending, the project
  /// updates when one of its data files changed on disk.
  static void AutoUpdateTick();

  /// After a batch of given files: the project's items changed, then it updates.
  void FinishGivenFiles();

 private:
  bool HasProject() const;
  void AddMeasurement();

  KDocManager& manager_;
  TDialog unitsDialog_;
  TDialog interpolationDialog_;
};
