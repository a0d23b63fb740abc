/*
 * Holds two spin edits. KRangeSpinEdit keeps whatever is typed and parses the text only when a
 * value is needed; its arrows step whole numbers inside low_ to high_. KListSpinEdit is a
 * read-only QSpinBox whose integer value is an index into texts_, and the text at that index is
 * what it shows.
 */
#include "formatdlg/ui/spin_edits.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <cmath>

#include "formatdlg/number_text.h"
#include "platform/qt/qt_strings.h"

KRangeSpinEdit::KRangeSpinEdit(double low, double high, QWidget* parent)
    : QAbstractSpinBox(parent), low_(low), high_(high) {}

double KRangeSpinEdit::Value() const {
  // Text that cannot be read as a number counts as the range's low end.
  return quill::ReadNumberText(quill::qt::ToStdString(text())).value_or(low_);
}

void KRangeSpinEdit::SetText(const QString& text) {
  lineEdit()->setText(text);
}

void KRangeSpinEdit::stepBy(int steps) {
  // The value is cut toward zero before stepping, then clamped. With range 0 to 5, 2.7 stepped up
  // gives 3; -2.7 first becomes -2; and a typed 7 stepped up gives 5.
  const double value = std::clamp(std::trunc(Value()) + steps, low_, high_);
  lineEdit()->setText(quill::qt::ToQString(quill::NumberText(value)));
}

QValidator::State KRangeSpinEdit::validate(QString& /*input*/, int& /*pos*/) const {
  // Whatever is typed is checked when the page is stored, with the page's own message.
  return QValidator::Acceptable;
}

QSize KRangeSpinEdit::sizeHint() const {
  // The base knows no values, so it leaves room for one character only.
  ensurePolished();
  const QFontMetrics metrics(fontMetrics());
  int width = 0;
  for (const double v : {low_, high_})
    width = std::max(width, metrics.horizontalAdvance(quill::qt::ToQString(quill::NumberText(v))));
  // And the text cursor beside it.
  const QSize text(width + 2, lineEdit()->sizeHint().height());
  QStyleOptionSpinBox option;
  initStyleOption(&option);
  // The style adds the arrow buttons and frame around the text size.
  return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
}

QAbstractSpinBox::StepEnabled KRangeSpinEdit::stepEnabled() const {
  const double value = Value();
  StepEnabled enabled = StepNone;
  // Each arrow is enabled only while the current value is short of that end of the range.
  if (value > low_) enabled |= StepDownEnabled;
  if (value < high_) enabled |= StepUpEnabled;
  return enabled;
}

KListSpinEdit::KListSpinEdit(QWidget* parent) : QSpinBox(parent) {
  lineEdit()->setReadOnly(true);
  setRange(0, 0);
}

void KListSpinEdit::SetTexts(const QStringList& texts) {
  texts_ = texts;
  // The range is 0 to n-1. An empty list gives 0 to 0, and textFromValue then shows an empty text.
  setRange(0, std::max(0, static_cast<int>(texts.size()) - 1));
  // The widest text decides the width.
  updateGeometry();
}

QString KListSpinEdit::textFromValue(int value) const {
  return value >= 0 && value < texts_.size() ? texts_.at(value) : QString();
}

int KListSpinEdit::valueFromText(const QString& text) const {
  // A text not in the list gives indexOf -1, which is read as index 0.
  return std::max(0, static_cast<int>(texts_.indexOf(text)));
}

QValidator::State KListSpinEdit::validate(QString& input, int& /*pos*/) const {
  // Any text that is not one of the list's entries stays Intermediate and is never accepted.
  return texts_.contains(input) ? QValidator::Acceptable : QValidator::Intermediate;
}
