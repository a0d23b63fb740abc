/*
 * Shows a KUnitControl as a QSpinBox whose value is a list index and whose text is the unit name
 * at that index. The user's steps and typed names reach the control through valueChanged. The
 * control's own updates come back through SetItems and SetSelectedIndex with signals blocked, so
 * they never loop back into SelectIndex.
 */
#include "units/ui/unit_control_widget.h"

#include <QSignalBlocker>

#include "platform/qt/qt_strings.h"

KUnitControlWidget::KUnitControlWidget(KUnitControl& control, QWidget* parent)
    : QSpinBox(parent), control_(control) {
  // Without wrapping, stepping past either end stops at that end.
  setWrapping(false);
  control_.Setup(this);
  // This is connected after Setup, so filling the widget at construction reports no selection.
  connect(this, &QSpinBox::valueChanged, this, [this](int value) { control_.SelectIndex(value); });
}

void KUnitControlWidget::SetItems(const std::vector<std::string>& names) {
  names_.clear();
  for (const auto& name : names)
    names_.append(quill::qt::ToQString(name));
  const QSignalBlocker block(this);
  // An empty list still gets the range 0..0.
  setRange(0, std::max(0, static_cast<int>(names_.size()) - 1));
}

void KUnitControlWidget::SetSelectedIndex(int index) {
  const QSignalBlocker block(this);
  setValue(index);
}

QString KUnitControlWidget::textFromValue(int value) const {
  return value >= 0 && value < names_.size() ? names_.at(value) : QString();
}

int KUnitControlWidget::valueFromText(const QString& text) const {
  const auto index = names_.indexOf(text.trimmed());
  // Text that names no unit keeps the current index.
  return index < 0 ? value() : static_cast<int>(index);
}

QValidator::State KUnitControlWidget::validate(QString& text, int& /*pos*/) const {
  if (names_.contains(text.trimmed())) return QValidator::Acceptable;
  for (const auto& name : names_) {
    // A prefix of any name, empty text included, is allowed so typing can go on.
    if (name.startsWith(text.trimmed())) return QValidator::Intermediate;
  }
  return QValidator::Invalid;
}
