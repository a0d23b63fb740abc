/*
 * Builds the main window's menu bar, keyboard accelerators and tool bar from KCommandTable
 * definitions, and sends each triggered item to KCommandRouter. Each QAction carries its command
 * number in a dynamic property. CommandOf reads it back to ask the router for enabling and check
 * state when a menu opens, when the tool bar changes and on a 250 ms timer. SetMenu and
 * MergeViewMenu rebuild the menus and the keys. SetViewButtons swaps the view's part of the tool
 * bar and needs CreateToolBar to have run first.
 */
#include "platform/qt/qt_command_bars.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "platform/command_ids.h"
#include "platform/command_router.h"
#include "platform/command_table.h"
#include "platform/qt/qt_strings.h"

using quill::qt::ToQString;

namespace {

// Property names set on each QAction: the command number, and the definition's inactive flag,
// which keeps an item disabled whatever the router answers.
constexpr const char* kCommandProperty = "quillCommand";
constexpr const char* kInactiveProperty = "quillInactive";

int CommandOf(const QAction* a) {
  const QVariant v = a->property(kCommandProperty);
  // Actions without the property, such as separators, give 0, which UpdateActions skips.
  return v.isValid() ? v.toInt() : 0;
}

/// A magnifying glass with a mark: '+', '-', a frame (an area), '<' (back) or a square
/// (everything).
QIcon ZoomIcon(char mark) {
  // Drawn on a transparent 24x24 pixmap: a lens with a handle towards the lower right, then the
  // blue mark inside the lens.
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 2.0));
  p.setBrush(QColor(225, 238, 255));
  p.drawEllipse(QRectF(2.5, 2.5, 14, 14));
  p.drawLine(QPointF(14.5, 14.5), QPointF(21.5, 21.5));
  p.setPen(QPen(QColor(20, 60, 140), 1.8));
  p.setBrush(Qt::NoBrush);
  switch (mark) {
    case '+':
      p.drawLine(QPointF(6, 9.5), QPointF(13, 9.5));
      p.drawLine(QPointF(9.5, 6), QPointF(9.5, 13));
      break;
    case '-':
      p.drawLine(QPointF(6, 9.5), QPointF(13, 9.5));
      break;
    case 'a':
      p.setPen(QPen(QColor(20, 60, 140), 1.2, Qt::DotLine));
      p.drawRect(QRectF(6, 6.5, 7, 6));
      break;
    case '<':
      p.drawPolyline(QPolygonF({QPointF(11.5, 6), QPointF(7.5, 9.5), QPointF(11.5, 13)}));
      break;
    default:
      p.drawRect(QRectF(6, 6, 7, 7));
      break;
  }
  return QIcon(pm);
}

// Returns standard style icons for the file, update and help commands and drawn lenses for the
// zoom and view commands. Any other command gets a null icon, which SetViewButtons takes as a sign
// to show text instead.
QIcon ButtonIcon(int command) {
  using namespace quill::cmd;
  QStyle* style = QApplication::style();
  switch (command) {
    case kFileNew:
      return style->standardIcon(QStyle::SP_FileIcon);
    case kFileOpen:
      return style->standardIcon(QStyle::SP_DialogOpenButton);
    case kFileSave:
      return style->standardIcon(QStyle::SP_DialogSaveButton);
    case kUpdate:
      return style->standardIcon(QStyle::SP_BrowserReload);
    case kHelpContents:
      return style->standardIcon(QStyle::SP_DialogHelpButton);
    case kZoomIn:
      return ZoomIcon('+');
    case kZoomOut:
      return ZoomIcon('-');
    case kViewArea:
      return ZoomIcon('a');
    case kViewPrevious:
      return ZoomIcon('<');
    case kViewAll:
      return ZoomIcon('o');
    default:
      break;
  }
  return {};
}

QString ButtonText(int command) {
  using namespace quill::cmd;
  switch (command) {
    case kAddDataFile:
      return QStringLiteral("Add Data File");
    case kAddGraph:
      return QStringLiteral("Add Graph");
    case kAddMeasurement:
      return QStringLiteral("Add Measurement");
    case kEditUndo:
      return QStringLiteral("Undo");
    case kFormatGraph:
      return QStringLiteral("Format");
    case kFilePrint:
      return QStringLiteral("Print");
    case kFilePrintPreview:
      return QStringLiteral("Preview");
    default:
      break;
  }
  // Commands without a short label of their own show their hint text from the command table.
  return ToQString(KCommandTable::Hint(command));
}

}  // namespace

KQtCommandBars::KQtCommandBars(QMainWindow& window, KCommandRouter& router)
    : QObject(&window), window_(&window), router_(&router) {
  // Re-queries the tool bar every 250 ms, since its buttons have no aboutToShow moment as menus
  // do.
  idle_ = new QTimer(this);
  idle_->setInterval(250);
  connect(idle_, &QTimer::timeout, this, &KQtCommandBars::RunIdle);
  idle_->start();
}

