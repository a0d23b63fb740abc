/*
 * Draws the format dialog's sample entries: a device context is wrapped around the Qt painter, and
 * the graph's own drawing functions paint into it. KSampleDelegate paints each popup entry and
 * each trace-list row. KSampleComboBox paints its closed field through the same PaintEntry.
 * KTraceListBox supplies the settings and row height that the delegate reads back through
 * option.widget. Item texts are only numbers; what the user sees is drawn.
 */
#include "formatdlg/ui/sample_combo.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <cmath>

#include "formatdlg/format_samples.h"
#include "platform/qt/qt_dc.h"

namespace {
quill::KColour Ink(const QColor& c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
          static_cast<std::uint8_t>(c.blue())};
}

// Qt's right() and bottom() name the last pixel inside the rectangle, so 1 is added to get the far
// edge. For example, a rectangle at left 0 with width 10 has right() 9 and gives a box right edge
// of 10.
quill::KRectF Box(const QRect& r) {
  return {static_cast<double>(r.left()), static_cast<double>(r.top()),
          static_cast<double>(r.right() + 1), static_cast<double>(r.bottom() + 1)};
}

/// Background, sample and focus mark of one entry.
void PaintEntry(QPainter& painter, const QRect& rect, bool selected, bool focused,
                const QPalette& palette,
                const std::function<void(quill::KDC&, quill::KColour)>& draw) {
  painter.fillRect(rect, selected ? palette.color(QPalette::Highlight) : QColor(Qt::white));
  {
    // The device context lives only inside these braces, so it is gone before the painter draws
    // the focus rectangle directly.
    quill::qt::KQtDC dc(painter);
    draw(dc, Ink(selected ? palette.color(QPalette::HighlightedText) : QColor(Qt::black)));
  }
  if (focused) {
    painter.save();
    painter.setPen(QPen(palette.color(QPalette::WindowText), 1, Qt::DotLine));
    // A 1-pixel pen's drawRect covers width+1 by height+1 pixels, so the rectangle is shrunk by
    // one to keep the dotted mark inside the entry.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
  }
}
}  // namespace

KSampleDelegate::KSampleDelegate(quill::KControlKind kind, QObject* parent)
    : QStyledItemDelegate(parent), kind_(kind) {}

void KSampleDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  const bool focused = (option.state & QStyle::State_HasFocus) != 0;
  const int row = index.row();
  if (kind_ == quill::KControlKind::TraceList) {
    const auto* list = qobject_cast<const KTraceListBox*>(option.widget);
    // Trace formats are numbered from 1, so row 0 shows format 1. A row past the format count
    // paints nothing at all, not even the background.
    if (list == nullptr || row + 1 > list->Settings().traceFormats.Count()) return;
    const quill::KTraceFormat format = list->Settings().traceFormats[row + 1];
    PaintEntry(*painter, option.rect, selected, focused, option.palette,
               [&](quill::KDC& dc, quill::KColour ink) {
                 quill::DrawTraceRow(dc, Box(option.rect), row + 1, format, ink);
               });
    return;
  }
  PaintEntry(*painter, option.rect, selected, focused, option.palette,
             [&](quill::KDC& dc, quill::KColour ink) {
               quill::DrawComboEntry(dc, kind_, row, Box(option.rect), ink);
             });
}

QSize KSampleDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  // Trace-list rows span the viewport width at the list's RowHeight. Entries of the other kinds
  // get at least 70 by 18 pixels over the style's own hint.
  if (const auto* list = qobject_cast<const KTraceListBox*>(option.widget))
    return {list->viewport()->width(), list->RowHeight()};
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.setWidth(std::max(size.width(), 70));
  size.setHeight(std::max(size.height(), 18));
  return size;
}

KSampleComboBox::KSampleComboBox(quill::KControlKind kind, QWidget* parent)
    : QComboBox(parent), kind_(kind) {
  // The delegate has the combo as its Qt parent and is deleted with it.
  setItemDelegate(new KSampleDelegate(kind, this));
  // Texts for accessibility and keyboard search; the entries draw themselves.
  for (int i = 0; i < quill::ComboEntryCount(kind); ++i)
    addItem(QString::number(i));
  setMinimumWidth(90);
}

void KSampleComboBox::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // Text and icon are cleared so the style draws only the frame and arrow. The sample is then
  // drawn into the edit-field rectangle below.
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  // With no current entry, only the empty frame is shown.
  if (currentIndex() < 0) return;
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  PaintEntry(painter, field, false, false, palette(), [&](quill::KDC& dc, quill::KColour ink) {
    quill::DrawComboEntry(dc, kind_, currentIndex(), Box(field),
                          isEnabled() ? ink : quill::KColour{128, 128, 128});
  });
}

KTraceListBox::KTraceListBox(const quill::KGridData& settings, QWidget* parent)
    : QListWidget(parent), settings_(settings) {
  setItemDelegate(new KSampleDelegate(quill::KControlKind::TraceList, this));
  setUniformItemSizes(true);
  // Rows are as wide as the list: four equal columns, never scrolled sideways.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Six rows, plus the frame at the top and bottom.
  setMinimumHeight(6 * RowHeight() + 2 * frameWidth());
}

int KTraceListBox::RowHeight() const {
  // For example, a font height of 13 gives 19.5, which lround rounds to 20.
  return static_cast<int>(std::lround(1.5 * fontMetrics().height()));
}

void KTraceListBox::changeEvent(QEvent* event) {
  // RowHeight follows the font, so rows are laid out again when the font changes.
  if (event->type() == QEvent::FontChange) doItemsLayout();
  QListWidget::changeEvent(event);
}
