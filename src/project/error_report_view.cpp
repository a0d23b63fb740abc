/*
 * Shows the error report as a tree and remembers, for each added item, its source name and the
 * line taken from its message. The view registers itself as the registry's error report listener
 * on creation. When destroyed, it clears the listener only if it still is that listener, so a
 * newer view's registration is kept. Opening a selected item looks up the data file by that name
 * in the project and opens its text view at that line.
 */
#include "project/error_report_view.h"

#include "datafile/file_data_edit_view.h"
#include "depgraph/error_report_tree.h"
#include "platform/view_names.h"
#include "project/project_base.h"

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
  targets_.clear();
  AddItems(kTreeRoot, BuildErrorReportTree());
}

void KErrorReportView::AddItems(KTreeItem parent, const std::vector<TErrorReportItem>& items) {
  for (const TErrorReportItem& item : items) {
    const KTreeItem added = Tree().AddChild(
        parent, {item.text, static_cast<std::uint32_t>(item.level), item.icon, item.icon});
    // Every item, nested ones included, gets an entry; TargetOf drops those whose source is not a
    // data file of the project.
    targets_[added] = {item.source, LineOfErrorMessage(item.message)};
    AddItems(added, item.children);
  }
}

std::pair<std::string, int> KErrorReportView::TargetOf(KTreeItem item) const {
  const auto* project = dynamic_cast<const KProjectBase*>(&GetDocument());
  const auto it = targets_.find(item);
  if (project == nullptr || it == targets_.end() ||
      dynamic_cast<KDocument*>(project->FindDataFile(it->second.first)) == nullptr) {
    return {std::string(), 0};
  }
  return it->second;
}

void KErrorReportView::OpenSelected() {
  const auto [name, line] = TargetOf(Tree().Selected());
  auto* project = dynamic_cast<KProjectBase*>(&GetDocument());
  if (name.empty() || project == nullptr) return;
  auto* document = dynamic_cast<KDocument*>(project->FindDataFile(name));
  if (document == nullptr) return;
  KView* view = project->OpenView(*document, "snp");
  if (view == nullptr) return;
  if (auto* text = dynamic_cast<KFileDataEditView*>(view)) text->GoToLine(line > 0 ? line : 1);
  BringForward(*view);
}
