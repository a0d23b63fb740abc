#include "project/tree_view_base.h"

#include "platform/posted_calls.h"

KTreeViewBase::KTreeViewBase(KDocument& document)
    : KView(document),
      memoryTree_(std::make_unique<KMemoryTreeControl>()),
      tree_(memoryTree_.get()) {}

KTreeViewBase::~KTreeViewBase() = default;

std::vector<KPopupItem> KTreeViewBase::PopupMenu(KTreeItem /*item*/) {
  return {};
}

bool KTreeViewBase::VnEvent(int event, long long item) {
  if (event == 103) {
    Rebuild();
    return true;
  }
  return KView::VnEvent(event, item);
}

void KTreeViewBase::AttachTree(KTreeControl* control) {
  tree_ = control != nullptr ? control : memoryTree_.get();
  Rebuild();
}

void KTreeViewBase::BringForward(const KView& view) {
  quill::platform::Posted().Post(quill::platform::kMsgActivateChild, &view);
}
