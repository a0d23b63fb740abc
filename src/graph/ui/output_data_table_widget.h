#pragma once
// The window of a tabular graph view: a table filling it, with multi-line column titles
// in the options' font, and the view's popup menu.

#include <QWidget>

class QTableWidget;
class KView;

namespace quill {
class KOutputDataTable;
}

class KOutputDataTableWidget : public QWidget {
  Q_OBJECT
 public:
  explicit KOutputDataTableWidget(quill::KOutputDataTable& view, QWidget* parent = nullptr);
  ~KOutputDataTableWidget() override;

  QTableWidget& Table() { return *table_; }
  /// Shows the view's cells again.
  void Refresh();

 private:
  quill::KOutputDataTable& view_;
  QTableWidget* table_;
};

/// The window of a tabular view, or null for other views (a view-widget factory).
QWidget* CreateOutputDataTableWidget(KView& view, QWidget* parent);
