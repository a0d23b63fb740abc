#pragma once
// UI services for tests and for runs without a window: every request is recorded and
// answered from a queue. With an empty queue a box answers its first button (Ok or Yes)
// and every dialog is cancelled.
//
// Use: KScriptedUIServices ui; ui.answers.push_back(KMsgAnswer::Cancel);
//      ... code under test ...; EXPECT_EQ(ui.boxes.at(0).caption, "File Open Error");

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui_services.h"

struct KRecordedBox {
  std::string caption;
  std::string text;
  KMsgIcon icon = KMsgIcon::None;
  KMsgButtons buttons = KMsgButtons::Ok;
};

struct KRecordedDialog {
  std::string kind;  ///< "open", "save", "input", "list"
  std::string caption;
  std::string prompt;  ///< the prompt, or the filter of a file dialog
  std::vector<std::string> items;
  KFileDialogOptions fileOptions;
};

class KScriptedUIServices : public KUIServices {
 public:
  std::vector<KRecordedBox> boxes;
  std::vector<KRecordedDialog> dialogs;
  std::deque<KMsgAnswer> answers;
  std::deque<std::optional<KFileDialogResult>> fileAnswers;
  std::deque<std::optional<std::string>> inputAnswers;
  std::deque<std::optional<int>> listAnswers;
  int waitDepth = 0;    ///< nesting of the wait cursor now
  int waitCursors = 0;  ///< how often it was shown
  int beeps = 0;
  int menuBarHeight = 20;

  KMsgAnswer MessageBox(const std::string& caption, const std::string& text, KMsgIcon icon,
                        KMsgButtons buttons) override;
  std::optional<KFileDialogResult> OpenFileDialog(const KFileDialogOptions& options) override;
  std::optional<KFileDialogResult> SaveFileDialog(const KFileDialogOptions& options) override;
  std::optional<std::string> InputDialog(const std::string& caption, const std::string& prompt,
                                         const std::string& initial) override;
  std::optional<int> ListDialog(const std::string& caption, const std::string& prompt,
                                const std::vector<std::string>& items, int initial) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void Beep() override { ++beeps; }
  int MenuBarHeight() const override { return menuBarHeight; }
};
