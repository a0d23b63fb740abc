#pragma once
// Menus, accelerators and tool bar of a main window, built from the command table and
// wired to a command router. Items are enabled and checked by asking the router just
// before a menu opens (and for the tool bar on a short idle timer); a command runs after
// the menu has closed, so it may rebuild the menus safely.
//
// Use: KQtCommandBars bars(mainWindow, router);
//      bars.SetMenu(quill::cmd::kMainMenu);
//      bars.CreateToolBar(KCommandTable::ToolBarButtons(false), "Tools");
//      bars.MergeViewMenu(quill::cmd::kGraphViewMenu, quill::cmd::kGraphViewAccelerators);

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class KCommandRouter;
class QAction;
class QMainWindow;
class QMenu;
class QTimer;
class QToolBar;

class KQtCommandBars : public QObject {
 public:
  KQtCommandBars(QMainWindow& window, KCommandRouter& router);
  ~KQtCommandBars() override;

  /// The frame's menu (4001 or 4016) and its accelerators (4001).
  void SetMenu(int menuId);
  /// A view's menu replaces the Edit group, its accelerators join (and win); 0, 0 restores.
  void MergeViewMenu(int viewMenuId, int viewAcceleratorId);
  QToolBar* CreateToolBar(const std::vector<int>& buttons, const QString& caption);
  /// The active view's buttons, after a separator at the end of the tool bar; they replace
  /// the previous view's.
  void SetViewButtons(const std::vector<int>& buttons);

  /// Asks the router for the state of every menu and tool bar item.
  void UpdateEnabling();
  /// The menu actions of a command (a command may appear in several menus).
  std::vector<QAction*> MenuActions(int command) const;
  QAction* ToolBarAction(int command) const;
  const std::vector<QMenu*>& Menus() const { return menus_; }
  /// Runs after every command the bars carried out.
  void SetAfterCommand(std::function<void()> after) { after_ = std::move(after); }
  /// Runs with the idle refresh of the tool bar (every 250 ms), never while a document is
  /// being destroyed.
  void SetIdleHook(std::function<void()> hook) { idleHook_ = std::move(hook); }
  /// One idle refresh: the tool bar's states, then the hook.
  void RunIdle();
  /// Runs a command as a menu choice would (after the current event).
  void Trigger(int command);

 private:
  void Rebuild();
  void FillMenu(QMenu* menu, const struct KPopupDef& popup);
  void UpdateActions(const QList<QAction*>& actions);
  void InstallAccelerators();

  QMainWindow* window_;
  KCommandRouter* router_;
  int menuId_ = 0;
  int viewMenuId_ = 0;
  int viewAccelId_ = 0;
  std::vector<QMenu*> menus_;
  std::vector<QAction*> accelerators_;
  QPointer<QToolBar> toolBar_;
  std::vector<int> viewButtons_;
  std::vector<QPointer<QAction>> viewActions_;
  QTimer* idle_ = nullptr;
  std::function<void()> after_;
  std::function<void()> idleHook_;
};
