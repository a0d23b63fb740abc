#include "platform/qt/png_writer.h"

#include <png.h>

#include <QFile>
#include <bit>
#include <csetjmp>
#include <cstdio>

namespace quill::qt {

namespace {

constexpr int kDeflateLevel = 3;             // about as fast as level 1 here, and smaller
constexpr png_uint_32 kDotsPerMetre = 3780;  // 96 dots per inch

// libpng reports errors by longjmp; WriteRows holds no object with a destructor, so the
// jump skips nothing. The caller only needs to know that the file is not complete.
[[noreturn]] void Fail(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

bool WriteRows(std::FILE* file, const QImage& rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, kDeflateLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgb.width()),
               static_cast<png_uint_32>(rgb.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_set_pHYs(png, info, kDotsPerMetre, kDotsPerMetre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  // A 32-bit pixel 0xffRRGGBB lies in memory as B, G, R, X on a little-endian machine and
  // as X, R, G, B on a big-endian one; libpng drops the X and orders the rest.
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  for (int y = 0; y < rgb.height(); ++y)
    png_write_row(png, rgb.constScanLine(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const QImage& image, const QString& path) {
  if (image.isNull()) return false;
  const QImage rgb =
      image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
  if (file == nullptr) return false;
  const bool written = WriteRows(file, rgb);
  const bool ok = std::fclose(file) == 0 && written;
  if (!ok) QFile::remove(path);
  return ok;
}

}  // namespace quill::qt
