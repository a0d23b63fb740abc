#pragma once
// The window of a graph view: a picture of the page (drawn again only when the graph,
// the zoom or the scroll position changes) with the overlay of the drawing view painted
// over it (selection handles, drag feedback, rubber bands), both scroll bars, and the
// mouse, wheel and keys passed on to the view in pixels.

#include <QAbstractScrollArea>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

class KView;
class QPainter;
class QTimer;

namespace quill {
class TGridViewBase;
}

class KGridViewWidget : public QAbstractScrollArea {
  Q_OBJECT
 public:
  /// Attaches itself to the view, which sets itself up.
  explicit KGridViewWidget(quill::TGridViewBase& view, QWidget* parent = nullptr);
  ~KGridViewWidget() override;

  quill::TGridViewBase& View() { return view_; }
  /// The page picture as last drawn (for tests and the benchmarks).
  const QImage& PagePicture() const { return page_; }
  /// Draws the page picture again now when it is out of date.
  void RefreshPage();
  /// Puts the whole page, or the part in view, on the clipboard as PNG and SVG.
  bool CopyPicture(bool wholePage, std::string& error);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  QSize sizeHint() const override { return {390, 260}; }

 private:
  void SyncScrollBars();
  void ShowPopup(const std::vector<std::int32_t>& commands, const QPoint& pixel);

  void PaintReadout(QPainter& painter);

  quill::TGridViewBase& view_;
  QImage page_;
  QTimer* readoutTimer_;
  // Scrolls towards the mouse while a drag holds it outside the window.
  QTimer* autoScrollTimer_;
  QPoint autoScrollPixel_;
  // Writes the status fields 30 ms after the mouse last moved.
  QTimer* statusTimer_;
  bool readoutShown_ = false;
  bool pageValid_ = false;
  bool syncing_ = false;
};

/// The window of a graph view, or null for other views (a view-widget factory).
QWidget* CreateGridViewWidget(KView& view, QWidget* parent);
