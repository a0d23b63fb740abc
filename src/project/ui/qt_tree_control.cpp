/*
 * Backs the tree-control interface with a QTreeWidget. Each added item gets a numeric handle from
 * a counter starting at 1, and a map leads from handle to widget item. The handle, kind and icon
 * index are also stored in the item's own data roles, so an item that Qt reports (the current
 * item, or the item at a point) can be turned back into a handle. Queries on an unknown handle
 * return empty defaults instead of failing. Deleting an item first removes the handles of its
 * whole subtree from the map. The file also draws the small lettered glyphs the views use as
 * icons.
 */
#include "project/ui/qt_tree_control.h"

#include <QPainter>
#include <QPixmap>

#include "platform/qt/qt_strings.h"

namespace {
// The roles sit above Qt::UserRole, so they never collide with Qt's display or decoration roles.
constexpr int kHandleRole = Qt::UserRole + 1;
constexpr int kKindRole = Qt::UserRole + 2;
constexpr int kIconRole = Qt::UserRole + 3;
// The glyph is 18 by 16 pixels, which is the icon size the tree widget is given in
// KTreeViewWidget.
constexpr int kIconWidth = 18;

// Draws a rounded box filled with `fill` and outlined in a darker shade of it, with `letter`
// centred on it in white bold 10-pixel type.
QIcon Glyph(const QColor& fill, const QString& letter) {
  QPixmap pixmap(kIconWidth, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(fill.darker(160));
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(1.5, 1.5, 15, 13), 3, 3);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPixelSize(10);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRect(1, 1, 16, 14), Qt::AlignCenter, letter);
  return QIcon(pixmap);
}
}  // namespace

// Any index not listed gives an empty icon, so that item shows no picture.
QIcon ProjectTreePicture(int index) {
  switch (index) {
    case 0:  // rectangular graph
      return Glyph(QColor(40, 110, 200), QStringLiteral("R"));
    case 1:  // Smith chart
      return Glyph(QColor(160, 60, 160), QStringLiteral("S"));
    case 4:  // graphs branch
      return Glyph(QColor(90, 90, 90), QStringLiteral("G"));
    case 5:  // data file
      return Glyph(QColor(40, 140, 80), QStringLiteral("D"));
    case 6:  // data files branch
      return Glyph(QColor(90, 90, 90), QStringLiteral("F"));
    case 12:  // measurement
      return Glyph(QColor(210, 130, 30), QStringLiteral("m"));
    case 13:  // tabular graph
      return Glyph(QColor(30, 150, 160), QStringLiteral("T"));
    case 14:  // polar graph
      return Glyph(QColor(200, 60, 60), QStringLiteral("P"));
    default:
      return QIcon();
  }
}

// Indexes 0 and 1 give a red and an orange "!". Every other index, negatives included, gives a
// blue "i".
QIcon ErrorReportPicture(int index) {
  switch (index) {
    case 0:
      return Glyph(QColor(200, 40, 40), QStringLiteral("!"));
    case 1:
      return Glyph(QColor(220, 150, 30), QStringLiteral("!"));
    default:
      return Glyph(QColor(60, 120, 200), QStringLiteral("i"));
  }
}

KQtTreeControl::KQtTreeControl(QTreeWidget& widget, std::function<QIcon(int)> icons)
    : widget_(widget), icons_(std::move(icons)) {
  // Clearing the widget makes it match the map, which is empty at construction.
  widget_.clear();
}

QTreeWidgetItem* KQtTreeControl::ItemOf(KTreeItem item) const {
  auto it = items_.find(item);
  return it != items_.end() ? it->second : nullptr;
}

KTreeItem KQtTreeControl::HandleOf(const QTreeWidgetItem* item) const {
  // A null item maps to kTreeRoot. An item without the handle role reads as 0, a value the counter
  // never issues because it starts at 1.
  return item != nullptr ? item->data(0, kHandleRole).toULongLong() : kTreeRoot;
}

std::vector<KTreeItem> KQtTreeControl::Children(KTreeItem parent) const {
  std::vector<KTreeItem> children;
  // kTreeRoot lists the top-level items. An unknown handle gives an empty list.
  if (parent == kTreeRoot) {
    for (int i = 0; i < widget_.topLevelItemCount(); ++i) {
      children.push_back(HandleOf(widget_.topLevelItem(i)));
    }
  } else if (QTreeWidgetItem* item = ItemOf(parent)) {
    for (int i = 0; i < item->childCount(); ++i)
      children.push_back(HandleOf(item->child(i)));
  }
  return children;
}

