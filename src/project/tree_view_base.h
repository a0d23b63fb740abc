#pragma once
// Base of the project's tree views: a view whose window is one tree control.

#include <memory>
#include <string>
#include <vector>

#include "platform/printout.h"
#include "platform/view.h"
#include "project/tree_control.h"

/// One entry of a tree view's popup menu; command 0 is a separator.
struct KPopupItem {
  std::string text;
  int command = 0;
  bool checked = false;
  bool greyed = false;
};

class KTreeViewBase : public KView, public quill::KPrintableView {
 public:
  static constexpr int kTreeControlId = 3500;

  explicit KTreeViewBase(KDocument& document);
  ~KTreeViewBase() override;

  /// Fills the tree from the model.
  virtual void Rebuild() = 0;
  /// Double-click or Enter on the selected item.
  virtual void OpenSelected() {}
  /// The popup menu for `item` (the item is selected first).
  virtual std::vector<KPopupItem> PopupMenu(KTreeItem item);
  /// Notification 103 rebuilds.
  bool VnEvent(int event, long long item) override;

  /// The tree in use: the window's control once attached, else one kept in memory.
  KTreeControl& Tree() { return *tree_; }
  /// The window attaches its control (null: back to the memory tree), then rebuilds.
  void AttachTree(KTreeControl* control);
  // --- Printing: every item, indented by its level, paged; Print View prints the items the
  // window shows on one page ---------------------------------------------------------------
  int GetPrintMode() const override { return quill::kPrintPaged; }
  bool CanPrintVisible() const override { return true; }
  void GetPageRange(quill::KDC& dc, const quill::KRectF& page, quill::KPrintSetup& setup) override;
  void PrintViewPage(quill::KDC& dc, const quill::KRectF& page, const quill::KPrintSetup& setup,
                     int mode, int pageNumber) override;

  /// Asks the tabbed client to bring the view's window forward.
  static void BringForward(const KView& view);

 private:
  /// Every item in tree order (collapsed ones too) with its level, 0 at the top.
  std::vector<std::pair<int, std::string>> PrintedLines();
  /// The items the window shows, with their levels.
  std::vector<std::pair<int, std::string>> ShownLines();

  std::unique_ptr<KMemoryTreeControl> memoryTree_;
  KTreeControl* tree_;
};
