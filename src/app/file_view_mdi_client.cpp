/*
 * Routes the posted messages for activating a child window, rebuilding the tabs and opening
 * pending files to this client's methods. Each handler is tied to the lifetime of the client.
 */
#include "app/file_view_mdi_client.h"

#include "platform/posted_calls.h"

KFileViewMDIClient::KFileViewMDIClient(KTabClientUi& ui) : KTabDocViewClient(ui) {
  quill::platform::Posted().SetHandler(quill::platform::kMsgActivateChild,
                                       [this](const void* window) { ActivateWindow(window); });
  quill::platform::Posted().SetHandler(quill::platform::kMsgRebuildTabs,
                                       [this](const void*) { RebuildTabs(); });
}

// All three handlers capture this, so they are removed here and none outlives the client.
KFileViewMDIClient::~KFileViewMDIClient() {
  auto& posted = quill::platform::Posted();
  posted.RemoveHandler(quill::platform::kMsgActivateChild);
  posted.RemoveHandler(quill::platform::kMsgRebuildTabs);
  posted.RemoveHandler(quill::platform::kMsgOpenPendingFiles);
}

void KFileViewMDIClient::SetupWindow(std::function<void()> onOpenPending) {
  auto& posted = quill::platform::Posted();
  posted.SetHandler(quill::platform::kMsgOpenPendingFiles,
                    [call = std::move(onOpenPending)](const void*) {
                      if (call) call();
                    });
  // Posted only after its handler is set, so the message finds a handler when it arrives.
  posted.Post(quill::platform::kMsgOpenPendingFiles);
}
