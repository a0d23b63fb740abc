/*
 * Shows a print preview in a frameless modal dialog: a bar of commands above a layout widget that
 * paints one or two sheets. Bar actions and keys go to a KPreviewWindow rules object, which calls
 * back through the KPreviewWindowUi methods to change pages, set the page text, end the preview or
 * print, and after each command the bar's enabled and checked states are read back from it. The
 * layout widget scales the printer's paper to fit, places the printable area on each sheet and
 * paints each page through the shared printout into an image cached per page.
 */
#include "app/ui/preview_window_widget.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/command_ids.h"
#include "platform/help_service.h"
#include "platform/qt/print_device.h"
#include "platform/qt/qt_strings.h"

using namespace quill::cmd;

namespace {

constexpr int kMargin = 16;  // around the pages, in pixels
constexpr int kGap = 16;     // between two pages

QWidget* Spacer(int width) {
  auto* w = new QWidget;
  w->setFixedWidth(width);
  return w;
}

}  // namespace

// An empty paper size falls back to the page's pixel size and an empty printable rectangle to the
// whole paper, so the sheet then equals the page.
KPreviewLayoutWidget::KPreviewLayoutWidget(quill::KPrintoutZUK& printout,
                                           const quill::KDeviceInfo& page, const QSizeF& paper,
                                           const QRectF& printable,
                                           std::function<void()> keyPressed, QWidget* parent)
    : QWidget(parent),
      printout_(printout),
      page_(page),
      paper_(paper.isEmpty() ? QSizeF(page.widthPixels, page.heightPixels) : paper),
      printable_(printable.isEmpty() ? QRectF(QPointF(0, 0), paper_) : printable),
      keyPressed_(std::move(keyPressed)) {
  setObjectName(QStringLiteral("PreviewPages"));
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 150);
}

void KPreviewLayoutWidget::ShowPages(int first, int second) {
  first_ = first;
  second_ = second;
  update();
}

std::vector<QRectF> KPreviewLayoutWidget::PageRects() const {
  // A second page number above zero means two sheets side by side; paper sizes are clamped to 1 to
  // keep the scale finite.
  const int count = second_ > 0 ? 2 : 1;
  const double pageW = std::max(1.0, paper_.width());
  const double pageH = std::max(1.0, paper_.height());
  // In an 800x600 widget with two sheets, each sheet gets (800-32-16)/2 = 376 px of width and
  // 600-32 = 568 px of height.
  const double roomW = (width() - 2.0 * kMargin - (count - 1) * kGap) / count;
  const double roomH = height() - 2.0 * kMargin;
  // A widget too small for its margins shows no sheets, and paintEvent then draws only the
  // background.
  if (roomW < 1.0 || roomH < 1.0) return {};
  // The sheet's proportions, as large as fits.
  const double scale = std::min(roomW / pageW, roomH / pageH);
  const double w = std::floor(pageW * scale);
  const double h = std::floor(pageH * scale);
  // The sheets and their gap are centred as a group and floored to whole pixels; for 1000x1400
  // paper in the example above, scale = min(0.376, 0.406) = 0.376, so w = 376, h = 526, left =
  // floor(32/2) = 16 and top = floor(74/2) = 37.
  const double left = std::floor((width() - (count * w + (count - 1) * kGap)) / 2.0);
  const double top = std::floor((height() - h) / 2.0);
  std::vector<QRectF> rects;
  for (int i = 0; i < count; ++i)
    rects.emplace_back(left + i * (w + kGap), top, w, h);
  return rects;
}

QRectF KPreviewLayoutWidget::PrintableRect(const QRectF& sheet) const {
  // The sheet's width over the paper's width gives the scale PageRects used, and each edge of the
  // printable rectangle is mapped by it and rounded to whole pixels.
  const double scale = sheet.width() / std::max(1.0, paper_.width());
  return QRectF(sheet.left() + std::round(printable_.left() * scale),
                sheet.top() + std::round(printable_.top() * scale),
                std::round(printable_.width() * scale), std::round(printable_.height() * scale));
}

const QImage& KPreviewLayoutWidget::PageImage(int page, QSize size) {
  auto it = cache_.find(page);
  // A cached image is reused only at the exact size asked for, so any resize redraws every page on
  // its next paint; the map keeps one image per page number.
  if (it != cache_.end() && it->second.size() == size) return it->second;
  // Drawn at twice the size and scaled down smoothly: small print stays legible and in
  // place instead of snapping to whole pixels.
  constexpr int kSupersample = 2;
  QImage large(size * kSupersample, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&large);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  quill::qt::PaintPage(printout_, page_, page, painter,
                       QRectF(QPointF(0, 0), QSizeF(large.size())));
  painter.end();
  // The scaled image replaces any older entry for this page, and the returned reference points
  // into the cache.
  return cache_[page] = large.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void KPreviewLayoutWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The application-workspace grey behind the paper.
  painter.fillRect(rect(), palette().color(QPalette::Dark));
  const std::vector<QRectF> rects = PageRects();
  const int pages[2] = {first_, second_};
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const QRectF r = rects[i];
    // A translucent shadow 4 px down and right is painted before the white sheet covers most of
    // it.
    painter.fillRect(r.translated(4, 4), QColor(0, 0, 0, 90));
    painter.fillRect(r, Qt::white);
    const QRectF area = PrintableRect(r);
    // Only the printable area holds the page image; the margins around it stay white.
    painter.drawImage(area.topLeft(), PageImage(pages[i], area.size().toSize()));
    painter.setPen(Qt::black);
    painter.drawRect(r.adjusted(-0.5, -0.5, 0.5, 0.5));
  }
}