KQtCommandBars::~KQtCommandBars() = default;

void KQtCommandBars::SetMenu(int menuId) {
  menuId_ = menuId;
  Rebuild();
  InstallAccelerators();
}

void KQtCommandBars::MergeViewMenu(int viewMenuId, int viewAcceleratorId) {
  // Repeated calls with unchanged ids neither rebuild the menu bar nor reinstall the keys.
  if (viewMenuId == viewMenuId_ && viewAcceleratorId == viewAccelId_) return;
  viewMenuId_ = viewMenuId;
  viewAccelId_ = viewAcceleratorId;
  Rebuild();
  InstallAccelerators();
}

void KQtCommandBars::Trigger(int command) {
  // Queued, so the command runs after the menu or shortcut has finished handling its event; after_
  // runs once the command returns.
  QMetaObject::invokeMethod(
      this,
      [this, command] {
        router_->Execute(command);
        if (after_) after_();
      },
      Qt::QueuedConnection);
}

void KQtCommandBars::FillMenu(QMenu* menu, const KPopupDef& popup) {
  menu->menuAction()->setStatusTip(ToQString(KCommandTable::Hint(popup.hint)));
  for (const KMenuItemDef& item : popup.items) {
    if (item.command == 0) {
      menu->addSeparator();
      continue;
    }
    // The "\t" part of the text is shown as the key; the keys themselves are the
    // accelerator tables' (see InstallAccelerators).
    QAction* a = menu->addAction(ToQString(item.text));
    a->setProperty(kCommandProperty, item.command);
    a->setProperty(kInactiveProperty, item.inactive);
    a->setStatusTip(ToQString(KCommandTable::Hint(item.command)));
    // This is only the starting state from the definition. The router's answer replaces it each
    // time the menu opens, but inactive items stay off.
    a->setEnabled(!item.grey && !item.inactive);
    const int command = item.command;
    connect(a, &QAction::triggered, this, [this, command] { Trigger(command); });
  }
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateActions(menu->actions()); });
}

void KQtCommandBars::Rebuild() {
  QMenuBar* bar = window_->menuBar();
  // deleteLater leaves the destruction to the event loop, so a menu whose action led to this
  // rebuild is not destroyed inside its own signal.
  for (QMenu* m : menus_)
    m->deleteLater();
  menus_.clear();
  bar->clear();
  if (menuId_ == 0) return;
  const KMenuDef& frame = KCommandTable::Menu(menuId_);
  const KMenuDef* view = viewMenuId_ ? &KCommandTable::Menu(viewMenuId_) : nullptr;
  std::size_t next = 0;
  // The frame menu's popups fall into six consecutive groups, each taking groupCounts of them. For
  // example, counts 2, 0, 1 put popups 0 and 1 in group 0 and popup 2 in group 2.
  for (int group = 0; group < 6; ++group) {
    std::vector<const KPopupDef*> popups;
    // The frame's popups for a group are used up even when the view replaces them, which keeps
    // next lined up for the later groups.
    for (int i = 0; i < frame.groupCounts[group] && next < frame.popups.size(); ++i)
      popups.push_back(&frame.popups[next++]);
    // Merging replaces a group of the frame's menu by the view's popups of that group.
    if (view && view->groupCounts[group] > 0) {
      popups.clear();
      // vstart adds up the view's earlier group counts to find where this group starts in the
      // view's list. For example, view counts 1, 0, 2 put group 2 at index 1.
      std::size_t vstart = 0;
      for (int g = 0; g < group; ++g)
        vstart += static_cast<std::size_t>(view->groupCounts[g]);
      for (int i = 0; i < view->groupCounts[group]; ++i)
        popups.push_back(&view->popups[vstart + static_cast<std::size_t>(i)]);
    }
    for (const KPopupDef* p : popups) {
      QMenu* menu = new QMenu(ToQString(p->text), window_);
      FillMenu(menu, *p);
      bar->addMenu(menu);
      menus_.push_back(menu);
    }
  }
}

void KQtCommandBars::InstallAccelerators() {
  for (QAction* a : accelerators_) {
    window_->removeAction(a);
    a->deleteLater();
  }
  accelerators_.clear();
  // A key text claimed by an earlier table is skipped, so each key text gets exactly one action.
  QSet<QString> taken;
  auto install = [&](int table) {
    for (const KAcceleratorDef& acc : KCommandTable::Accelerators(table)) {
      const QString key = ToQString(acc.key);
      if (taken.contains(key)) continue;
      taken.insert(key);
      auto* a = new QAction(this);
      a->setShortcut(QKeySequence(key, QKeySequence::PortableText));
      // WindowShortcut makes the keys work wherever the focus is inside the main window.
      a->setShortcutContext(Qt::WindowShortcut);
      a->setProperty(kCommandProperty, acc.command);
      const int command = acc.command;
      connect(a, &QAction::triggered, this, [this, command] { Trigger(command); });
      window_->addAction(a);
      accelerators_.push_back(a);
    }
  };
  if (viewAccelId_) install(viewAccelId_);  // the view's keys win
  install(quill::cmd::kMainAccelerators);
}

