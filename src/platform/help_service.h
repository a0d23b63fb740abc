#pragma once
// Online help: contents, help on help, a context number, or a page of docs/help.
//
// Use: quill::platform::Help().ShowContext(35);   // a dialog's Help button
//      quill::platform::Help().ShowPage("units_dialog.html");
// Context numbers map to pages through KHelpContexts (help_contexts.h).

#include <string>

class KHelpService {
 public:
  virtual ~KHelpService() = default;
  virtual void ShowContents() = 0;
  virtual void ShowHelpOnHelp() = 0;
  virtual void ShowContext(int context) = 0;
  virtual void ShowPage(const std::string& page) = 0;
  /// Closes the help window if it is open (done at exit).
  virtual void Quit() = 0;
  /// True once any help was shown in this run.
  virtual bool WasOpened() const = 0;
};

namespace quill::platform {
KHelpService& Help();
}
