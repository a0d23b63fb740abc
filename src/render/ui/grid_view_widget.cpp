/*
 * Hosts a grid view in a Qt scroll area. The constructor hands the view a set of callbacks
 * (invalidate, export, copy, cursor, popup, scroll, status) that reach back into the widget
 * through a QPointer, so a callback that comes after the widget is gone is ignored. Painting keeps
 * a cached page image that is redrawn only when pageValid_ is cleared or the viewport size
 * changes; the view's overlay, and after the read-out delay its read-out, are drawn over it on
 * each paint. Mouse, wheel and key events become pixel points and key flags for the view, while
 * SyncScrollBars and scrollContentsBy keep the scroll bars and the view's mapping in step, with
 * syncing_ stopping the echo between them.
 */
#include "render/ui/grid_view_widget.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <map>

#include "draw/drag_codes.h"
#include "graph/output_document.h"
#include "platform/clipboard.h"
#include "platform/command_ids.h"
#include "platform/command_router.h"
#include "platform/command_table.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_device_dc.h"
#include "platform/qt/qt_strings.h"
#include "render/grid_view_base.h"
#include "render/ui/graph_export.h"

namespace {

// Only the left and right buttons and Shift and Ctrl are passed on; any other button or modifier
// sets no bit.
std::uint32_t KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  std::uint32_t keys = 0;
  if (buttons & Qt::LeftButton) keys |= quill::kKeyLeftButton;
  if (buttons & Qt::RightButton) keys |= quill::kKeyRightButton;
  if (modifiers & Qt::ShiftModifier) keys |= quill::kKeyShift;
  if (modifiers & Qt::ControlModifier) keys |= quill::kKeyControl;
  return keys;
}

// The casts truncate toward zero, so 10.7 becomes 10 and -0.5 becomes 0.
quill::TPoint Pixel(const QPointF& p) {
  return {static_cast<std::int32_t>(p.x()), static_cast<std::int32_t>(p.y())};
}

// The drawing cursors Qt has no shape for, drawn once: black on a white outline so
// they show on any background.
QCursor DrawnCursor(std::int32_t id) {
  // A transparent 32×32 pixmap whose hot spot stays at its centre (16, 16) unless a case below
  // moves it.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  QPoint hot(16, 16);
  switch (id) {
    case quill::kCursorZoomArea:  // a magnifier: the hot spot is the lens's centre
      path.addEllipse(QPointF(12, 12), 8, 8);
      path.moveTo(18, 18);
      path.lineTo(28, 28);
      path.moveTo(8, 12);
      path.lineTo(16, 12);
      path.moveTo(12, 8);
      path.lineTo(12, 16);
      hot = QPoint(12, 12);
      break;
    case quill::kCursorRotate:  // three quarters of a circle with an arrow head
      // The circle has centre (16, 16) and radius 10; starting at 90 degrees puts the path at its
      // top, (16, 6), where the arrow head is drawn after the 270-degree sweep.
      path.arcMoveTo(QRectF(6, 6, 20, 20), 90);
      path.arcTo(QRectF(6, 6, 20, 20), 90, 270);
      path.moveTo(16, 6);
      path.lineTo(20, 2);
      path.moveTo(16, 6);
      path.lineTo(20, 10);
      break;
    case quill::kCursorFlipVertical:  // a mirror line with arrows up and down
      path.moveTo(4, 16);
      path.lineTo(28, 16);
      path.moveTo(16, 3);
      path.lineTo(16, 29);
      path.moveTo(12, 7);
      path.lineTo(16, 3);
      path.lineTo(20, 7);
      path.moveTo(12, 25);
      path.lineTo(16, 29);
      path.lineTo(20, 25);
      break;
    default:  // flipping left to right: the same turned a quarter
      path.moveTo(16, 4);
      path.lineTo(16, 28);
      path.moveTo(3, 16);
      path.lineTo(29, 16);
      path.moveTo(7, 12);
      path.lineTo(3, 16);
      path.lineTo(7, 20);
      path.moveTo(25, 12);
      path.lineTo(29, 16);
      path.lineTo(25, 20);
      break;
  }
  // The white 4-pixel stroke is drawn first and the black 2-pixel stroke over it, which leaves a
  // 1-pixel white rim on each side of every line.
  p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.end();
  return QCursor(pixmap, hot.x(), hot.y());
}

