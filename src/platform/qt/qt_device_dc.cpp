/*
 * Gives KQtDC a painter it owns, and for images, SVG and PDF files the device too. The holder
 * bases come before KQtDC in each class's base list, so the painter and device are built first;
 * the device is prepared inside the KQtDeviceDC initialiser and the painter is begun on it before
 * the KQtDC base reads the painter's state. Finish restores the painter and then ends it, which
 * completes the device's output.
 */
#include "platform/qt/qt_device_dc.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

namespace quill::qt {

namespace {

// Members of the holders are ready before KQtDeviceDC's constructor runs, but the
// painter has to be started before the KQtDC base reads it: the holder's painter is
// begun here, inside the base's initialiser.
QPainter& Begin(QPainter& painter, QPaintDevice& device) {
  painter.begin(&device);
  return painter;
}

QImage MakeImage(int w, int h, KColour background) {
  // A size of zero or less becomes 1 pixel, so the image is never empty.
  QImage image(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
  image.fill(QColor(background.r, background.g, background.b));
  return image;
}

QSvgGenerator& PrepareSvg(QSvgGenerator& generator, const QString& path, int w, int h,
                          const QString& title) {
  generator.setFileName(path);
  generator.setSize(QSize(std::max(1, w), std::max(1, h)));
  // The view box equals the size, so one drawing unit is one pixel at the stated 96 dpi.
  generator.setViewBox(QRect(0, 0, std::max(1, w), std::max(1, h)));
  generator.setResolution(96);
  if (!title.isEmpty()) generator.setTitle(title);
  return generator;
}

QPdfWriter& PreparePdf(QPdfWriter& writer, double wmm, double hmm, int dpi, const QString& title) {
  // The resolution is kept between 72 and 2400 dpi, and zero margins make the whole page the
  // drawing area.
  writer.setResolution(std::clamp(dpi, 72, 2400));
  writer.setPageLayout(
      QPageLayout(QPageSize(QSizeF(std::max(1.0, wmm), std::max(1.0, hmm)), QPageSize::Millimeter),
                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  if (!title.isEmpty()) writer.setTitle(title);
  writer.setCreator(QStringLiteral("QuillView"));
  return writer;
}

}  // namespace

// The painter member lives in the PainterHolder base, which is built before KQtDC, so it can be
// begun here.
KQtDeviceDC::KQtDeviceDC(QPaintDevice& device) : KQtDC(Begin(painter, device)) {}

KQtDeviceDC::~KQtDeviceDC() {
  Finish();
}

void KQtDeviceDC::Finish() {
  // The saved state is restored before painting ends; ending only an active painter lets Finish
  // run twice without harm.
  KQtDC::Finish();
  if (painter.isActive()) painter.end();
}

KQtImageDC::KQtImageDC(int widthPixels, int heightPixels, KColour background)
    : detail::ImageHolder{MakeImage(widthPixels, heightPixels, background)}, KQtDeviceDC(image) {}

// Painting is ended first so the image holds all drawing; the DC draws nothing afterwards.
bool KQtImageDC::Save(const QString& path) {
  Finish();
  return image.save(path);
}

KQtSvgDC::KQtSvgDC(const QString& path, int widthPixels, int heightPixels, const QString& title)
    : KQtDeviceDC(PrepareSvg(generator, path, widthPixels, heightPixels, title)) {}

KQtPdfDC::KQtPdfDC(const QString& path, double widthMillimetres, double heightMillimetres,
                   int dotsPerInch, const QString& title)
    : detail::PdfHolder(path),
      KQtDeviceDC(PreparePdf(writer, widthMillimetres, heightMillimetres, dotsPerInch, title)) {}

}  // namespace quill::qt
