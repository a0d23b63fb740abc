#pragma once
// User-interface services that the core needs: message boxes, file dialogs, input and
// list dialogs and the wait cursor.
//
// Use: quill::platform::UI().MessageBox("File Open Error", text, KMsgIcon::Exclamation,
//                                         KMsgButtons::Ok);
// The application installs the Qt implementation; tests install KScriptedUIServices,
// which records every request and answers from queues (see scripted_ui_services.h).

#include <optional>
#include <string>
#include <vector>

enum class KMsgIcon { None, Information, Exclamation, Error, Question };
enum class KMsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class KMsgAnswer { Ok, Cancel, Yes, No, Retry };

/// A file open or save dialog. filter uses the "Description (*.x)|*.x|" form with any
/// number of description/pattern pairs; patterns may list several globs separated by ';'.
struct KFileDialogOptions {
  std::string title;
  std::string filter;
  std::string defaultExt;  ///< without the dot; added when the user types none
  std::string initialDir;
  std::string initialName;
  int filterIndex = 1;  ///< 1-based pair of filter selected at start
  bool mustExist = false;
  bool hideReadOnly = true;
  bool overwritePrompt = true;
};

struct KFileDialogResult {
  std::string path;
  int filterIndex = 1;  ///< 1-based pair of filter the user chose
};

/// One description/pattern pair of a filter string.
struct KFilterPair {
  std::string description;
  std::string pattern;
};

/// Splits "Desc|pat|Desc|pat|" into pairs; a trailing lone description is dropped.
std::vector<KFilterPair> SplitFilter(const std::string& filter);

class KUIServices {
 public:
  virtual ~KUIServices() = default;

  virtual KMsgAnswer MessageBox(const std::string& caption, const std::string& text, KMsgIcon icon,
                                KMsgButtons buttons) = 0;

  virtual std::optional<KFileDialogResult> OpenFileDialog(const KFileDialogOptions& options) = 0;
  virtual std::optional<KFileDialogResult> SaveFileDialog(const KFileDialogOptions& options) = 0;

  /// A one-line text input; nothing when cancelled.
  virtual std::optional<std::string> InputDialog(const std::string& caption,
                                                 const std::string& prompt,
                                                 const std::string& initial) = 0;

  /// A choice from a list; the 1-based number of the chosen item, nothing when cancelled.
  virtual std::optional<int> ListDialog(const std::string& caption, const std::string& prompt,
                                        const std::vector<std::string>& items, int initial) = 0;

  /// Nested: the cursor returns to the arrow when the last EndWaitCursor runs.
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;

  /// The warning sound of a refused action.
  virtual void Beep() {}
  /// The height of a window's menu bar in pixels, made from the menu font.
  virtual int MenuBarHeight() const { return 20; }
};

namespace quill::platform {
KUIServices& UI();
}

/// Shows the wait cursor for its lifetime.
class KWaitCursor {
 public:
  KWaitCursor() { quill::platform::UI().BeginWaitCursor(); }
  ~KWaitCursor() { quill::platform::UI().EndWaitCursor(); }
  KWaitCursor(const KWaitCursor&) = delete;
  KWaitCursor& operator=(const KWaitCursor&) = delete;
};
