/*
 * Runs the main window, which is both the app's frame and an observer of the document manager. The
 * constructor builds the tab client, command bars, tool bar and status bar, restores a saved
 * position and filters every application event before attaching itself to the app; the destructor
 * undoes these registrations. Each view the manager announces gets a window from the view widget
 * registry, or a label naming it, and loses it on closing. The active view's status fields join
 * the status bar whenever the client merges menus, and help mode, kept by the app, is mirrored
 * here with an override cursor.
 */
#include "app/ui/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "app/file_viewer_app.h"
#include "app/ui/about_dialog.h"
#include "app/ui/qt_print_devices.h"
#include "app/ui/tab_client_widget.h"
#include "app/window_position.h"
#include "platform/command_ids.h"
#include "platform/document.h"
#include "platform/help_service.h"
#include "platform/qt/qt_command_bars.h"
#include "platform/qt/qt_strings.h"
#include "platform/qt/view_widget_registry.h"
#include "platform/status_fields.h"
#include "platform/view.h"

using quill::qt::ToQString;

namespace {

/// The frame's icon: a small Smith chart.
QIcon FrameIcon() {
  // A 32x32 pixmap with an outer circle, an inner circle touching its right edge and a horizontal
  // axis through the centre.
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(16, 40, 86));
  p.setPen(QPen(QColor(200, 220, 255), 1.5));
  p.drawEllipse(QRectF(2, 2, 28, 28));
  p.drawEllipse(QRectF(16, 9, 14, 14));
  p.drawLine(QPointF(2, 16), QPointF(30, 16));
  return QIcon(pm);
}

/// A window for a view whose subsystem has no widget yet.
QWidget* PlaceholderWindow(KView& view) {
  // Two lines, the view name and its document's title, so a view without a registered widget still
  // shows which document it belongs to.
  auto* label = new QLabel;
  label->setAlignment(Qt::AlignCenter);
  label->setText(ToQString(view.GetViewName() + "\n" + view.GetDocument().GetTitle()));
  label->setAutoFillBackground(true);
  return label;
}

}  // namespace

KMainFrame::KMainFrame(KFileViewerApp& app, QWidget* splash)
    : app_(&app), client_(new KTabClientWidget(this)), splash_(splash) {
  setObjectName(QStringLiteral("KMainFrame"));
  setWindowTitle(ToQString(app.GetName()));
  setWindowIcon(FrameIcon());
  setCentralWidget(client_);
  setAcceptDrops(true);
  resize(1000, 700);

  // Commands go through the app's router; after each one the help cursor is resynced, and on idle
  // the caption and the client's marks are refreshed.
  bars_ = new KQtCommandBars(*this, app.Router());
  bars_->SetAfterCommand([this] { SyncHelpCursor(); });
  bars_->SetIdleHook([this] {
    app_->GetDocManager().RefreshCaption();
    client_->Client().RefreshMarks();
  });
  toolBar_ = bars_->CreateToolBar(app.SetupToolBar(false), QStringLiteral("Tools"));
  statusBar()->setSizeGripEnabled(true);
  statusBar()->showMessage(QString());
  autoUpdateField_ = new QLabel(this);
  autoUpdateField_->setObjectName(QStringLiteral("AutoUpdateState"));
  autoUpdateField_->hide();
  statusBar()->addPermanentWidget(autoUpdateField_);
  bars_->SetMenu(app.IsTestMode() ? quill::cmd::kTestMainMenu : quill::cmd::kMainMenu);
  // When the client merges a view's menu, its accelerators and buttons go to the command bars; a
  // menu id of zero means no active view, so the status fields are dropped.
  client_->SetMenuMerger([this](int menuId, int accelerators, const std::vector<int>& buttons) {
    bars_->MergeViewMenu(menuId, accelerators);
    bars_->SetViewButtons(buttons);
    MergeStatusFields(menuId != 0 ? client_->Client().GetActiveView() : nullptr);
  });

  // A stored width under 1 keeps the current width (1000 after the resize above), while the stored
  // x, y and height are applied as they are.
  if (const auto pos = RestoredWindowPosition(app.Profile())) {
    const int w = pos->w >= 1 ? pos->w : width();
    setGeometry(pos->x, pos->y, w, pos->h);
  }

  // Shift+F1 enters help pointer mode.
  auto* helpMode = new QAction(this);
  helpMode->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
  connect(helpMode, &QAction::triggered, this, [this] { EnterHelpMode(); });
  addAction(helpMode);
  // Filtering the whole application lets F1 and Escape be caught over open menus and child
  // windows.
  qApp->installEventFilter(this);

  app.GetDocManager().AddObserver(this);
  app.Attach(*this, client_->Client());
  printDevices_ = std::make_unique<KQtPrintDevices>(this);
  app.SetPrintDevices(printDevices_.get());
}

