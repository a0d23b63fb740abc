/*
 * Puts a tree view (a project tree or an error report) in a window holding one QTreeWidget. It
 * hands the view a KQtTreeControl over that widget and takes it back in the destructor. User
 * actions go to the view: double-click and Enter or Return call OpenSelected. A right-click builds
 * a popup from the view's entries, and a chosen entry is sent to ProcessCommand.
 * CreateProjectViewWidget picks the icon set by the view's concrete type.
 */
#include "project/ui/tree_view_widget.h"

#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include "platform/qt/qt_strings.h"
#include "project/error_report_view.h"
#include "project/proj_tree_view.h"

KTreeViewWidget::KTreeViewWidget(KTreeViewBase& view, std::function<QIcon(int)> icons,
                                 QWidget* parent)
    : QWidget(parent), view_(view), tree_(new QTreeWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_);
  tree_->setObjectName(QStringLiteral("tree%1").arg(KTreeViewBase::kTreeControlId));
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(true);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setIconSize(QSize(18, 16));
  // Names cannot be edited in place; renaming goes through the dialog.
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With a custom policy, customContextMenuRequested fires with `pos` in viewport coordinates,
  // which BuildPopup's itemAt expects.
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  tree_->installEventFilter(this);
  setFocusProxy(tree_);
  // The control is made after the widget is set up. Its constructor clears the tree.
  control_ = std::make_unique<KQtTreeControl>(*tree_, std::move(icons));

  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    if (item != nullptr) view_.OpenSelected();
  });
  connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    std::unique_ptr<QMenu> menu = BuildPopup(pos);
    if (menu) menu->exec(tree_->viewport()->mapToGlobal(pos));
  });
  // The view is attached last, once the control exists.
  view_.AttachTree(control_.get());
}

KTreeViewWidget::~KTreeViewWidget() {
  // Detaching here, before the member control_ is destroyed, leaves the view no pointer to a freed
  // control.
  view_.AttachTree(nullptr);
}

std::unique_ptr<QMenu> KTreeViewWidget::BuildPopup(const QPoint& pos) {
  QTreeWidgetItem* item = tree_->itemAt(pos);
  if (item == nullptr) return nullptr;
  const std::vector<KPopupItem> entries = view_.PopupMenu(control_->HandleOf(item));
  if (entries.empty()) return nullptr;
  auto menu = std::make_unique<QMenu>(this);
  for (const KPopupItem& entry : entries) {
    // Command 0 marks a separator.
    if (entry.command == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(quill::qt::ToQString(entry.text));
    action->setData(entry.command);
    // Only checked entries are made checkable, so unchecked ones show no check box at all.
    action->setCheckable(entry.checked);
    action->setChecked(entry.checked);
    KCommandEnabler ce(entry.command);
    const bool hasEnabler = view_.RunEnabler(ce);
    // An entry is enabled only when it is not greyed and, if the view has an enabler for the
    // command, that enabler allows it. For example, an entry that is not greyed but whose enabler
    // sets enabled to false ends up disabled.
    action->setEnabled(!entry.greyed && (!hasEnabler || ce.enabled));
    const int command = entry.command;
    // The command is copied into the lambda, so the entries vector need not outlive the menu.
    connect(action, &QAction::triggered, this, [this, command] { view_.ProcessCommand(command); });
  }
  return menu;
}

bool KTreeViewWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tree_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Both the main Return key and the keypad Enter key open the selection.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      view_.OpenSelected();
      return true;  // the Enter character goes no further
    }
  }
  return QWidget::eventFilter(watched, event);
}

void KTreeViewWidget::focusInEvent(QFocusEvent* event) {
  // Focus given to the wrapper passes straight on to the tree.
  tree_->setFocus();
  QWidget::focusInEvent(event);
}

QWidget* CreateProjectViewWidget(KView& view, QWidget* parent) {
  // The project tree is tried first and the error report second. Any other view gets no window.
  if (auto* tree = dynamic_cast<KProjTreeView*>(&view)) {
    return new KTreeViewWidget(*tree, ProjectTreePicture, parent);
  }
  if (auto* report = dynamic_cast<KErrorReportView*>(&view)) {
    return new KTreeViewWidget(*report, ErrorReportPicture, parent);
  }
  return nullptr;
}
