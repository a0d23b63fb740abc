#pragma once
// A graph's window as the frame makes it for the view's tab, and the page it shows, for
// the widget tests that look at what a graph window paints.

#include <QApplication>
#include <QImage>
#include <memory>

#include "platform/document.h"
#include "render/grid_view_base.h"
#include "render/ui/grid_view_widget.h"

/// The window of the graph's view, shown at 900 x 600; null when the graph has no view.
inline std::unique_ptr<KGridViewWidget> OpenGraphWindow(KDocument& graph) {
  for (const auto& view : graph.GetViews()) {
    if (auto* grid = dynamic_cast<quill::TGridViewBase*>(view.get())) {
      auto widget = std::make_unique<KGridViewWidget>(*grid);
      widget->resize(900, 600);
      widget->show();
      return widget;
    }
  }
  return nullptr;
}

/// The page the window shows once pending events are handled.
inline QImage ShownPage(KGridViewWidget& window) {
  QApplication::processEvents();
  window.RefreshPage();
  return window.PagePicture().copy();
}