KMainFrame::~KMainFrame() {
  // Clears every pointer the app, Qt and the document manager hold to this frame or its print
  // devices, and pops an override cursor left by help mode.
  app_->SetPrintDevices(nullptr);
  qApp->removeEventFilter(this);
  app_->GetDocManager().RemoveObserver(this);
  if (helpCursor_) QApplication::restoreOverrideCursor();
  DestroySplash();
}

void KMainFrame::ShowToolBar(bool visible) {
  toolBar_->setVisible(visible);
}

bool KMainFrame::IsToolBarVisible() const {
  return toolBar_->isVisibleTo(this);
}

void KMainFrame::SetDocumentTitle(const std::string& title) {
  // For a title "Report" and app name N the caption is "N - Report[*]"; an empty title gives the
  // app name alone with no place for the modified mark.
  QString caption = ToQString(app_->GetName());
  // "[*]" is where Qt shows the modified mark.
  if (!title.empty()) caption += QStringLiteral(" - ") + ToQString(title) + QStringLiteral("[*]");
  if (caption != windowTitle()) setWindowTitle(caption);
}

void KMainFrame::SetDocumentModified(bool modified) {
  if (modified != isWindowModified()) setWindowModified(modified);
}

void KMainFrame::ShowAutoUpdateState(const std::string& text) {
  autoUpdateField_->setText(ToQString(text));
  autoUpdateField_->setVisible(!text.empty());
}

void KMainFrame::MergeStatusFields(KView* activeView) {
  auto* view = dynamic_cast<KStatusFieldOwner*>(activeView);
  // The same view activated again keeps its fields and sinks untouched; views that are not
  // KStatusFieldOwner map to null, which only clears the fields.
  if (view == statusView_) return;
  // The previous view gets empty sinks before its labels are deleted, so it stops writing into
  // them.
  if (statusView_ != nullptr) statusView_->AttachStatusBar({}, {});
  for (QLabel* field : statusFields_)
    delete field;
  statusFields_.clear();
  statusView_ = nullptr;
  // A view whose field count is zero or less leaves statusView_ null.
  if (view == nullptr || view->GetStatusFieldCount() <= 0) return;
  statusView_ = view;
  std::vector<KStatusFieldOwner::TStatusSink> sinks;
  for (int i = 0; i < view->GetStatusFieldCount(); ++i) {
    auto* field = new QLabel(this);
    field->setObjectName(QStringLiteral("StatusField%1").arg(i + 1));
    field->setFrameShape(QFrame::Panel);
    field->setFrameShadow(QFrame::Sunken);
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 14);
    // Inserting at index i puts the view's fields in order, left of permanent widgets added
    // earlier such as the auto-update field.
    statusBar()->insertPermanentWidget(i, field);
    statusFields_.push_back(field);
    // The sinks hold QPointers, so text sent after a label or the bar is deleted is dropped.
    sinks.push_back([label = QPointer<QLabel>(field)](const std::string& text) {
      if (label) label->setText(ToQString(text));
    });
  }
  view->AttachStatusBar(std::move(sinks),
                        [bar = QPointer<QStatusBar>(statusBar())](const std::string& text) {
                          if (bar) bar->showMessage(ToQString(text));
                        });
}

