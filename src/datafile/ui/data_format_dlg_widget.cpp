/*
 * Builds the data-format window: radio groups for data type (with an impedance field), matrix size
 * (with a size field), number format (with a DB check) and data order, plus two unit controls and
 * OK, Cancel and Help. Each control is named "c" plus its KDataFormatDlg id, so Control and Radio
 * find any of them by id. User clicks and edits go straight to the rules, except while Setup fills
 * the controls. RunDataFormatDlg builds rules on a format buffer and copies the result back only
 * after OK.
 */
#include "datafile/ui/data_format_dlg_widget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/qt_strings.h"
#include "units/ui/unit_control_widget.h"

using quill::qt::ToQString;
using quill::qt::ToStdString;

namespace {
using D = KDataFormatDlg;

// Ids 7 and 12 become "c7" and "c12". Ids must be unique among the dialog's children, or a lookup
// by name could find the wrong control.
QString IdName(int id) {
  return QStringLiteral("c%1").arg(id);
}

// Returns a titled box whose radios sit in a vertical layout, one per (id, text) pair in order,
// each reporting its id through clicked. Callers append further rows to that same layout after the
// radios.
QGroupBox* Group(const char* title, std::initializer_list<std::pair<int, const char*>> radios,
                 QWidget* parent, const std::function<void(int)>& clicked) {
  auto* box = new QGroupBox(QObject::tr(title), parent);
  auto* layout = new QVBoxLayout(box);
  for (const auto& [id, text] : radios) {
    auto* radio = new QRadioButton(QObject::tr(text), box);
    radio->setObjectName(IdName(id));
    layout->addWidget(radio);
    // clicked is copied into the slot because the reference parameter dies when Group returns. id
    // is captured through an initializer because a structured binding cannot be captured directly
    // before C++20.
    QObject::connect(radio, &QRadioButton::clicked, box, [clicked, id = id] { clicked(id); });
  }
  return box;
}
}  // namespace

