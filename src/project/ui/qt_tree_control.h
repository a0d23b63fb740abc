#pragma once
// The tree control of the tree views on a QTreeWidget.

#include <QTreeWidget>
#include <unordered_map>

#include "project/tree_control.h"

class KQtTreeControl : public KTreeControl {
 public:
  /// `icons` gives the picture of an icon index (the image list).
  KQtTreeControl(QTreeWidget& widget, std::function<QIcon(int)> icons);

  std::vector<KTreeItem> Children(KTreeItem parent) const override;
  KTreeItem AddChild(KTreeItem parent, const KChildInfo& info) override;
  void DeleteItem(KTreeItem item) override;
  void Clear() override;
  std::string Text(KTreeItem item) const override;
  std::uint32_t Kind(KTreeItem item) const override;
  int Icon(KTreeItem item) const override;
  KTreeItem Parent(KTreeItem item) const override;
  KTreeItem Selected() const override;
  void Select(KTreeItem item) override;
  bool IsExpanded(KTreeItem item) const override;
  void SetExpanded(KTreeItem item, bool expanded) override;
  /// The items under expanded parents that lie, wholly or in part, in the visible area.
  std::vector<KTreeItem> ShownItems() const override;

  /// The handle of a widget item (kTreeRoot for none).
  KTreeItem HandleOf(const QTreeWidgetItem* item) const;

 private:
  QTreeWidgetItem* ItemOf(KTreeItem item) const;
  void Forget(QTreeWidgetItem* item);

  QTreeWidget& widget_;
  std::function<QIcon(int)> icons_;
  std::unordered_map<KTreeItem, QTreeWidgetItem*> items_;
  KTreeItem next_ = 1;
};

/// The pictures of the tree views' image lists, drawn so no bitmap resource is needed.
QIcon ProjectTreePicture(int index);
QIcon ErrorReportPicture(int index);
