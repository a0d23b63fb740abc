#include "project/error_report_view.h"

#include "depgraph/error_report_tree.h"
#include "platform/view_names.h"

namespace {
void AddItems(KTreeControl& tree, KTreeItem parent, const std::vector<TErrorReportItem>& items) {
  for (const TErrorReportItem& item : items) {
    const KTreeItem added = tree.AddChild(
        parent, {item.text, static_cast<std::uint32_t>(item.level), item.icon, item.icon});
    AddItems(tree, added, item.children);
  }
}
}  // namespace

KErrorReportView::KErrorReportView(KDocument& document) : KTreeViewBase(document) {
  TNodeRegistry::Instance().SetErrorReportListener(this);
  Rebuild();
}

KErrorReportView::~KErrorReportView() {
  if (TNodeRegistry::Instance().GetErrorReportListener() == this) {
    TNodeRegistry::Instance().SetErrorReportListener(nullptr);
  }
}

std::string KErrorReportView::GetViewName() const {
  return quill::views::kErrorReportView;
}

void KErrorReportView::Rebuild() {
  Tree().Clear();
  AddItems(Tree(), kTreeRoot, BuildErrorReportTree());
}
