/*
 * Builds a page's controls from its KControlDef list on a grid, and serves as the KDlgControls
 * view through which the page reads and writes controls by id. Each user-facing signal calls the
 * matching page handler through FromUser, which also wraps PageChosen's ShowPage. The accessors
 * cast the control to the Qt kinds they handle. For an unknown id or another kind they do nothing,
 * or return empty, false or -1.
 */
#include "formatdlg/ui/property_page_widget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "formatdlg/property_page.h"
#include "formatdlg/ui/font_chooser.h"
#include "formatdlg/ui/sample_combo.h"
#include "formatdlg/ui/spin_edits.h"
#include "platform/qt/qt_strings.h"

using quill::KControlKind;
using quill::qt::ToQString;
using quill::qt::ToStdString;

// A reentry guard: while one handler runs, any further call is dropped. Setting a spin value or
// list row from a handler emits valueChanged or currentRowChanged, and without the guard that
// would call back into the page in the middle of its own work.
void KPropertyPageWidget::FromUser(const std::function<void()>& handler) {
  if (inPage_) return;
  inPage_ = true;
  handler();
  inPage_ = false;
}

KPropertyPageWidget::KPropertyPageWidget(quill::KPropertyPage& page,
                                         const quill::KGridData& settings, QWidget* parent)
    : QWidget(parent), page_(page) {
  auto* grid = new QGridLayout(this);
  std::map<int, QButtonGroup*> groups;
  std::map<std::pair<int, int>, QLabel*> labels;
  std::map<std::pair<int, int>, QWidget*> cells;
  int rows = 0;
  // Each definition is placed at its row and column with its span, and the grid's row count ends
  // one past the highest row used.
  for (const quill::KControlDef& def : page.Controls()) {
    QWidget* w = Build(def, settings);
    const Qt::Alignment align = def.kind == KControlKind::Group ? Qt::AlignBottom : Qt::Alignment();
    grid->addWidget(w, def.row, def.column, 1, def.columnSpan, align);
    rows = std::max(rows, def.row + 1);
    // Controls with id 0, such as plain labels, are built but cannot be reached by id, and a
    // repeated id keeps the last control.
    if (def.id != 0) controls_[def.id] = w;
    if (def.kind == KControlKind::Radio) {
      // Radios with the same radioGroup share one QButtonGroup, which makes them exclusive. The
      // group is created on the first radio of each number.
      QButtonGroup*& group = groups[def.radioGroup];
      if (group == nullptr) group = new QButtonGroup(this);
      group->addButton(static_cast<QAbstractButton*>(w));
    }
    // Labels are indexed by cell for the buddy pass. If a cell holds several other controls, only
    // the first is kept as the cell's control.
    if (def.kind == KControlKind::Label)
      labels[{def.row, def.column}] = static_cast<QLabel*>(w);
    else
      cells.try_emplace({def.row, def.column}, w);
  }
  // A label's mnemonic goes to the control beside it.
  for (const auto& [place, label] : labels) {
    // The buddy is the control in the next column of the same row; a label with nothing there gets
    // no buddy.
    const auto next = cells.find({place.first, place.second + 1});
    if (next != cells.end()) label->setBuddy(next->second);
  }
  // The stretch row below the last control takes the spare height, keeping the controls at the
  // top.
  grid->setRowStretch(rows, 1);
}

QWidget* KPropertyPageWidget::Build(const quill::KControlDef& def,
                                    const quill::KGridData& settings) {
  const int id = def.id;
  const QString text = ToQString(def.text);
  QWidget* w = nullptr;
  switch (def.kind) {
    case KControlKind::Label:
      w = new QLabel(text, this);
      break;
    case KControlKind::Group: {
      auto* label = new QLabel(text, this);
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
      w = label;
      break;
    }
    case KControlKind::Edit: {
      auto* edit = new QLineEdit(this);
      if (def.maxChars > 0) edit->setMaxLength(def.maxChars);
      // textEdited fires only when the user types, not on SetText.
      connect(edit, &QLineEdit::textEdited, this,
              [this, id] { FromUser([&] { page_.TextChanged(*this, id); }); });
      w = edit;
      break;
    }
    case KControlKind::Check:
    case KControlKind::Radio:
    case KControlKind::Button: {
      QAbstractButton* button = nullptr;
      if (def.kind == KControlKind::Check)
        button = new QCheckBox(text, this);
      else if (def.kind == KControlKind::Radio)
        button = new QRadioButton(text, this);
      else
        button = new QPushButton(text, this);
      connect(button, &QAbstractButton::clicked, this,
              [this, id] { FromUser([&] { page_.Clicked(*this, id); }); });
      w = button;
      break;
    }
    case KControlKind::Spin:
      w = new KRangeSpinEdit(def.low, def.high, this);
      break;
    case KControlKind::ListSpin: {
      auto* spin = new KListSpinEdit(this);
      QStringList texts;
      for (const std::string& item : def.items)
        texts << ToQString(item);
      spin->SetTexts(texts);
      // valueChanged also fires on SetSelection, and the FromUser guard drops it while the page is
      // in a handler or being shown.
      connect(spin, &QSpinBox::valueChanged, this,
              [this, id] { FromUser([&] { page_.SelectionChanged(*this, id); }); });
      w = spin;
      break;
    }
    case KControlKind::List:
    case KControlKind::TraceList: {
      QListWidget* list = def.kind == KControlKind::List ? new QListWidget(this)
                                                         : new KTraceListBox(settings, this);
      connect(list, &QListWidget::currentRowChanged, this,
              [this, id] { FromUser([&] { page_.SelectionChanged(*this, id); }); });
      w = list;
      break;
    }
    case KControlKind::ColourCombo:
    case KControlKind::SymbolCombo:
    case KControlKind::LineCombo:
    case KControlKind::LineNoneCombo:
    case KControlKind::WeightCombo: {
      auto* combo = new KSampleComboBox(def.kind, this);
      // activated fires only on the user's choice, so SetSelection on a combo calls no handler.
      connect(combo, &QComboBox::activated, this,
              [this, id] { FromUser([&] { page_.SelectionChanged(*this, id); }); });
      w = combo;
      break;
    }
  }
  // Object names come from the id, so every id-0 control is named c0.
  w->setObjectName(QStringLiteral("c%1").arg(id));
  return w;
}

