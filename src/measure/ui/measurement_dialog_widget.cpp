/*
 * Builds the Qt widgets of the measurement dialog and acts as a passive view. Each user action is
 * forwarded to the TMeasurementDialog rules object. The rules push list contents, parameter rows
 * and enabled or checked states back through the Set* methods. Updates made in code block or
 * precede signal connections, so refilling a list or re-checking a box does not echo back into the
 * rules. The two RunMeasurementDialog functions run the dialog modally; the second also builds the
 * rules object and returns the name it produced on OK.
 */
#include "measure/ui/measurement_dialog_widget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/help_contexts.h"
#include "platform/help_service.h"
#include "platform/qt/qt_strings.h"

using quill::qt::ToQString;

namespace {

// Single selection fits the one row index each list reports to the rules.
QListWidget* MakeList(const char* objectName) {
  auto* list = new QListWidget;
  list->setObjectName(QString::fromLatin1(objectName));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

// Signals are blocked, so clearing and repopulating sends no currentRowChanged to the rules. An
// out-of-range selected leaves no row current: with 3 names, selected 3 or -1 selects nothing,
// because rows run 0..2.
void FillList(QListWidget* list, const std::vector<std::string>& names, int selected) {
  const QSignalBlocker block(list);
  list->clear();
  for (const auto& n : names)
    list->addItem(ToQString(n));
  if (selected >= 0 && selected < list->count()) list->setCurrentRow(selected);
}

}  // namespace

// The widget holds rules by reference, so rules must outlive it; both RunMeasurementDialog
// overloads destroy the widget before rules goes away.
TMeasurementDialogWidget::TMeasurementDialogWidget(TMeasurementDialog& rules,
                                                   const std::string& caption, QWidget* parent)
    : QDialog(parent), rules_(rules) {
  // The page is registered under the dialog's help context before any Help click can ask for it.
  KHelpContexts::Register(TMeasurementDialog::kHelpContext, "measurement_dialog.html");
  setWindowTitle(ToQString(caption));
  setObjectName(QStringLiteral("measurementDialog"));

  categories_ = MakeList("categoryList");
  kinds_ = MakeList("kindList");
  auto* lists = new QHBoxLayout;
  auto* typeBox = new QVBoxLayout;
  typeBox->addWidget(new QLabel(tr("Meas. Type")));
  typeBox->addWidget(categories_);
  auto* kindBox = new QVBoxLayout;
  kindBox->addWidget(new QLabel(tr("Measurement")));
  kindBox->addWidget(kinds_);
  lists->addLayout(typeBox);
  lists->addLayout(kindBox);

  description_ = new QLabel;
  description_->setObjectName(QStringLiteral("description"));
  description_->setWordWrap(true);

  parameters_ = new QGroupBox(tr("Parameters"));
  parameterLayout_ = new QFormLayout(parameters_);

  auto* modifierBox = new QGroupBox(tr("Result"));
  auto* modifierLayout = new QHBoxLayout(modifierBox);
  // Button ids 1..4 are the modifier numbers the rules see (Real 1, Imag. 2, Mag. 3, Angle 4). The
  // names and ids arrays are indexed by m - 1, so their order must match.
  modifiers_ = new QButtonGroup(this);
  const char* names[] = {"Real", "Imag.", "Mag.", "Angle"};
  const char* ids[] = {"modifierReal", "modifierImag", "modifierMag", "modifierAngle"};
  for (int m = 1; m <= 4; ++m) {
    auto* button = new QRadioButton(tr(names[m - 1]));
    button->setObjectName(QString::fromLatin1(ids[m - 1]));
    modifiers_->addButton(button, m);
    modifierButtons_.push_back(button);
    modifierLayout->addWidget(button);
  }
  complex_ = new QCheckBox(tr("Complex"));
  complex_->setObjectName(QStringLiteral("complexBox"));
  db_ = new QCheckBox(tr("DB"));
  db_->setObjectName(QStringLiteral("dbBox"));
  modifierLayout->addWidget(complex_);
  modifierLayout->addWidget(db_);

  ok_ = new QPushButton(tr("OK"));
  ok_->setObjectName(QStringLiteral("okButton"));
  ok_->setDefault(true);
  apply_ = new QPushButton(tr("Apply"));
  apply_->setObjectName(QStringLiteral("applyButton"));
  cancel_ = new QPushButton(tr("Cancel"));
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  help_ = new QPushButton(tr("Help"));
  help_->setObjectName(QStringLiteral("helpButton"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (auto* b : {ok_, apply_, cancel_, help_})
    buttons->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists);
  layout->addWidget(description_);
  layout->addWidget(parameters_);
  layout->addWidget(modifierBox);
  layout->addLayout(buttons);

  // Qt rows count from 0 and the rules from 1, so clicking the first row selects category 1.
  connect(categories_, &QListWidget::currentRowChanged, this,
          [this](int row) { rules_.SelectCategory(row + 1); });
  connect(kinds_, &QListWidget::currentRowChanged, this,
          [this](int row) { rules_.SelectKind(row + 1); });
  connect(modifiers_, &QButtonGroup::idClicked, this,
          [this](int id) { rules_.SelectModifier(id); });
  connect(complex_, &QCheckBox::toggled, this, [this](bool on) { rules_.SetComplex(on); });
  connect(db_, &QCheckBox::toggled, this, [this](bool on) { rules_.SetDb(on); });
  // These clicks only notify the rules; accept and reject are called only in CloseDialog.
  connect(ok_, &QPushButton::clicked, this, [this] { rules_.Ok(); });
  connect(apply_, &QPushButton::clicked, this, [this] { rules_.Apply(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { rules_.Cancel(); });
  connect(help_, &QPushButton::clicked, this, [this] { rules_.Help(); });

  // Setup is called last, so the first round of Set* calls from the rules finds every widget built
  // and every connection in place.
  rules_.Setup(*this);
}

void TMeasurementDialogWidget::SetCategories(const std::vector<std::string>& names, int selected) {
  FillList(categories_, names, selected);
}

void TMeasurementDialogWidget::SetKinds(const std::vector<std::string>& names, int selected) {
  FillList(kinds_, names, selected);
}

void TMeasurementDialogWidget::SetDescription(const std::string& text) {
  description_->setText(ToQString(text));
}

// Rebuilds the form from scratch. removeRow deletes each old label and editor, then one editor is
// made per row, named parameter1, parameter2 and so on in row order. Each lambda captures the row
// index i, so the rules learn which row changed.
void TMeasurementDialogWidget::SetParameterRows(const std::vector<KMeasurementParameterRow>& rows) {
  while (parameterLayout_->rowCount() > 0)
    parameterLayout_->removeRow(0);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    const QString name = QStringLiteral("parameter%1").arg(i + 1);
    // A data-file row becomes a combo of its items; any other kind becomes a spin box. In both
    // cases the initial value is set before the signal is connected, so filling the editor reports
    // nothing to the rules.
    if (row.kind == KMeasurementParameterRow::kDataFile) {
      auto* combo = new QComboBox;
      combo->setObjectName(name);
      for (const auto& item : row.items)
        combo->addItem(ToQString(item));
      combo->setCurrentIndex(row.selected);
      connect(combo, &QComboBox::currentIndexChanged, this,
              [this, i](int index) { rules_.SelectDataFile(i, index); });
      parameterLayout_->addRow(ToQString(row.label), combo);
    } else {
      auto* spin = new QSpinBox;
      spin->setObjectName(name);
      // The range is set before the value because setValue clamps to the current range. For
      // example, value 5 with range 1..2 shows 2, and the rules are not told.
      spin->setRange(row.minimum, row.maximum);
      spin->setValue(row.value);
      // The number changes through the arrows only.
      spin->findChild<QLineEdit*>()->setReadOnly(true);
      connect(spin, &QSpinBox::valueChanged, this,
              [this, i](int value) { rules_.SetPortValue(i, value); });
      parameterLayout_->addRow(ToQString(row.label), spin);
    }
  }
}

// An exclusive group refuses to leave all buttons unchecked, so exclusivity is switched off while
// each button is set. This lets enabled = false, or a checkedModifier outside 1..4, clear all
// four. SetModifierState(true, 3) checks only Mag.
void TMeasurementDialogWidget::SetModifierState(bool enabled, int checkedModifier) {
  const QSignalBlocker block(modifiers_);
  modifiers_->setExclusive(false);
  for (int m = 1; m <= 4; ++m) {
    QRadioButton* b = modifierButtons_[static_cast<size_t>(m - 1)];
    b->setEnabled(enabled);
    b->setChecked(enabled && m == checkedModifier);
  }
  modifiers_->setExclusive(true);
}

// Blocking stops setChecked from emitting toggled, which would otherwise call SetComplex on the
// rules while they are pushing state.
void TMeasurementDialogWidget::SetComplexState(bool enabled, bool checked) {
  const QSignalBlocker block(complex_);
  complex_->setEnabled(enabled);
  complex_->setChecked(checked);
}

// Blocked for the same reason: no SetDb echo.
void TMeasurementDialogWidget::SetDbState(bool enabled, bool checked) {
  const QSignalBlocker block(db_);
  db_->setEnabled(enabled);
  db_->setChecked(checked);
}

void TMeasurementDialogWidget::SetOkEnabled(bool enabled) {
  ok_->setEnabled(enabled);
}

void TMeasurementDialogWidget::SetApplyEnabled(bool enabled) {
  apply_->setEnabled(enabled);
}

// accept ends exec with QDialog::Accepted, which the first RunMeasurementDialog returns as true;
// reject makes it return false.
void TMeasurementDialogWidget::CloseDialog(bool ok) {
  if (ok)
    accept();
  else
    reject();
}

void TMeasurementDialogWidget::ShowHelp(int context) {
  quill::platform::Help().ShowContext(context);
}

// The widget exists only for this call; afterwards the outcome is read from rules.
bool RunMeasurementDialog(TMeasurementDialog& rules, const std::string& caption, QWidget* parent) {
  TMeasurementDialogWidget widget(rules, caption, parent);
  return widget.exec() == QDialog::Accepted;
}

std::optional<std::string> RunMeasurementDialog(
    const std::string& caption, int valueKind, const std::string& initialName,
    const std::function<void(const std::string&)>& apply,
    std::vector<TMeasurementDialog::DataFile> dataFiles, QWidget* parent) {
  TMeasurementDialog::ApplyAction action;
  // An empty apply leaves action empty, which the header says means no Apply button. Otherwise the
  // measurement object built by Apply is dropped, and only its name is passed on.
  if (apply) {
    // The graph takes the name; the measurement object itself is only a temporary.
    action = [apply](std::unique_ptr<TMeasurement>, const std::string& name) { apply(name); };
  }
  TMeasurementDialog rules(std::move(dataFiles), valueKind, initialName, action);
  // Cancel returns nothing, and so does an OK after which TakeResult reports no result; ResultName
  // is read only after both checks pass.
  if (!RunMeasurementDialog(rules, caption, parent)) return std::nullopt;
  if (!rules.TakeResult()) return std::nullopt;
  return rules.ResultName();
}
