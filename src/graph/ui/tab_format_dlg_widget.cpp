/*
 * Qt front end of the tabular format dialog: the widget builds the controls and implements the
 * view interface that KTabFormatDlg drives. The dialog object fills the controls through Setup at
 * the end of construction, reads them back through Apply when OK is pressed, and asks for a font
 * through ChooseFont. RunTabFormatDlg ties the two together for one modal run and copies the
 * options out only on OK.
 */
#include "graph/ui/tab_format_dlg_widget.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/qt/qt_strings.h"

using quill::qt::ToQString;
using quill::qt::ToStdString;

KTabFormatDlgWidget::KTabFormatDlgWidget(quill::KTabFormatDlg& dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog) {
  setWindowTitle(QStringLiteral("Tabular Graph Format"));
  setObjectName(QStringLiteral("dialog1321"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Complex values"), this);
  auto* groupLayout = new QVBoxLayout(group);
  const char* const texts[3] = {"&Real/imaginary", "&Magnitude/angle", "&DB magnitude/angle"};
  // These ids only name the buttons. The format value exchanged with the dialog is the radio's
  // position, 0 to 2, in the order of the texts.
  const int ids[3] = {quill::KTabFormatDlg::kRealImag, quill::KTabFormatDlg::kMagAngle,
                      quill::KTabFormatDlg::kDbMagAngle};
  for (int i = 0; i < 3; ++i) {
    radios_[i] = new QRadioButton(QString::fromUtf8(texts[i]), group);
    radios_[i]->setObjectName(QStringLiteral("radio%1").arg(ids[i]));
    groupLayout->addWidget(radios_[i]);
  }
  layout->addWidget(group);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("&Precision:"), this);
  precision_ = new QLineEdit(this);
  precision_->setObjectName(QStringLiteral("edit221"));
  // Limits typing to the dialog's precision field width.
  precision_->setMaxLength(static_cast<int>(quill::KTabFormatDlg::kPrecisionChars));
  label->setBuddy(precision_);
  row->addWidget(label);
  row->addWidget(precision_);
  auto* font = new QPushButton(QStringLiteral("&Font..."), this);
  font->setObjectName(QStringLiteral("button222"));
  row->addWidget(font);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [] { quill::KTabFormatDlg::Help(); });
  connect(font, &QPushButton::clicked, this, [this] { dialog_.ChooseFont(*this); });
  // Setup runs last because it fills the controls created above.
  dialog_.Setup(*this);
}

void KTabFormatDlgWidget::SetDisplayFormat(int format) {
  // Out-of-range formats are clamped: 5 checks the third radio and -1 checks the first.
  radios_[std::clamp(format, 0, 2)]->setChecked(true);
}

int KTabFormatDlgWidget::GetDisplayFormat() const {
  for (int i = 0; i < 3; ++i) {
    if (radios_[i]->isChecked()) return i;
  }
  // When no radio is checked, the format reads as 0.
  return 0;
}

void KTabFormatDlgWidget::SetPrecisionText(const std::string& text) {
  precision_->setText(ToQString(text));
}

std::string KTabFormatDlgWidget::GetPrecisionText() const {
  return ToStdString(precision_->text());
}

bool KTabFormatDlgWidget::ChooseFont(quill::KFontDescription& font) {
  QFont initial(ToQString(font.faceName));
  // Uses the same mapping as the table widget: the height's magnitude is clamped to 6...80 points,
  // and a weight of 600 or above is bold.
  initial.setPointSize(std::clamp(std::abs(font.height), 6, 80));
  initial.setBold(font.weight >= 600);
  initial.setItalic(font.italic != 0);
  bool ok = false;
  const QFont chosen =
      QFontDialog::getFont(&ok, initial, this, QStringLiteral("Font"), QFontDialog::ScalableFonts);
  if (!ok) return false;
  font.faceName = ToStdString(chosen.family());
  // Only these four fields change, and only on OK. The weight is written back as 700 or 400, and
  // the height as a clamped point size.
  font.height = std::clamp(chosen.pointSize(), 6, 80);
  font.weight = chosen.bold() ? 700 : 400;
  font.italic = chosen.italic() ? 1 : 0;
  return true;
}

void KTabFormatDlgWidget::accept() {
  // Apply reads the controls into the dialog object while they still exist, before the window
  // closes.
  dialog_.Apply(*this);
  QDialog::accept();
}

bool RunTabFormatDlg(quill::KODTableOptions& options, QWidget* parent) {
  quill::KTabFormatDlg dialog(options);
  KTabFormatDlgWidget widget(dialog, parent);
  if (widget.exec() != QDialog::Accepted) return false;
  // The caller's options change only on OK; on Cancel they stay as they were.
  options = dialog.Options();
  return true;
}
