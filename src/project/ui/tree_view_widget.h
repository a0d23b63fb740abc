#pragma once
// The window of a tree view: one QTreeWidget filling it, with the popup menu and
// double-click / Enter opening the selected item.

#include <QTreeWidget>
#include <QWidget>
#include <memory>

#include "project/ui/qt_tree_control.h"

class KTreeViewBase;

class KTreeViewWidget : public QWidget {
  Q_OBJECT
 public:
  /// `icons` gives the picture of an icon index. The widget attaches its tree to the view.
  KTreeViewWidget(KTreeViewBase& view, std::function<QIcon(int)> icons, QWidget* parent = nullptr);
  /// Gives the view back its memory tree.
  ~KTreeViewWidget() override;

  QTreeWidget& TreeWidget() { return *tree_; }
  KQtTreeControl& Control() { return *control_; }
  /// Builds the popup menu for the item at `pos` (tree coordinates); null when it is empty.
  std::unique_ptr<QMenu> BuildPopup(const QPoint& pos);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  KTreeViewBase& view_;
  QTreeWidget* tree_;
  std::unique_ptr<KQtTreeControl> control_;
};

/// The window of a project tree view or an error report view, or null for other views.
QWidget* CreateProjectViewWidget(class KView& view, QWidget* parent);
