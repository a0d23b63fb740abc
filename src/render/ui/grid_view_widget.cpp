#include "render/ui/grid_view_widget.h"

#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

#include "graph/output_document.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_device_dc.h"
#include "render/grid_view_base.h"
#include "render/ui/graph_export.h"

KGridViewWidget::KGridViewWidget(quill::TGridViewBase& view, QWidget* parent)
    : QWidget(parent), view_(view) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  QPointer<KGridViewWidget> self(this);
  quill::TGridViewBase::TWindow window;
  window.invalidate = [self] {
    if (self) self->update();
  };
  window.measureDC = []() -> std::unique_ptr<quill::KDC> {
    return std::make_unique<quill::qt::KQtImageDC>(1, 1);
  };
  window.exportPage = [self](const std::string& path, std::string& error) {
    if (!self) return false;
    // At least a usable picture when the window is small.
    const int w = std::max(self->width(), 1200);
    const int h = std::max(self->height() * w / std::max(self->width(), 1), 750);
    return quill::qt::ExportGraphPage(self->view_.Document(), path, w, h, error);
  };
  view_.SetClientSize(width(), height());
  view_.AttachWindow(std::move(window));
}

KGridViewWidget::~KGridViewWidget() {
  view_.DetachWindow();
}

void KGridViewWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  quill::qt::KQtDC dc(painter);
  view_.Paint(dc);
}

void KGridViewWidget::resizeEvent(QResizeEvent* event) {
  view_.SetClientSize(event->size().width(), event->size().height());
  QWidget::resizeEvent(event);
}

QWidget* CreateGridViewWidget(KView& view, QWidget* parent) {
  auto* grid = dynamic_cast<quill::TGridViewBase*>(&view);
  if (grid == nullptr) return nullptr;
  return new KGridViewWidget(*grid, parent);
}