// Standard Qt shapes serve the sizing and moving ids, and any id not listed falls back to the
// arrow.
QCursor CursorOf(std::int32_t id) {
  switch (id) {
    case quill::kCursorSizeNwse:
      return Qt::SizeFDiagCursor;
    case quill::kCursorSizeNesw:
      return Qt::SizeBDiagCursor;
    case quill::kCursorSizeWe:
      return Qt::SizeHorCursor;
    case quill::kCursorSizeNs:
      return Qt::SizeVerCursor;
    case quill::kCursorMove:
      return Qt::SizeAllCursor;
    case quill::kCursorZoomArea:
    case quill::kCursorRotate:
    case quill::kCursorFlipVertical:
    case quill::kCursorFlipHorizontal: {
      // Kept for the run: a cursor must not outlive the application object.
      static auto* drawn = new std::map<std::int32_t, QCursor>;
      auto it = drawn->find(id);
      if (it == drawn->end()) it = drawn->emplace(id, DrawnCursor(id)).first;
      return it->second;
    }
    default:
      return Qt::ArrowCursor;
  }
}

/// The text a command has in the view menus, at most 30 characters, without its key.
QString MenuText(int command) {
  // The graph view menu is searched before the drawing view menu, so a command found in both takes
  // its graph menu label; a command found in neither is shown as its number.
  for (int menu : {quill::cmd::kGraphViewMenu, quill::cmd::kDrawingViewMenu}) {
    for (const KPopupDef& popup : KCommandTable::Menu(menu).popups) {
      for (const KMenuItemDef& item : popup.items) {
        if (item.command == command)
          return quill::qt::ToQString(KCommandTable::MenuLabel(item.text)).left(30);
      }
    }
  }
  return QString::number(command);
}

}  // namespace

KGridViewWidget::KGridViewWidget(quill::TGridViewBase& view, QWidget* parent)
    : QAbstractScrollArea(parent),
      view_(view),
      readoutTimer_(new QTimer(this)),
      autoScrollTimer_(new QTimer(this)),
      statusTimer_(new QTimer(this)) {
  // The read-out box comes once the drag has gone on for the command's delay.
  readoutTimer_->setSingleShot(true);
  // readoutShown_ is set only if the view is still capturing when the delay ends, so a press that
  // was already released shows no read-out.
  connect(readoutTimer_, &QTimer::timeout, this, [this] {
    readoutShown_ = view_.IsCapturing();
    viewport()->update();
  });
  // Fires every 40 ms while running and stops itself as soon as AutoScrollStep returns false.
  autoScrollTimer_->setInterval(40);
  connect(autoScrollTimer_, &QTimer::timeout, this, [this] {
    if (!view_.AutoScrollStep({autoScrollPixel_.x(), autoScrollPixel_.y()}))
      autoScrollTimer_->stop();
  });
  // paintEvent covers the whole viewport with page_, so Qt need not clear it first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Move events also arrive with no button held, so the view sees the pointer hovering and can
  // change the cursor.
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The QPointer becomes null when the widget is destroyed; every callback below checks it before
  // touching the widget.
  QPointer<KGridViewWidget> self(this);
  const auto invalidatePage = [self] {
    if (!self) return;
    self->pageValid_ = false;
    self->viewport()->update();
  };
  quill::TGridViewBase::TWindow window;
  window.invalidate = invalidatePage;
  window.measureDC = []() -> std::unique_ptr<quill::KDC> {
    return std::make_unique<quill::qt::KQtImageDC>(1, 1);
  };
  window.exportPage = [self](const std::string& path, std::string& error) {
    if (!self) return false;
    // At least a usable picture when the window is small.
    const QWidget* area = self->viewport();
    // With an 800×600 viewport, w = 1200 and h = max(600 × 1200 / 800, 750) = 900; a 1600×400
    // viewport gives w = 1600 and h = max(400, 750) = 750.
    const int w = std::max(area->width(), 1200);
    const int h = std::max(area->height() * w / std::max(area->width(), 1), 750);
    return quill::qt::ExportGraphPage(self->view_.Document(), path, w, h, error);
  };
  statusTimer_->setSingleShot(true);
  // Each statusSoon call restarts the single-shot timer, so a burst of calls writes the status
  // once, 30 ms after the last of them.
  statusTimer_->setInterval(30);
  connect(statusTimer_, &QTimer::timeout, this, [this] { view_.ShowPendingStatus(); });
  window.statusSoon = [self] {
    if (self) self->statusTimer_->start();
  };
  window.copyPicture = [self](bool wholePage, std::string& error) {
    return self && self->CopyPicture(wholePage, error);
  };
  quill::TDragObjectView::TDragWindow drag;
  drag.invalidatePage = invalidatePage;
  drag.updateOverlay = [self] {
    if (self) self->viewport()->update();
  };
  drag.setCursor = [self](std::int32_t id) {
    if (self) self->viewport()->setCursor(CursorOf(id));
  };
  drag.scrollChanged = [self] {
    if (self) self->SyncScrollBars();
  };
  drag.popup = [self](const std::vector<std::int32_t>& commands, quill::TPoint p) {
    if (self) self->ShowPopup(commands, QPoint(p.x, p.y));
  };
  view_.SetDragWindow(std::move(drag));
  view_.SetClientSize(viewport()->width(), viewport()->height());
  view_.AttachWindow(std::move(window));
  // The scroll bars are read from the mapping only after the view has been given the viewport's
  // size.
  SyncScrollBars();
}

