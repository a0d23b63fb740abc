/*
 * Opens a modal box holding the platform font dialog without its own buttons, plus a colour button
 * and OK/Cancel. The font description and colour are loaded into it. Only on OK are the chosen
 * face, point size, weight, styles and colour written back; Cancel leaves both arguments
 * unchanged.
 */
#include "formatdlg/ui/font_chooser.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "platform/qt/qt_strings.h"

namespace {
QColor ToColor(const quill::KColourValue& c) {
  return {c.red, c.green, c.blue};
}
}  // namespace

bool ChooseGraphFont(QWidget* parent, quill::KFontDescription& font, quill::KColourValue& colour,
                     int minSize, int maxSize) {
  // The size range is forced to at least 1 with low ≤ high: min 0 and max 72 give 1 ... 72, while
  // min 20 and max 10 give 10 ... 10.
  const int low = std::max(1, std::min(minSize, maxSize));
  const int high = std::max(low, maxSize);
  QFont initial(quill::qt::ToQString(font.faceName));
  initial.setPointSize(std::clamp(std::abs(font.height), low, high));
  // A weight of 0 opens as 400, and any weight is held within 100 ... 900.
  initial.setWeight(
      static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? 400 : font.weight, 100, 900)));
  initial.setItalic(font.italic != 0);
  initial.setUnderline(font.underline != 0);
  initial.setStrikeOut(font.strikeOut != 0);

  QDialog box(parent);
  box.setWindowTitle(QStringLiteral("Font"));
  auto* layout = new QVBoxLayout(&box);
  auto* fonts = new QFontDialog(initial, &box);
  fonts->setOptions(QFontDialog::NoButtons | QFontDialog::ScalableFonts);
  fonts->setWindowFlags(Qt::Widget);
  layout->addWidget(fonts);
  QColor chosenColour = ToColor(colour);
  auto* colourButton = new QPushButton(QStringLiteral("&Color..."), &box);
  const auto showColour = [colourButton, &chosenColour] {
    colourButton->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; }").arg(chosenColour.name()));
  };
  showColour();
  // Cancelling the colour dialog returns an invalid colour, which keeps the previous choice.
  QObject::connect(colourButton, &QPushButton::clicked, &box, [&] {
    const QColor c = QColorDialog::getColor(chosenColour, &box, QStringLiteral("Color"));
    if (c.isValid()) chosenColour = c;
    showColour();
  });
  layout->addWidget(colourButton, 0, Qt::AlignLeft);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
  layout->addWidget(buttons);
  if (box.exec() != QDialog::Accepted) return false;

  const QFont chosen = fonts->currentFont();
  font.faceName = quill::qt::ToStdString(chosen.family());
  // A font with no point size (pointSize() is -1 for pixel-sized fonts) takes the low bound.
  font.height = std::clamp(chosen.pointSize() > 0 ? chosen.pointSize() : low, low, high);
  font.weight = static_cast<std::int32_t>(chosen.weight());
  font.italic = chosen.italic() ? 1 : 0;
  font.underline = chosen.underline() ? 1 : 0;
  font.strikeOut = chosen.strikeOut() ? 1 : 0;
  colour = {static_cast<std::uint8_t>(chosenColour.red()),
            static_cast<std::uint8_t>(chosenColour.green()),
            static_cast<std::uint8_t>(chosenColour.blue()), 0};
  return true;
}
