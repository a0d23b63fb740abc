#pragma once
// The "Errors" window: the errors recorded on the items by the last update.

#include <map>
#include <string>
#include <utility>

#include "depgraph/error_report_tree.h"
#include "depgraph/node_registry.h"
#include "project/tree_view_base.h"

class KErrorReportView : public KTreeViewBase, public KErrorReportListener {
 public:
  static constexpr int kImageList = 6551;

  /// Registers with the node registry as the error report to refresh.
  explicit KErrorReportView(KDocument& document);
  ~KErrorReportView() override;

  std::string GetViewName() const override;
  /// Empties the tree and fills it with the error report tree.
  void Rebuild() override;
  void RebuildErrorReport() override { Rebuild(); }
  /// Double-click or Enter on an error of a data file: its text view opens at the line the
  /// error names (at the top when it names none).
  void OpenSelected() override;
  /// The data file and line an item leads to ("" and 0 for other items).
  std::pair<std::string, int> TargetOf(KTreeItem item) const;

 private:
  void AddItems(KTreeItem parent, const std::vector<TErrorReportItem>& items);

  std::map<KTreeItem, std::pair<std::string, int>> targets_;
};
