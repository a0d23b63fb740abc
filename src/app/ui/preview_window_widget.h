#pragma once
// The print preview window: a frameless window over the main window's client area with
// a bar (Done, Previous, Next, One Page, Two Pages, the page text, Print) above the
// page previews, drawn through the same printout as the print itself, laid out for the
// printer's page.

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

#include "app/preview_window.h"
#include "platform/device_state.h"
#include "platform/printout.h"

class QAction;
class QLabel;
class QPrinter;
class QToolBar;

/// The client of the preview: one or two pages side by side, as large as fits with the
/// page's proportions. A key pressed here ends the preview.
class KPreviewLayoutWidget : public QWidget {
 public:
  /// `page` is the printable area, which lies at `printable` on a sheet of `paper` (in
  /// the printer's device units).
  KPreviewLayoutWidget(quill::KPrintoutZUK& printout, const quill::KDeviceInfo& page,
                       const QSizeF& paper, const QRectF& printable,
                       std::function<void()> keyPressed, QWidget* parent);
  void ShowPages(int first, int second);
  /// Where each shown sheet lies in the widget.
  std::vector<QRectF> PageRects() const;
  /// The printable area of a sheet shown at `sheet`.
  QRectF PrintableRect(const QRectF& sheet) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const QImage& PageImage(int page, QSize size);

  quill::KPrintoutZUK& printout_;
  quill::KDeviceInfo page_;
  QSizeF paper_;
  QRectF printable_;
  std::function<void()> keyPressed_;
  int first_ = 1;
  int second_ = 0;
  std::map<int, QImage> cache_;  // drawn pages at the current preview size
};

class KPreviewWindowWidget : public QDialog, public KPreviewWindowUi {
 public:
  /// Previews `view` printed in `mode` on the printer's page; `print` prints the window
  /// (the bar's Print).
  KPreviewWindowWidget(QWidget* mainWindow, QPrinter& printer, quill::KPrintableView& view,
                       int mode, std::function<void()> print);
  ~KPreviewWindowWidget() override;

  KPreviewWindow& Rules() { return rules_; }
  QToolBar* Bar() const { return bar_; }
  QAction* Action(int id) const;
  KPreviewLayoutWidget* Pages() const { return layout_; }
  QString PageText() const;

  // KPreviewWindowUi
  void ShowPages(int first, int second) override;
  void SetPageText(const std::string& text) override;
  void EndPreview() override { accept(); }
  void PrintWindow() override;

 private:
  void Run(int id);
  void SyncBar();

  quill::KPrintoutZUK printout_;
  KPreviewWindow rules_{*this};
  std::function<void()> print_;
  QToolBar* bar_ = nullptr;
  QLabel* pageText_ = nullptr;
  KPreviewLayoutWidget* layout_ = nullptr;
  std::map<int, QAction*> actions_;
};
