#pragma once
// The owner-drawn combos of the format dialog (colour, symbol, line style, weight) and
// the trace list: every entry is drawn through the device context with the graph's own
// drawing code (formatdlg/format_samples.h).

#include <QComboBox>
#include <QListWidget>
#include <QStyledItemDelegate>

#include "formatdlg/dlg_controls.h"
#include "graph/grid_data.h"

/// Draws one entry: highlight or white background, the sample, a focus rectangle.
class KSampleDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  KSampleDelegate(quill::KControlKind kind, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  quill::KControlKind kind_;
};

class KSampleComboBox : public QComboBox {
  Q_OBJECT
 public:
  KSampleComboBox(quill::KControlKind kind, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  quill::KControlKind kind_;
};

/// One row per trace format of the settings copy.
class KTraceListBox : public QListWidget {
  Q_OBJECT
 public:
  KTraceListBox(const quill::KGridData& settings, QWidget* parent = nullptr);
  const quill::KGridData& Settings() const { return settings_; }
  /// Row height: 1.5 times the text height of the list's font.
  int RowHeight() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  const quill::KGridData& settings_;
};