QWidget* KPropertyPageWidget::Control(int id) const {
  const auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

bool KPropertyPageWidget::IsChecked(int id) const {
  const auto* button = qobject_cast<const QAbstractButton*>(Control(id));
  return button != nullptr && button->isChecked();
}

void KPropertyPageWidget::SetChecked(int id, bool checked) {
  auto* button = qobject_cast<QAbstractButton*>(Control(id));
  if (button == nullptr) return;
  QButtonGroup* group = button->group();
  // An exclusive group cannot have its checked radio cleared directly.
  if (!checked && group != nullptr && button->isChecked()) {
    group->setExclusive(false);
    button->setChecked(false);
    group->setExclusive(true);
    return;
  }
  // Checking a radio in an exclusive group unchecks the group's other radio.
  button->setChecked(checked);
}

std::string KPropertyPageWidget::Text(int id) const {
  QWidget* w = Control(id);
  // The kinds are tried in this order, and a control of none of them gives an empty string.
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return ToStdString(edit->text());
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return ToStdString(spin->text());
  if (const auto* label = qobject_cast<const QLabel*>(w)) return ToStdString(label->text());
  if (const auto* button = qobject_cast<const QAbstractButton*>(w))
    return ToStdString(button->text());
  return {};
}

void KPropertyPageWidget::SetText(int id, const std::string& text) {
  QWidget* w = Control(id);
  const QString value = ToQString(text);
  if (auto* edit = qobject_cast<QLineEdit*>(w))
    edit->setText(value);
  else if (auto* spin = qobject_cast<KRangeSpinEdit*>(w))
    spin->SetText(value);
  else if (auto* label = qobject_cast<QLabel*>(w))
    label->setText(value);
  else if (auto* button = qobject_cast<QAbstractButton*>(w))
    button->setText(value);
}

int KPropertyPageWidget::Selection(int id) const {
  QWidget* w = Control(id);
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentIndex();
  if (const auto* list = qobject_cast<const QListWidget*>(w)) return list->currentRow();
  // A list spin's value serves as its position, just as SetSelection sets it.
  if (const auto* spin = qobject_cast<const KListSpinEdit*>(w)) return spin->value();
  return -1;
}

void KPropertyPageWidget::SetSelection(int id, int position) {
  QWidget* w = Control(id);
  if (auto* combo = qobject_cast<QComboBox*>(w))
    combo->setCurrentIndex(position);
  else if (auto* list = qobject_cast<QListWidget*>(w))
    list->setCurrentRow(position);
  else if (auto* spin = qobject_cast<KListSpinEdit*>(w))
    spin->setValue(position);
}

void KPropertyPageWidget::SetItems(int id, const std::vector<std::string>& items) {
  QWidget* w = Control(id);
  QStringList texts;
  for (const std::string& item : items)
    texts << ToQString(item);
  // A list is refilled from scratch and a list spin takes the texts as its items; other kinds
  // ignore the call.
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    list->clear();
    list->addItems(texts);
  } else if (auto* spin = qobject_cast<KListSpinEdit*>(w)) {
    spin->SetTexts(texts);
  }
}

void KPropertyPageWidget::Enable(int id, bool enabled) {
  if (QWidget* w = Control(id)) w->setEnabled(enabled);
}

void KPropertyPageWidget::Show(int id, bool shown) {
  if (QWidget* w = Control(id)) w->setVisible(shown);
}

void KPropertyPageWidget::Repaint(int id) {
  // A list's items are painted in its viewport, so the viewport, not the list widget, is updated.
  if (auto* list = qobject_cast<QListWidget*>(Control(id)))
    list->viewport()->update();
  else if (QWidget* w = Control(id))
    w->update();
}

bool KPropertyPageWidget::ChooseFont(quill::KFontDescription& font, quill::KColourValue& colour,
                                     int minSize, int maxSize) {
  // The font dialog is parented to this page window.
  return ChooseGraphFont(this, font, colour, minSize, maxSize);
}
