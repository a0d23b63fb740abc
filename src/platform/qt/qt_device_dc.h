#pragma once
// Device contexts that own their painter, and the ones that own their device too:
// an image (PNG and other pixel formats), an SVG file and a PDF file.

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QSvgGenerator>

#include "platform/qt/qt_dc.h"

namespace quill::qt {

namespace detail {
// The painter and devices must exist before the KQtDC base that uses them.
struct PainterHolder {
  QPainter painter;
};
struct ImageHolder {
  QImage image;
};
struct SvgHolder {
  QSvgGenerator generator;
};
struct PdfHolder {
  explicit PdfHolder(const QString& path) : writer(path) {}
  QPdfWriter writer;
};
}  // namespace detail

/// Paints on any QPaintDevice: a widget in its paint event, a printer, a picture.
class KQtDeviceDC : private detail::PainterHolder, public KQtDC {
 public:
  explicit KQtDeviceDC(QPaintDevice& device);
  ~KQtDeviceDC() override;
  /// Ends painting; the device's output is complete afterwards.
  void Finish();
};

/// An image of the given size in pixels, filled with `background` first.
class KQtImageDC : private detail::ImageHolder, public KQtDeviceDC {
 public:
  KQtImageDC(int widthPixels, int heightPixels, KColour background = kWhite);
  /// The picture; call Finish() before using it outside the DC.
  const QImage& Image() const { return image; }
  /// Ends painting and writes the image; the format follows the file's extension.
  bool Save(const QString& path);
};

/// An SVG document of the given size in pixels (at 96 dpi), written on Finish().
class KQtSvgDC : private detail::SvgHolder, public KQtDeviceDC {
 public:
  KQtSvgDC(const QString& path, int widthPixels, int heightPixels, const QString& title = {});
};

/// A one-page PDF document of the given page size, drawn at `dotsPerInch`.
class KQtPdfDC : private detail::PdfHolder, public KQtDeviceDC {
 public:
  KQtPdfDC(const QString& path, double widthMillimetres, double heightMillimetres,
           int dotsPerInch = 300, const QString& title = {});
};

}  // namespace quill::qt
