#pragma once
// The main window as the application's logic sees it; the Qt frame implements it.

#include <string>

#include "app/window_position.h"

class KAppFrame {
 public:
  virtual ~KAppFrame() = default;
  virtual void ShowToolBar(bool visible) = 0;
  virtual bool IsToolBarVisible() const = 0;
  /// The document part of the caption; empty clears it.
  virtual void SetDocumentTitle(const std::string& title) = 0;
  /// Marks the caption: the document holds changes not saved yet.
  virtual void SetDocumentModified(bool /*modified*/) {}
  /// Closes the main window (Exit); the close check still runs.
  virtual void CloseFrame() = 0;
  virtual void DestroySplash() = 0;
  virtual void ShowAboutBox() = 0;
  virtual KWindowPosition GetWindowPosition() const = 0;
  /// The auto-update state in a field of the status bar; empty hides it.
  virtual void ShowAutoUpdateState(const std::string& /*text*/) {}
};