KTreeItem KQtTreeControl::AddChild(KTreeItem parent, const KChildInfo& info) {
  auto* item = new QTreeWidgetItem();
  // Handles are never reused, even after Clear, because next_ is never reset.
  const KTreeItem handle = next_++;
  item->setText(0, quill::qt::ToQString(info.text));
  item->setData(0, kHandleRole, QVariant::fromValue<qulonglong>(handle));
  item->setData(0, kKindRole, QVariant::fromValue<uint>(info.kind));
  // The raw index is kept so that Icon() can return it even when no icon callback was given.
  item->setData(0, kIconRole, info.icon);
  if (icons_) item->setIcon(0, icons_(info.icon));
  // An unknown parent handle does not fail: the item is added at the top level instead.
  QTreeWidgetItem* parentItem = parent == kTreeRoot ? nullptr : ItemOf(parent);
  if (parentItem != nullptr) {
    parentItem->addChild(item);
  } else {
    widget_.addTopLevelItem(item);
  }
  items_[handle] = item;
  return handle;
}

// Recursively erases the handles of `item` and all its descendants from the map. It frees nothing
// itself.
void KQtTreeControl::Forget(QTreeWidgetItem* item) {
  for (int i = 0; i < item->childCount(); ++i)
    Forget(item->child(i));
  items_.erase(HandleOf(item));
}

void KQtTreeControl::DeleteItem(KTreeItem item) {
  QTreeWidgetItem* widgetItem = ItemOf(item);
  if (widgetItem == nullptr) return;
  // Forget must come first. Deleting the item also deletes its children, and their pointers would
  // otherwise remain in the map, dangling.
  Forget(widgetItem);
  delete widgetItem;  // a QTreeWidgetItem removes itself from its tree
}

void KQtTreeControl::Clear() {
  // widget_.clear() deletes every item. The map is then emptied so that no handle keeps pointing
  // at a freed item.
  widget_.clear();
  items_.clear();
}

std::string KQtTreeControl::Text(KTreeItem item) const {
  QTreeWidgetItem* widgetItem = ItemOf(item);
  return widgetItem != nullptr ? quill::qt::ToStdString(widgetItem->text(0)) : std::string();
}

std::uint32_t KQtTreeControl::Kind(KTreeItem item) const {
  QTreeWidgetItem* widgetItem = ItemOf(item);
  return widgetItem != nullptr ? widgetItem->data(0, kKindRole).toUInt() : 0u;
}

int KQtTreeControl::Icon(KTreeItem item) const {
  QTreeWidgetItem* widgetItem = ItemOf(item);
  return widgetItem != nullptr ? widgetItem->data(0, kIconRole).toInt() : 0;
}

KTreeItem KQtTreeControl::Parent(KTreeItem item) const {
  QTreeWidgetItem* widgetItem = ItemOf(item);
  // A top-level item has a null parent, which HandleOf turns into kTreeRoot. An unknown handle
  // also gives kTreeRoot.
  return widgetItem != nullptr ? HandleOf(widgetItem->parent()) : kTreeRoot;
}

KTreeItem KQtTreeControl::Selected() const {
  // With no current item, this gives kTreeRoot.
  return HandleOf(widget_.currentItem());
}

void KQtTreeControl::Select(KTreeItem item) {
  if (QTreeWidgetItem* widgetItem = ItemOf(item)) {
    widget_.setCurrentItem(widgetItem);
    widget_.scrollToItem(widgetItem);
  }
}

bool KQtTreeControl::IsExpanded(KTreeItem item) const {
  QTreeWidgetItem* widgetItem = ItemOf(item);
  return widgetItem != nullptr && widgetItem->isExpanded();
}

void KQtTreeControl::SetExpanded(KTreeItem item, bool expanded) {
  if (QTreeWidgetItem* widgetItem = ItemOf(item)) widgetItem->setExpanded(expanded);
}

// Filters the base class's list by screen position. An item is kept only when its visual rectangle
// is valid and meets the viewport; items scrolled out of view fail that test.
std::vector<KTreeItem> KQtTreeControl::ShownItems() const {
  std::vector<KTreeItem> shown;
  const QRect area = widget_.viewport()->rect();
  for (const KTreeItem item : KTreeControl::ShownItems()) {
    const QRect at = widget_.visualItemRect(ItemOf(item));
    if (at.isValid() && at.intersects(area)) shown.push_back(item);
  }
  return shown;
}