QToolBar* KQtCommandBars::CreateToolBar(const std::vector<int>& buttons, const QString& caption) {
  auto* bar = new QToolBar(caption, window_);
  // The object name lets QMainWindow save and restore the bar's position in its state.
  bar->setObjectName(caption);
  for (int command : buttons) {
    if (command == 0) {
      bar->addSeparator();
      continue;
    }
    const QString hint = ToQString(KCommandTable::Hint(command));
    QAction* a = bar->addAction(ButtonIcon(command), hint);
    a->setProperty(kCommandProperty, command);
    a->setStatusTip(hint);
    a->setToolTip(hint);
    connect(a, &QAction::triggered, this, [this, command] { Trigger(command); });
  }
  window_->addToolBar(Qt::TopToolBarArea, bar);
  toolBar_ = bar;
  UpdateActions(bar->actions());
  return bar;
}

void KQtCommandBars::SetViewButtons(const std::vector<int>& buttons) {
  // Unchanged buttons are ignored, and so is any call made before CreateToolBar has created the
  // bar.
  if (buttons == viewButtons_ || !toolBar_) return;
  viewButtons_ = buttons;
  // viewActions_ holds QPointers, so actions already deleted elsewhere are skipped rather than
  // removed again.
  for (const QPointer<QAction>& a : viewActions_) {
    if (a) {
      toolBar_->removeAction(a);
      a->deleteLater();
    }
  }
  viewActions_.clear();
  if (buttons.empty()) return;
  // A leading separator divides the view's buttons from the fixed ones. It is kept in viewActions_
  // so that it is removed together with them.
  viewActions_.emplace_back(toolBar_->addSeparator());
  for (int command : buttons) {
    if (command == 0) {
      viewActions_.emplace_back(toolBar_->addSeparator());
      continue;
    }
    const QString hint = ToQString(KCommandTable::Hint(command));
    QIcon icon = ButtonIcon(command);
    // Commands without a picture show the short text of their menu item.
    QAction* a =
        icon.isNull() ? toolBar_->addAction(ButtonText(command)) : toolBar_->addAction(icon, hint);
    a->setProperty(kCommandProperty, command);
    a->setStatusTip(hint);
    a->setToolTip(hint);
    connect(a, &QAction::triggered, this, [this, command] { Trigger(command); });
    viewActions_.emplace_back(a);
  }
  UpdateActions(toolBar_->actions());
}

void KQtCommandBars::RunIdle() {
  // While the router is shut, nothing is queried and the idle hook does not run either.
  if (!router_->IsOpen()) return;
  if (toolBar_) UpdateActions(toolBar_->actions());
  if (idleHook_) idleHook_();
}

void KQtCommandBars::UpdateActions(const QList<QAction*>& actions) {
  // A shut router answers "disabled" for everything; the frame asks again once the
  // documents being destroyed are gone, so the actions keep their states meanwhile.
  if (!router_->IsOpen()) return;
  for (QAction* a : actions) {
    const int command = CommandOf(a);
    if (command == 0) continue;
    if (a->property(kInactiveProperty).toBool()) {
      a->setEnabled(false);
      continue;
    }
    const KCommandEnabler ce = router_->Query(command);
    a->setEnabled(ce.enabled);
    // Only commands that report a check state become checkable. Once checkable, an action stays so
    // even if a later answer has no check state.
    if (ce.checked) {
      a->setCheckable(true);
      a->setChecked(*ce.checked);
    }
  }
}

void KQtCommandBars::UpdateEnabling() {
  for (QMenu* m : menus_)
    UpdateActions(m->actions());
  if (toolBar_) UpdateActions(toolBar_->actions());
}

// Searches the menus only, not the tool bar or the accelerators; a command that appears in several
// popups gives several actions.
std::vector<QAction*> KQtCommandBars::MenuActions(int command) const {
  std::vector<QAction*> found;
  for (QMenu* m : menus_)
    for (QAction* a : m->actions())
      if (CommandOf(a) == command) found.push_back(a);
  return found;
}

// Returns the first tool bar action with the command, in either the fixed or the view part; null
// when there is none or no tool bar yet.
QAction* KQtCommandBars::ToolBarAction(int command) const {
  if (!toolBar_) return nullptr;
  for (QAction* a : toolBar_->actions())
    if (CommandOf(a) == command) return a;
  return nullptr;
}
