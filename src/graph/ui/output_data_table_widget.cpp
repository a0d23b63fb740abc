/*
 * Shows a tabular output view in a QTableWidget and wires the widget back to the view. The
 * constructor registers a refresh callback and a format-dialog callback on the view, each guarded
 * by a QPointer, and the destructor clears both. Refresh rebuilds every cell from the view's
 * headers and cells, using the document's table font. Popup items and the copy key are sent
 * through the application's command router starting at the view, and the router also decides
 * whether each popup item is enabled.
 */
#include "graph/ui/output_data_table_widget.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdlib>

#include "graph/output_data_table.h"
#include "graph/output_document.h"
#include "graph/ui/tab_format_dlg_widget.h"
#include "platform/command_ids.h"
#include "platform/command_router.h"
#include "platform/qt/qt_strings.h"

using quill::qt::ToQString;

namespace {
// Menu text for a popup command. Unknown ids fall back to the number itself, so the item still
// shows.
QString PopupText(int command) {
  namespace cmd = quill::cmd;
  switch (command) {
    case cmd::kFormatGraph:
      return QStringLiteral("&Format Graph...");
    case cmd::kAddDataFile:
      return QStringLiteral("Add &Data File...");
    case cmd::kAddMeasurement:
      return QStringLiteral("Add &Measurement...");
    case cmd::kAddGraph:
      return QStringLiteral("Add &Graph...");
    case cmd::kFilePrint:
      return QStringLiteral("&Print...");
    case cmd::kFilePrintPreview:
      return QStringLiteral("Print Pre&view...");
    default:
      return QString::number(command);
  }
}
}  // namespace

KOutputDataTableWidget::KOutputDataTableWidget(quill::KOutputDataTable& view, QWidget* parent)
    : QWidget(parent), view_(view), table_(new QTableWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setVisible(false);
  // The custom policy makes a right-click emit the signal connected below, which builds the view's
  // popup instead of a default menu.
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  setFocusProxy(table_);
  // The table's own copy would take one cell; Edit > Copy takes the whole table.
  table_->installEventFilter(this);
  connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    std::unique_ptr<QMenu> menu = BuildPopup();
    menu->exec(table_->viewport()->mapToGlobal(pos));
  });
  // If the widget is gone when the view calls back, the null QPointer turns the refresh into a
  // no-op and makes the format dialog return false.
  QPointer<KOutputDataTableWidget> self(this);
  view_.SetRefresh([self] {
    if (self) self->Refresh();
  });
  view_.SetFormatDialog(
      [self](quill::KODTableOptions& options) { return self && RunTabFormatDlg(options, self); });
  Refresh();
}

std::unique_ptr<QMenu> KOutputDataTableWidget::BuildPopup() {
  auto menu = std::make_unique<QMenu>(this);
  for (int command : quill::KOutputDataTable::PopupCommands()) {
    // A zero in the command list marks a separator, not a command.
    if (command == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(PopupText(command));
    action->setData(command);
    // The enabled state is queried while the menu is built, so it reflects the moment of the
    // right-click.
    action->setEnabled(Query(command));
    connect(action, &QAction::triggered, this, [this, command] { Route(command); });
  }
  return menu;
}

bool KOutputDataTableWidget::Query(int command) const {
  return quill::platform::AppRouterOrOwnChain().QueryFrom(&view_, command).enabled;
}

void KOutputDataTableWidget::Route(int command) {
  // Along the view's chain to the application and the document manager, as the menus do.
  quill::platform::AppRouterOrOwnChain().ExecuteFrom(&view_, command);
}

bool KOutputDataTableWidget::eventFilter(QObject* watched, QEvent* event) {
  // ShortcutOverride is accepted as well, so the copy key arrives as a key press instead of being
  // taken as a shortcut. The command is routed only on the key press, so one keystroke copies
  // once.
  if (watched == table_ &&
      (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy)) {
      event->accept();
      if (event->type() == QEvent::KeyPress) Route(quill::cmd::kEditCopy);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

KOutputDataTableWidget::~KOutputDataTableWidget() {
  // Clears both callbacks so the view keeps nothing that points at this widget once it is
  // destroyed.
  view_.SetRefresh(nullptr);
  view_.SetFormatDialog(nullptr);
}

void KOutputDataTableWidget::Refresh() {
  const auto& headers = view_.Headers();
  const auto& cells = view_.Cells();
  // clear() removes all items and header labels, so every refresh rebuilds the whole table from
  // the view.
  table_->clear();
  table_->setColumnCount(static_cast<int>(headers.size()));
  table_->setRowCount(static_cast<int>(cells.size()));
  const quill::KFontDescription& f = view_.Document().TableOptions().font;
  QFont font(ToQString(f.faceName));
  // The stored height may be negative; its magnitude is clamped to 6...80 points, so -14 gives 14
  // and 120 gives 80. A weight of 600 or above counts as bold.
  font.setPointSize(std::clamp(std::abs(f.height), 6, 80));
  font.setBold(f.weight >= 600);
  font.setItalic(f.italic != 0);
  table_->horizontalHeader()->setFont(font);
  QStringList titles;
  for (const std::string& title : headers)
    titles << ToQString(title);
  table_->setHorizontalHeaderLabels(titles);
  for (std::size_t r = 0; r < cells.size(); ++r) {
    // Each row is filled only as far as its own cell vector reaches; a shorter row leaves its
    // trailing cells empty.
    for (std::size_t c = 0; c < cells[r].size(); ++c) {
      auto* item = new QTableWidgetItem(ToQString(cells[r][c]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  // The minimum section width is set before the resize, so each column stays at least 100 wide
  // even when its contents are narrower.
  table_->horizontalHeader()->setMinimumSectionSize(100);
  table_->resizeColumnsToContents();
}

QWidget* CreateOutputDataTableWidget(KView& view, QWidget* parent) {
  // The dynamic_cast decides whether this factory applies; any view that is not a KOutputDataTable
  // yields null.
  auto* table = dynamic_cast<quill::KOutputDataTable*>(&view);
  if (table == nullptr) return nullptr;
  return new KOutputDataTableWidget(*table, parent);
}
