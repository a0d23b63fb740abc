#pragma once
// The decorated frame: menus (4001, or 4016 in test mode) and accelerators built from
// the command table, the "Tools" tool bar, a status bar with hints, the tabbed client,
// dropped files, context help keys and the close check.

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <vector>

#include "app/app_frame.h"
#include "platform/doc_manager.h"

class KFileViewerApp;
class KQtCommandBars;
class KQtPrintDevices;
class KTabClientWidget;
class KStatusFieldOwner;
class KView;
class QLabel;
class QToolBar;

class KMainFrame : public QMainWindow, public KAppFrame, public KDocManagerObserver {
 public:
  /// Builds the frame for app and attaches it (InitMainWindow). splash may be null.
  KMainFrame(KFileViewerApp& app, QWidget* splash);
  ~KMainFrame() override;

  KTabClientWidget& ClientWidget() const { return *client_; }
  KQtCommandBars& CommandBars() const { return *bars_; }
  QToolBar* ToolBar() const { return toolBar_; }

  // KAppFrame
  void ShowToolBar(bool visible) override;
  bool IsToolBarVisible() const override;
  void SetDocumentTitle(const std::string& title) override;
  void SetDocumentModified(bool modified) override;
  void CloseFrame() override;
  void DestroySplash() override;
  void ShowAboutBox() override;
  KWindowPosition GetWindowPosition() const override;
  void ShowAutoUpdateState(const std::string& text) override;

  // KDocManagerObserver
  void ViewCreated(KView& view) override;
  void ViewClosing(KView& view) override;
  void TeardownFinished() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EnterHelpMode();
  void LeaveHelpMode();
  void SyncHelpCursor();
  /// The active view's status fields join the status bar; the previous view's go.
  void MergeStatusFields(KView* view);

  KFileViewerApp* app_;
  KTabClientWidget* client_;
  KQtCommandBars* bars_;
  QToolBar* toolBar_ = nullptr;
  QLabel* autoUpdateField_ = nullptr;
  KStatusFieldOwner* statusView_ = nullptr;
  std::vector<QLabel*> statusFields_;
  QPointer<QWidget> splash_;
  std::unique_ptr<KQtPrintDevices> printDevices_;
  bool helpCursor_ = false;
};
