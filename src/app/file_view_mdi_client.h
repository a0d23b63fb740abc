#pragma once
// The frame's tabbed client: a white background, dropped files accepted (handed to the
// application), and the posted 0x4DF that opens the command-line files once the main
// window exists.

#include <functional>
#include <string>
#include <vector>

#include "app/tab_client_window.h"

class KFileViewMDIClient : public KTabDocViewClient {
 public:
  /// Background colour of the client area (white).
  static constexpr unsigned kBackgroundRgb = 0xFFFFFF;

  explicit KFileViewMDIClient(KTabClientUi& ui);
  ~KFileViewMDIClient() override;

  /// Called once the client's window exists: posts 0x4DF, which runs onOpenPending.
  void SetupWindow(std::function<void()> onOpenPending);
  /// Files dropped on the client go to the frame's handler.
  void SetDropHandler(std::function<void(const std::vector<std::string>&)> handler) {
    drop_ = std::move(handler);
  }
  void FilesDropped(const std::vector<std::string>& names) {
    if (drop_) drop_(names);
  }

 private:
  std::function<void(const std::vector<std::string>&)> drop_;
};
