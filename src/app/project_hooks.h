#pragma once
// What the application asks of the current project. The project subsystem implements
// this and hands it to the application at start-up (KZUKApplicationBase::SetProjectHooks);
// until then there is never a project, and every project command is greyed.

#include <string>

class KProjectHooks {
 public:
  virtual ~KProjectHooks() = default;

  virtual bool HasProject() const = 0;
  /// A project template is being edited (Add Data File is greyed then).
  virtual bool IsEditingTemplate() const = 0;
  virtual bool AutoUpdate() const = 0;

  /// The project's title for the main window's caption.
  virtual std::string ProjectTitle() const = 0;
  /// The project (or one of its graphs) holds changes not saved yet.
  virtual bool ProjectModified() const { return false; }

  /// Asks the open project to close (it may prompt to save); true when there is none
  /// left afterwards, false when it refused.
  virtual bool CloseProject() = 0;
  /// A project read from a template becomes an untitled project.
  virtual void MakeUntitledIfTemplate() = 0;
  /// Opens a window for each graph of the project.
  virtual void OpenGraphWindows() = 0;
  /// Adds a data file record named by the file's name without directory and extension.
  virtual void AddDataFile(const std::string& path, bool touchstone) = 0;
  /// After a batch of dropped files: project event 6 and an update of the measurements.
  virtual void ItemsChanged() = 0;

  /// Runs a project command of the application: 6525, 6526, 6527, 6528, 6532, 5201, 5202,
  /// 5104, 5052 (the active view is given for Add Measurement).
  virtual void RunCommand(int id) = 0;
  /// One tick of timer 211 (the project checks its files and updates).
  virtual void AutoUpdateTick() = 0;
  /// The last update left errors (the Errors tab lists them).
  virtual bool ErrorsPending() const { return false; }
};