void KMainFrame::CloseFrame() {
  close();
}

void KMainFrame::DestroySplash() {
  // Deleting through the QPointer does nothing once the splash is gone, so this may run again from
  // the destructor.
  delete splash_.data();
}

void KMainFrame::ShowAboutBox() {
  KAboutDialog about(this, QStringLiteral(QUILL_VERSION));
  about.exec();
}

KWindowPosition KMainFrame::GetWindowPosition() const {
  const QRect g = geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

void KMainFrame::ViewCreated(KView& view) {
  QWidget* window = KViewWidgetRegistry::Create(view, client_);
  if (!window) window = PlaceholderWindow(view);
  client_->AdoptWindow(window);
  app_->OnNewView(view, window);
  // OnNewView may already have placed the window in the client; it is added here only when no
  // window is mapped to the view yet.
  if (!client_->WindowOf(&view)) client_->AddWindow(window, &view);
}

void KMainFrame::ViewClosing(KView& view) {
  // If the closing view owns the status fields they are removed first, while it still exists to
  // receive the empty sinks.
  if (dynamic_cast<KStatusFieldOwner*>(&view) == statusView_ && statusView_ != nullptr)
    MergeStatusFields(nullptr);
  if (QWidget* window = client_->WindowOf(&view)) delete window;
  app_->OnClosedView(view);
}

void KMainFrame::TeardownFinished() {
  // Queued: the destroyer may still be unwinding when its last scope closes.
  QMetaObject::invokeMethod(
      this, [this] { bars_->UpdateEnabling(); }, Qt::QueuedConnection);
}

void KMainFrame::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the frame open when the app's close check fails.
  if (app_->CanClose())
    event->accept();
  else
    event->ignore();
}

void KMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void KMainFrame::dropEvent(QDropEvent* event) {
  std::vector<std::string> names;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) names.push_back(quill::qt::ToStdString(url.toLocalFile()));
  event->acceptProposedAction();
  // Only local files are passed on; a drop of nothing but remote URLs is accepted yet does
  // nothing.
  if (!names.empty()) client_->Client().FilesDropped(names);
}

void KMainFrame::EnterHelpMode() {
  app_->EnterHelpMode();
  SyncHelpCursor();
}

void KMainFrame::LeaveHelpMode() {
  app_->LeaveHelpMode();
  SyncHelpCursor();
}

void KMainFrame::SyncHelpCursor() {
  const bool want = app_->InHelpMode();
  // helpCursor_ records whether this frame pushed an override cursor, so pushes and restores stay
  // paired however often this runs.
  if (want == helpCursor_) return;
  helpCursor_ = want;
  if (want)
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
  else
    QApplication::restoreOverrideCursor();
}

bool KMainFrame::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Auto-repeat is ignored, so holding F1 reports one press and one release to the app.
    if (key->key() == Qt::Key_F1 && !key->isAutoRepeat()) {
      app_->SetF1Held(type == QEvent::KeyPress);
      // F1 over an open menu: help on the highlighted item's command.
      if (type == QEvent::KeyPress && !(key->modifiers() & Qt::ShiftModifier)) {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
          const QAction* a = menu->activeAction();
          // Menu actions carry their command id in the quillCommand property; an action without it
          // reads 0 and opens the help contents instead.
          const int command = a ? a->property("quillCommand").toInt() : 0;
          // The key is consumed here, so the menu is closed and F1 is marked released at once.
          menu->close();
          app_->SetF1Held(false);
          if (command)
            quill::platform::Help().ShowContext(command);
          else
            quill::platform::Help().ShowContents();
          return true;
        }
      }
    }
    // Escape leaves help mode and is swallowed; outside help mode it passes on unchanged.
    if (type == QEvent::KeyPress && key->key() == Qt::Key_Escape && app_->InHelpMode()) {
      LeaveHelpMode();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}