KDataFormatDlgWidget::KDataFormatDlgWidget(KDataFormatDlg& rules, QWidget* parent)
    : QDialog(parent),
      rules_(rules),
      impedanceLabel_(new QLabel(this)),
      impedance_(new QLineEdit(this)),
      sizeLabel_(new QLabel(tr("Matrix size"), this)),
      size_(new QLineEdit(this)),
      db_(new QCheckBox(tr("DB"), this)),
      frequency_(nullptr),
      angle_(nullptr) {
  setWindowTitle(QString::fromLatin1(D::kCaption));
  impedance_->setObjectName(IdName(D::kImpedanceEdit));
  size_->setObjectName(IdName(D::kMatrixSizeEdit));
  db_->setObjectName(IdName(D::kCheckDb));
  // These callbacks drop clicks while refreshing_ is set, so Setup filling the controls is not fed
  // back to the rules as user input.
  const auto dataType = [this](int id) {
    if (!refreshing_) rules_.ClickDataType(id);
  };
  const auto format = [this](int id) {
    if (!refreshing_) rules_.ClickFormat(id, db_->isChecked());
  };
  const auto size = [this](int id) {
    if (!refreshing_) rules_.ClickMatrixSize(id);
  };
  auto* types =
      Group("Data Type",
            {{D::kRadioS, "S-Parameter"}, {D::kRadioY, "Y-Parameter"}, {D::kRadioZ, "Z-Parameter"}},
            this, dataType);
  auto* typeForm = new QFormLayout;
  typeForm->addRow(impedanceLabel_, impedance_);
  qobject_cast<QVBoxLayout*>(types->layout())->addLayout(typeForm);
  auto* sizes = Group("Matrix Size",
                      {{D::kRadioSpecify, "Specify"}, {D::kRadioOnePerLine, "One matrix per line"}},
                      this, size);
  auto* sizeForm = new QFormLayout;
  sizeForm->addRow(sizeLabel_, size_);
  qobject_cast<QVBoxLayout*>(sizes->layout())->addLayout(sizeForm);
  auto* formats = Group(
      "Format",
      {{D::kRadioRealImag, "Real/Imag"}, {D::kRadioMagAngle, "Mag/Ang"}, {D::kRadioReal, "Real"}},
      this, format);
  formats->layout()->addWidget(db_);
  // The DB check reports as a format click carrying its own id, and ClickFormat also receives the
  // check's new state.
  connect(db_, &QCheckBox::clicked, this, [format] { format(D::kCheckDb); });
  auto* order = Group("Data Order",
                      {{D::kRadioRowMajor, "Row major"}, {D::kRadioColumnMajor, "Column major"}},
                      this, [](int) {});
  // Built here rather than in the initializer list because they take their models from the rules,
  // and named by id like the other controls.
  frequency_ = new KUnitControlWidget(rules_.FrequencyControl(), this);
  angle_ = new KUnitControlWidget(rules_.AngleControl(), this);
  frequency_->setObjectName(IdName(D::kFrequencyUnit));
  angle_->setObjectName(IdName(D::kAngleUnit));
  auto* units = new QGroupBox(tr("File Units"), this);
  auto* unitForm = new QFormLayout(units);
  unitForm->addRow(tr("Frequency"), frequency_);
  unitForm->addRow(tr("Angle"), angle_);

  // textEdited fires on user typing only, not on setText, so SetMatrixSize and SetImpedanceText do
  // not echo back into the rules.
  connect(size_, &QLineEdit::textEdited, this,
          [this](const QString& text) { rules_.EditMatrixSize(ToStdString(text)); });
  connect(impedance_, &QLineEdit::textEdited, this,
          [this](const QString& text) { rules_.EditImpedance(ToStdString(text)); });

  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { TryAccept(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [] { KDataFormatDlg::Help(); });

  auto* grid = new QGridLayout;
  grid->addWidget(types, 0, 0);
  grid->addWidget(sizes, 0, 1);
  grid->addWidget(formats, 1, 0);
  grid->addWidget(order, 1, 1);
  grid->addWidget(units, 2, 0, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);

  refreshing_ = true;
  rules_.Setup(*this);
  refreshing_ = false;
}

QWidget* KDataFormatDlgWidget::Control(int id) const {
  return findChild<QWidget*>(IdName(id));
}

QRadioButton* KDataFormatDlgWidget::Radio(int id) const {
  return findChild<QRadioButton*>(IdName(id));
}

void KDataFormatDlgWidget::SetImpedanceLabel(const std::string& text) {
  impedanceLabel_->setText(ToQString(text));
}

void KDataFormatDlgWidget::SetDataType(int type) {
  // Type 0, 1 or 2 checks the S, Y or Z radio and clears the other two.
  const int ids[] = {D::kRadioS, D::kRadioY, D::kRadioZ};
  for (int i = 0; i < 3; ++i)
    Radio(ids[i])->setChecked(i == type);
}

void KDataFormatDlgWidget::SetImpedanceText(const std::string& text) {
  impedance_->setText(ToQString(text));
}

void KDataFormatDlgWidget::SetNumberFormat(int format) {
  // Format 0, 1 or 2 checks Real/Imag, Mag/Ang or Real; DB is set separately through SetDb.
  const int ids[] = {D::kRadioRealImag, D::kRadioMagAngle, D::kRadioReal};
  for (int i = 0; i < 3; ++i)
    Radio(ids[i])->setChecked(i == format);
}

void KDataFormatDlgWidget::SetDb(bool checked, bool enabled) {
  db_->setChecked(checked);
  db_->setEnabled(enabled);
}

void KDataFormatDlgWidget::SetAngleUnitEnabled(bool enabled) {
  angle_->setEnabled(enabled);
}

void KDataFormatDlgWidget::SetOneMatrixPerLine(bool oneMatrixPerLine) {
  Radio(D::kRadioOnePerLine)->setChecked(oneMatrixPerLine);
  Radio(D::kRadioSpecify)->setChecked(!oneMatrixPerLine);
}

void KDataFormatDlgWidget::SetMatrixSize(const std::string& text, bool enabled) {
  size_->setText(ToQString(text));
  size_->setEnabled(enabled);
  sizeLabel_->setEnabled(enabled);
}

void KDataFormatDlgWidget::SetRowMajor(bool rowMajor) {
  Radio(D::kRadioRowMajor)->setChecked(rowMajor);
  Radio(D::kRadioColumnMajor)->setChecked(!rowMajor);
}

bool KDataFormatDlgWidget::RowMajorChecked() const {
  return Radio(D::kRadioRowMajor)->isChecked();
}
bool KDataFormatDlgWidget::DbChecked() const {
  return db_->isChecked();
}
IUnitControlView* KDataFormatDlgWidget::FrequencyUnitView() {
  return frequency_;
}
IUnitControlView* KDataFormatDlgWidget::AngleUnitView() {
  return angle_;
}

void KDataFormatDlgWidget::TryAccept() {
  // Stays open when the rules refuse.
  if (rules_.Ok()) accept();
}

bool RunDataFormatDlg(KFileFormatBuffer& format, QWidget* parent) {
  KDataFormatDlg rules(format);
  KDataFormatDlgWidget dialog(rules, parent);
  // On Cancel the caller's buffer is not assigned and false is returned; on OK it receives
  // rules.Format().
  if (dialog.exec() != QDialog::Accepted) return false;
  format = rules.Format();
  return true;
}
