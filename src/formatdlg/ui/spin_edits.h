#pragma once
// The spin edits of the format dialog: a number spin whose text is read as typed (the
// arrows keep to the range, typing does not), and a spin over a list of texts.

#include <QAbstractSpinBox>
#include <QSpinBox>
#include <QStringList>

class KRangeSpinEdit : public QAbstractSpinBox {
  Q_OBJECT
 public:
  KRangeSpinEdit(double low, double high, QWidget* parent = nullptr);
  void SetText(const QString& text);
  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;
  /// Wide enough for the longest number of the range.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  StepEnabled stepEnabled() const override;

 private:
  double Value() const;
  double low_;
  double high_;
};

class KListSpinEdit : public QSpinBox {
  Q_OBJECT
 public:
  explicit KListSpinEdit(QWidget* parent = nullptr);
  void SetTexts(const QStringList& texts);

 protected:
  QString textFromValue(int value) const override;
  int valueFromText(const QString& text) const override;
  QValidator::State validate(QString& input, int& pos) const override;

 private:
  QStringList texts_;
};
