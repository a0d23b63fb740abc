// The page PNG writer, read back by Qt's own PNG reader (which checks every CRC).

#include "platform/qt/png_writer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <cstdint>

namespace quill::qt {
namespace {

// Noise does not compress, so the picture spans several IDAT chunks; the odd width
// catches row length mistakes.
QImage Noise(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  std::uint32_t seed = 7;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525U + 1013904223U;
      image.setPixel(x, y,
                     qRgb(static_cast<int>(seed >> 24), static_cast<int>(seed >> 16) & 255,
                          static_cast<int>(seed >> 8) & 255));
    }
  }
  return image;
}

TEST(PngWriter, PixelsReadBackExactly) {
  QTemporaryDir dir;
  for (const QImage& image : {Noise(301, 200), Noise(1, 1), QImage(64, 3, QImage::Format_RGB32)}) {
    QImage source = image;
    if (source.width() == 64) source.fill(qRgb(255, 255, 255));  // a flat page compresses
    const QString path = dir.filePath(QStringLiteral("page.png"));
    ASSERT_TRUE(WritePng(source, path));
    const QImage back(path, "PNG");
    ASSERT_FALSE(back.isNull()) << source.width();
    ASSERT_EQ(back.size(), source.size());
    EXPECT_EQ(back.dotsPerMeterX(), 3780);
    for (int y = 0; y < source.height(); ++y) {
      for (int x = 0; x < source.width(); ++x)
        ASSERT_EQ(back.pixel(x, y), source.pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(PngWriter, UnwritablePathOrEmptyImageFails) {
  QTemporaryDir dir;
  EXPECT_FALSE(WritePng(Noise(4, 4), dir.filePath(QStringLiteral("missing/folder/page.png"))));
  EXPECT_FALSE(WritePng(QImage(), dir.filePath(QStringLiteral("empty.png"))));
}

}  // namespace
}  // namespace quill::qt
