#pragma once
// The print preview window's rules: which pages the one or two page previews show, the
// page text, which bar commands are enabled, and the end of the modal preview. The Qt
// window draws the pages and carries the bar.

#include <string>

#include "platform/printout.h"

class KPreviewWindowUi {
 public:
  virtual ~KPreviewWindowUi() = default;
  /// The previews show page `first`, and `second` beside it (0: one preview only).
  virtual void ShowPages(int first, int second) = 0;
  virtual void SetPageText(const std::string& text) = 0;
  /// Ends the modal preview.
  virtual void EndPreview() = 0;
  /// Prints the previewed window as the Print command does.
  virtual void PrintWindow() = 0;
};

class KPreviewWindow {
 public:
  explicit KPreviewWindow(KPreviewWindowUi& ui) : ui_(ui) {}

  /// Shows page 1 of `lastPage`; `portrait` is true when the page is not wider than
  /// high.
  void SetupWindow(int lastPage, bool portrait);

  bool IsEnabled(int id) const;
  /// The state of the exclusive one/two page buttons.
  bool IsChecked(int id) const;
  void Command(int id);
  /// A key pressed over the pages ends the preview.
  void KeyPressed() { ui_.EndPreview(); }

  const quill::KPrintSetup& Setup() const { return setup_; }
  bool TwoPages() const { return twoPages_; }
  std::string PageText() const;

 private:
  void Show();

  KPreviewWindowUi& ui_;
  quill::KPrintSetup setup_;
  bool twoPages_ = false;
  bool portrait_ = true;
};
