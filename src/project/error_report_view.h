#pragma once
// The "Errors" window: the errors recorded on the items by the last update.

#include <string>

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
};