void KPreviewLayoutWidget::keyPressEvent(QKeyEvent* event) {
  // Modifiers alone do not end the preview.
  switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
      QWidget::keyPressEvent(event);
      return;
    default:
      // Any other key is consumed and reported to the callback, which the dialog routes to the
      // rules' KeyPressed.
      event->accept();
      if (keyPressed_) keyPressed_();
  }
}

// Frameless and modal, the dialog is sized below to cover the main window's client area; the
// printout is made for the view in the given mode.
KPreviewWindowWidget::KPreviewWindowWidget(QWidget* mainWindow, QPrinter& printer,
                                           quill::KPrintableView& view, int mode,
                                           std::function<void()> print)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint),
      printout_("Print Preview", view, mode),
      print_(std::move(print)) {
  setObjectName(QStringLiteral("PrintPreview"));
  setWindowTitle(QStringLiteral("Print Preview"));
  setModal(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  bar_ = new QToolBar(this);
  bar_->setObjectName(QStringLiteral("PreviewBar"));
  bar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QFont barFont = bar_->font();
  barFont.setPointSize(10);
  bar_->setFont(barFont);
  // Each bar action carries its command id in the quillCommand property, runs that id through Run
  // when triggered and is kept in actions_ for SyncBar.
  const auto add = [this](int id, const QString& text, const QString& tip) {
    QAction* a = bar_->addAction(text);
    a->setToolTip(tip);
    a->setProperty("quillCommand", id);
    connect(a, &QAction::triggered, this, [this, id] { Run(id); });
    actions_[id] = a;
    return a;
  };
  add(kPreviewDone, QStringLiteral("Done"), QStringLiteral("Close the preview"));
  bar_->addWidget(Spacer(20));
  add(kPreviewPrevious, QStringLiteral("Previous"), QStringLiteral("Show the previous page"));
  add(kPreviewNext, QStringLiteral("Next"), QStringLiteral("Show the next page"));
  bar_->addWidget(Spacer(6));
  add(kPreviewOnePage, QStringLiteral("One Page"), QStringLiteral("Show one page"))
      ->setCheckable(true);
  add(kPreviewTwoPages, QStringLiteral("Two Pages"), QStringLiteral("Show two pages side by side"))
      ->setCheckable(true);
  bar_->addWidget(Spacer(12));
  pageText_ = new QLabel(QStringLiteral("Page 1"), bar_);
  pageText_->setObjectName(QStringLiteral("PreviewPageText"));
  pageText_->setFont(barFont);
  pageText_->setFrameShape(QFrame::Panel);
  pageText_->setFrameShadow(QFrame::Sunken);
  pageText_->setMinimumWidth(pageText_->fontMetrics().averageCharWidth() * 10 + 8);
  bar_->addWidget(pageText_);
  bar_->addWidget(Spacer(20));
  add(kFilePrint, QStringLiteral("Print..."), QStringLiteral("Print the window"));
  // Help is not a rules command, so it stays out of actions_ and is never disabled by SyncBar; it
  // hands focus back to the pages.
  QAction* help = bar_->addAction(QStringLiteral("Help"));
  help->setObjectName(QStringLiteral("PreviewHelp"));
  help->setToolTip(QStringLiteral("How the print preview works"));
  connect(help, &QAction::triggered, this, [this] {
    quill::platform::Help().ShowPage("printing.html");
    layout_->setFocus();
  });
  column->addWidget(bar_);

  const quill::KDeviceInfo page = quill::qt::PageInfo(printer);
  // The printer's paper and page rectangles in device pixels give the layout the sheet's
  // proportions and where the printable area lies on it.
  layout_ = new KPreviewLayoutWidget(
      printout_, page, printer.paperRect(QPrinter::DevicePixel).size(),
      printer.pageRect(QPrinter::DevicePixel), [this] { rules_.KeyPressed(); }, this);
  column->addWidget(layout_, 1);

  // Over the main window's client area.
  if (auto* frame = qobject_cast<QMainWindow*>(mainWindow); frame && frame->centralWidget()) {
    const QWidget* client = frame->centralWidget();
    const QPoint topLeft = client->mapToGlobal(QPoint(0, 0));
    // One pixel higher and taller so the dialog also covers the line just above the client area.
    setGeometry(topLeft.x(), topLeft.y() - 1, client->width(), client->height() + 1);
  } else {
    resize(900, 700);
  }

  // The page count and whether the page is portrait (width not greater than height) set up the
  // rules.
  const int last = quill::qt::CountPages(printout_, page);
  rules_.SetupWindow(last, page.widthPixels <= page.heightPixels);
  layout_->setFocus();
}

KPreviewWindowWidget::~KPreviewWindowWidget() {
  // The printout stays in printing state for the dialog's whole life, since each repaint may draw
  // pages through it.
  printout_.EndPrinting();
}

QAction* KPreviewWindowWidget::Action(int id) const {
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

QString KPreviewWindowWidget::PageText() const {
  return pageText_->text();
}

void KPreviewWindowWidget::ShowPages(int first, int second) {
  // The layout repaints with the new pages and the bar is resynced, as page changes come from the
  // rules as well as from bar actions.
  layout_->ShowPages(first, second);
  SyncBar();
}

void KPreviewWindowWidget::SetPageText(const std::string& text) {
  pageText_->setText(quill::qt::ToQString(text));
}

void KPreviewWindowWidget::PrintWindow() {
  if (print_) print_();
  layout_->setFocus();
}

void KPreviewWindowWidget::Run(int id) {
  // Each bar command goes through the rules first, then the bar shows the rules' new enabled and
  // checked states.
  rules_.Command(id);
  SyncBar();
}

void KPreviewWindowWidget::SyncBar() {
  for (const auto& [id, action] : actions_) {
    action->setEnabled(rules_.IsEnabled(id));
    if (action->isCheckable()) action->setChecked(rules_.IsChecked(id));
  }
}
