#pragma once
// Private messages posted to a window and handled after the current event: the receiver
// registers a handler for the message number, the sender posts the number and a
// parameter (a pointer, e.g. the view whose window should come forward).
//
// Use: Posted().SetHandler(kMsgRebuildTabs, [this](const void*) { RebuildTabs(); });
//      Posted().Post(kMsgRebuildTabs);
// A message whose handler is gone by delivery time is dropped. The Qt implementation
// delivers through the event loop; the scripted one when the test calls RunPending().

#include <functional>
#include <map>

namespace quill::platform {
inline constexpr int kMsgActivateChild = 0x4DC;     ///< tabbed client: bring a child forward
inline constexpr int kMsgRebuildTabs = 0x4DD;       ///< tabbed client: rebuild the tab strip
inline constexpr int kMsgAutoUpdateTimer = 0x4DE;   ///< main window: match timer 211 to the project
inline constexpr int kMsgOpenPendingFiles = 0x4DF;  ///< tabbed client: open the command-line files
}  // namespace quill::platform

class KPostedCalls {
 public:
  using Handler = std::function<void(const void* param)>;
  virtual ~KPostedCalls() = default;

  void SetHandler(int message, Handler handler) { handlers_[message] = std::move(handler); }
  void RemoveHandler(int message) { handlers_.erase(message); }
  bool HasHandler(int message) const { return handlers_.count(message) != 0; }

  /// Queues the message; the handler runs later with param.
  void Post(int message, const void* param = nullptr) {
    Schedule([this, message, param] {
      auto it = handlers_.find(message);
      if (it != handlers_.end()) it->second(param);
    });
  }

  /// Queues an arbitrary call to run after the current event.
  virtual void Schedule(std::function<void()> call) = 0;

 private:
  std::map<int, Handler> handlers_;
};

namespace quill::platform {
KPostedCalls& Posted();
}
