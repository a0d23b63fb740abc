#pragma once
// A PNG writer for rendered pages, through libpng: RGB without alpha, rows unfiltered,
// deflated at a fast level. A page is mostly flat colour, so this is several times quicker
// than the general image writer for a file only a little larger, and it needs no image
// plugins.

#include <QImage>
#include <QString>

namespace quill::qt {

/// Writes `image` (any format; alpha is dropped) to `path`; false when the file cannot be
/// written completely.
bool WritePng(const QImage& image, const QString& path);

}  // namespace quill::qt