// The view's callbacks are emptied before the widget goes, so the view holds nothing that still
// points into it.
KGridViewWidget::~KGridViewWidget() {
  view_.SetDragWindow({});
  view_.DetachWindow();
}

void KGridViewWidget::SyncScrollBars() {
  const quill::TViewMapping& m = view_.Mapping();
  // setValue below fires scrollContentsBy; while syncing_ is true that call returns at once
  // instead of scrolling the view to the position it already holds.
  syncing_ = true;
  const quill::TPoint range = m.ScrollRange();
  const quill::TPoint pos = m.ScrollPosition();
  const QSize client = viewport()->size();
  const int unit = quill::TViewMapping::kScrollUnit;
  horizontalScrollBar()->setRange(0, std::max(0, range.x));
  // Positions are in scroll units of kScrollUnit pixels, so a page step is the viewport's width in
  // those units, and never less than 1.
  horizontalScrollBar()->setPageStep(std::max(1, client.width() / unit));
  horizontalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setValue(pos.x);
  verticalScrollBar()->setRange(0, std::max(0, range.y));
  verticalScrollBar()->setPageStep(std::max(1, client.height() / unit));
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setValue(pos.y);
  syncing_ = false;
}

// dx and dy are ignored; the view is moved to the absolute position both bars now hold.
void KGridViewWidget::scrollContentsBy(int /*dx*/, int /*dy*/) {
  if (syncing_) return;
  view_.ScrollTo({horizontalScrollBar()->value(), verticalScrollBar()->value()});
}

void KGridViewWidget::RefreshPage() {
  const QSize size = viewport()->size();
  // Nothing is drawn while the picture is valid and the viewport has kept its size.
  if (pageValid_ && page_.size() == size) return;
  // The image is reallocated only when the size changes, and it is never smaller than 1×1, even
  // for an empty viewport.
  if (page_.size() != size) page_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  page_.fill(Qt::white);
  {
    // The braces end the painter before pageValid_ is set and before the image is drawn anywhere.
    QPainter painter(&page_);
    quill::qt::KQtDC dc(painter);
    view_.Paint(dc);
  }
  pageValid_ = true;
}

void KGridViewWidget::paintEvent(QPaintEvent* /*event*/) {
  // The order is page picture first, then overlay, then read-out, so the handles and drag feedback
  // always lie over the page.
  RefreshPage();
  QPainter painter(viewport());
  painter.drawImage(0, 0, page_);
  {
    quill::qt::KQtDC dc(painter);
    view_.PaintOverlay(dc);
  }
  PaintReadout(painter);
}

void KGridViewWidget::PaintReadout(QPainter& painter) {
  if (!readoutShown_) return;
  quill::qt::KQtDC dc(painter);
  view_.PaintReadout(dc);
}

void KGridViewWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The view gets the new size before the handle size is worked out, and the page is then marked
  // out of date so the next paint redraws it.
  view_.SetClientSize(viewport()->width(), viewport()->height());
  // Handles are grabbed where they are drawn: at the size the window's screen shows.
  quill::KDeviceInfo screen;
  screen.widthPixels = viewport()->width();
  screen.heightPixels = viewport()->height();
  // The physical size lets HandleHalfSize take the screen's density into account, not just its
  // pixel count.
  screen.widthMillimetres = viewport()->widthMM();
  screen.heightMillimetres = viewport()->heightMM();
  view_.SetHandleHalfSize(quill::HandleHalfSize(screen));
  pageValid_ = false;
  SyncScrollBars();
}

void KGridViewWidget::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const quill::TPoint p = Pixel(event->position());
  const std::uint32_t keys = KeyFlags(event->buttons(), event->modifiers());
  if (event->button() == Qt::LeftButton) {
    view_.LeftButtonDown(keys, p);
    readoutShown_ = false;
    // A negative delay means this press starts no read-out timer, so no read-out appears.
    const int delay = view_.ReadoutDelay();
    if (delay >= 0) readoutTimer_->start(delay);
  } else if (event->button() == Qt::RightButton)
    view_.RightButtonDown(keys, p);
  event->accept();
}

void KGridViewWidget::mouseMoveEvent(QMouseEvent* event) {
  const quill::TPoint p = Pixel(event->position());
  view_.MouseMove(KeyFlags(event->buttons(), event->modifiers()), p);
  // Qt keeps sending moves to the widget while a button is held, even outside it; each one updates
  // autoScrollPixel_, so the timer always scrolls toward the latest point.
  const bool outside = !viewport()->rect().contains(p.x, p.y);
  if (outside && view_.IsCapturing() && view_.AutoScrollOn()) {
    autoScrollPixel_ = QPoint(p.x, p.y);
    if (!autoScrollTimer_->isActive()) autoScrollTimer_->start();
  } else {
    autoScrollTimer_->stop();
  }
  event->accept();
}

void KGridViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // On release, buttons() no longer includes the released left button, so the view sees it
    // already up.
    view_.LeftButtonUp(KeyFlags(event->buttons(), event->modifiers()), Pixel(event->position()));
    autoScrollTimer_->stop();
    readoutTimer_->stop();
    readoutShown_ = false;
    viewport()->update();
  }
  event->accept();
}

void KGridViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const std::uint32_t keys = KeyFlags(event->buttons(), event->modifiers());
  const quill::TPoint p = Pixel(event->position());
  if (event->button() == Qt::LeftButton) {
    // Qt passes the second press on before the double click: end it as a click that
    // moved nothing, so the double click reaches the object under the pointer. A
    // zoom-area rectangle goes on being dragged from the double click instead.
    if (!view_.ManipulatorActive()) view_.LeftButtonUp(keys, p);
    view_.LeftDoubleClick(keys, p);
  } else if (event->button() == Qt::RightButton) {
    view_.RightDoubleClick(keys, p);
  }
  event->accept();
}

void KGridViewWidget::wheelEvent(QWheelEvent* event) {
  // One wheel notch is 120 units, so 240 gives 2 steps and -120 gives -1; a smaller touchpad delta
  // truncates to 0, and the event is then ignored so it passes on to the parent.
  const int steps = event->angleDelta().y() / 120;
  if (steps == 0) {
    event->ignore();
    return;
  }
  if (event->modifiers() & Qt::ControlModifier) {
    // Ctrl+wheel zooms, as in other drawing programs.
    for (int i = 0; i < std::abs(steps); ++i) {
      if (steps > 0)
        view_.ZoomIn();
      else
        view_.ZoomOut();
    }
  } else {
    QScrollBar* bar =
        (event->modifiers() & Qt::ShiftModifier) ? horizontalScrollBar() : verticalScrollBar();
    // Each notch moves the bar by 3 scroll units, up for a positive step; QScrollBar clamps the
    // value, and the change reaches the view through scrollContentsBy.
    bar->setValue(bar->value() - steps * 3);
  }
  event->accept();
}

