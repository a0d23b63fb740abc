#pragma once
// The window of a graph view: paints the view's page and keeps the whole page in view
// as the window changes size.

#include <QWidget>

class KView;

namespace quill {
class TGridViewBase;
}

class KGridViewWidget : public QWidget {
  Q_OBJECT
 public:
  /// Attaches itself to the view, which sets itself up.
  explicit KGridViewWidget(quill::TGridViewBase& view, QWidget* parent = nullptr);
  ~KGridViewWidget() override;

  quill::TGridViewBase& View() { return view_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  QSize sizeHint() const override { return {390, 260}; }

 private:
  quill::TGridViewBase& view_;
};

/// The window of a graph view, or null for other views (a view-widget factory).
QWidget* CreateGridViewWidget(KView& view, QWidget* parent);
