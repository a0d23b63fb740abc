#pragma once
// The font chooser of the Fonts page: the platform's font dialog with a colour button,
// at sizes limited to the graph's range.

#include "graph/colour_table.h"
#include "platform/font_description.h"

class QWidget;

/// True (and font and colour changed) when the user chose with OK. The font's height is
/// taken and given as a point size.
bool ChooseGraphFont(QWidget* parent, quill::KFontDescription& font, quill::KColourValue& colour,
                     int minSize, int maxSize);