void KGridViewWidget::keyPressEvent(QKeyEvent* event) {
  // Escape cancels whatever the mouse was doing and clears both timers and the read-out; every
  // other key is left to the scroll area's own handling.
  if (event->key() == Qt::Key_Escape) {
    view_.CancelMouse();
    autoScrollTimer_->stop();
    readoutTimer_->stop();
    readoutShown_ = false;
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void KGridViewWidget::ShowPopup(const std::vector<std::int32_t>& commands, const QPoint& pixel) {
  QMenu menu(this);
  for (const std::int32_t command : commands) {
    // A 0 in the list stands for a separator, not a command.
    if (command == 0) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(MenuText(command));
    // The id is stored on the action so the chosen action can be mapped back to its command.
    action->setProperty("quillCommand", command);
    // Enabled state is asked of the command router, starting at the view, just as the menu is
    // about to show.
    action->setEnabled(quill::platform::AppRouterOrOwnChain().QueryFrom(&view_, command).enabled);
  }
  // exec blocks until the user picks an item or dismisses the menu, and gives null when it is
  // dismissed.
  const QAction* chosen = menu.exec(viewport()->mapToGlobal(pixel));
  if (chosen != nullptr)
    quill::platform::AppRouterOrOwnChain().ExecuteFrom(&view_,
                                                       chosen->property("quillCommand").toInt());
}

bool KGridViewWidget::CopyPicture(bool wholePage, std::string& error) {
  QImage image;
  QByteArray svg;
  // The temporary folder and the SVG inside it are removed when folder goes out of scope at the
  // end of this method.
  QTemporaryDir folder;
  if (!folder.isValid()) {
    error = "No folder for the picture: " + quill::qt::ToStdString(folder.errorString());
    return false;
  }
  const QString svgPath = folder.filePath(QStringLiteral("picture.svg"));
  if (wholePage) {
    // The page keeps its proportions; its longer side is 1600 pixels.
    const quill::TRect extent = view_.Document().GetExtent();
    // With an extent of 2000 wide by 1000 high, aspect is 0.5, giving w = 1600 and h = 800; with
    // 1000 by 3000, aspect is 3, giving w = 533 and h = 1600.
    const double aspect =
        static_cast<double>(std::max(1, extent.Height())) / std::max(1, extent.Width());
    const int w = aspect <= 1.0 ? 1600 : std::max(1, static_cast<int>(1600 / aspect));
    const int h = aspect <= 1.0 ? std::max(1, static_cast<int>(1600 * aspect)) : 1600;
    image = quill::qt::RenderGraphPage(view_.Document(), w, h);
    // The SVG is written into the temporary folder at the same size as the PNG image.
    if (!quill::qt::ExportGraphPage(view_.Document(), quill::qt::ToStdString(svgPath), w, h, error))
      return false;
  } else {
    // The visible part is the refreshed page picture, and the SVG is painted again at the
    // picture's size by view_.Paint with its second argument true.
    RefreshPage();
    image = page_.copy();
    quill::qt::KQtSvgDC dc(svgPath, page_.width(), page_.height(),
                           quill::qt::ToQString(view_.Document().GetName()));
    if (!dc.IsOpen()) {
      error = "The picture could not be drawn";
      return false;
    }
    view_.Paint(dc, true);
    dc.Finish();
  }
  // Both routes leave the SVG in the same temporary file, which is read back here; the PNG is then
  // encoded into memory.
  QFile file(svgPath);
  if (!file.open(QIODevice::ReadOnly)) {
    error = "The picture could not be drawn";
    return false;
  }
  svg = file.readAll();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (image.isNull() || !image.save(&buffer, "PNG")) {
    error = "The picture could not be drawn";
    return false;
  }
  // Both formats go to the clipboard in a single call.
  quill::platform::Clipboard().SetPicture(std::vector<std::uint8_t>(png.begin(), png.end()),
                                          std::string(svg.begin(), svg.end()));
  return true;
}

QWidget* CreateGridViewWidget(KView& view, QWidget* parent) {
  // The cast fails for any view that is not a TGridViewBase, and the function then gives null.
  auto* grid = dynamic_cast<quill::TGridViewBase*>(&view);
  if (grid == nullptr) return nullptr;
  return new KGridViewWidget(*grid, parent);
}
