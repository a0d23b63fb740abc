#pragma once
// The window of a tabular graph view: a table filling it, with multi-line column titles
// in the options' font, and the view's popup menu.

#include <QWidget>
#include <memory>

class QMenu;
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
  /// The popup menu of the view, each item enabled as its command is.
  std::unique_ptr<QMenu> BuildPopup();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Query(int command) const;
  void Route(int command);

  quill::KOutputDataTable& view_;
  QTableWidget* table_;
};

/// The window of a tabular view, or null for other views (a view-widget factory).
QWidget* CreateOutputDataTableWidget(KView& view, QWidget* parent);
