/*
 * Draws through the Qt devices and checks what comes out. The image tests draw with KQtImageDC,
 * call Finish and read pixels back from Image(). They compare the ink with positions worked out by
 * hand from the mapping and the pen. The SVG and PDF tests draw the shared DrawSample scene inside
 * an inner scope so the device is gone before its file is read. The QGuiApplication is built once
 * for the whole suite, before any test runs.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <vector>

#include "platform/qt/qt_device_dc.h"

namespace {

using quill::KFontDescription;
using quill::KMapMode;
using quill::KPen;
using quill::KPenStyle;
using quill::KPointF;
using quill::KRectF;
using quill::qt::KQtImageDC;

// Any pixel other than pure white counts as ink, so faint antialiased edge pixels count too.
bool Ink(const QImage& image, int x, int y) {
  return image.pixel(x, y) != qRgb(255, 255, 255);
}

// Distance from (x, y) to the segment a-b.
double Distance(double x, double y, KPointF a, KPointF b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  // t is the point's projection onto the line, clamped to 0..1 so that points past an end measure
  // to that end. For example, with a=(0,0), b=(10,0) and the point (15,3), t is 1.5 and is clamped
  // to 1, giving hypot(5, 3).
  const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

class QtDC : public ::testing::Test {
 protected:
  // QGuiApplication keeps references to argc and argv, so they are static and outlive it; the
  // static app is created on the first call and lives until the process exits.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "qt_dc_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
  }
};

TEST_F(QtDC, ImageHasInkAlongTheMappedLineAndNowhereElse) {
  KQtImageDC dc(200, 100);
  // A y-up world of 0..20 by 0..10 units, 10 pixels each.
  dc.SetMapMode(KMapMode::Isotropic);
  // x maps to 10·x and y to (10 − y)·10, so (2, 2) lands on (20, 80) and (18, 8) on (180, 20).
  dc.SetWindowOrg({0, 10});
  dc.SetWindowExt({20, -10});
  dc.SetViewportExt({200, 100});
  dc.SelectPen({KPenStyle::Solid, 0.3, {0, 0, 200}, true});  // 3 pixels
  const std::vector<KPointF> line = {{2, 2}, {18, 8}};
  dc.Polyline(line);
  dc.Finish();
  const QImage& img = dc.Image();

  const KPointF a{20, 80};  // (2, 2) on the device
  const KPointF b{180, 20};
  // Eleven evenly spaced samples along the device segment must all be inked, ends included.
  int onLine = 0;
  for (int i = 0; i <= 10; ++i) {
    const double t = i / 10.0;
    onLine +=
        Ink(img, static_cast<int>(a.x + t * (b.x - a.x)), static_cast<int>(a.y + t * (b.y - a.y)));
  }
  EXPECT_EQ(onLine, 11);
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      // Pixel centres more than 4 pixels from the line must stay white: the pen is 1.5 pixels each
      // side of the line, which leaves room for antialiasing and caps.
      if (Distance(x + 0.5, y + 0.5, a, b) > 4.0) {
        ASSERT_FALSE(Ink(img, x, y)) << "stray ink at " << x << "," << y;
      }
    }
  }
}

// A trace of thousands of points drawn 1.5 pixels wide (the thinnest trace line) keeps
// that width however it is drawn: across a horizontal or a vertical line, about 1.5
// pixels of ink.
TEST_F(QtDC, DenseLinesKeepTheirWidth) {
  for (const bool vertical : {false, true}) {
    for (const int points : {100, 2000}) {
      KQtImageDC dc(400, 400);
      dc.SelectPen({KPenStyle::Solid, 1.5, {0, 0, 0}, true});
      std::vector<KPointF> line;
      for (int i = 0; i < points; ++i) {
        // The points are spread evenly from 20 to 380, so with 2000 points neighbours are under
        // 0.2 pixels apart.
        const double along = 20.0 + 360.0 * i / (points - 1);
        // At 200.2 the 1.5-pixel line spans 199.45..200.95 and partly covers two rows, about 0.55
        // of row 199 and 0.95 of row 200.
        const double across = 200.2;
        line.push_back(vertical ? KPointF{across, along} : KPointF{along, across});
      }
      dc.Polyline(line);
      dc.Finish();
      const QImage& img = dc.Image();
      for (int k = 50; k < 350; k += 50) {
        double ink = 0.0;
        for (int j = 190; j < 210; ++j) {
          const QRgb px = vertical ? img.pixel(j, k) : img.pixel(k, j);
          // Darkness is summed as a fraction per pixel across rows 190..209, so the total is the
          // line's width in pixels whatever its spread.
          ink += (255.0 - qGray(px)) / 255.0;
        }
        EXPECT_NEAR(ink, 1.5, 0.35) << points << (vertical ? " vertical " : " horizontal ") << k;
      }
    }
  }
}

TEST_F(QtDC, ClipKeepsInkInsideAndXorDrawingUndoesItself) {
  KQtImageDC dc(100, 100);
  // Width 0 gives the thinnest line.
  dc.SelectPen({KPenStyle::Solid, 0, quill::kBlack, false});
  // The clip covers 20..60 on both axes, so only that part of the diagonal may be drawn.
  dc.SetClipRect({20, 20, 60, 60});
  const std::vector<KPointF> diagonal = {{0, 0}, {100, 100}};
  dc.Polyline(diagonal);
  dc.ClearClip();

  // Under NotXor, drawing the same outline twice restores the pixels it changed, so the second
  // Rectangle removes the first.
  dc.SetRasterOp(quill::KRasterOp::NotXor);
  dc.SelectBrush(quill::KBrush::HollowBrush());
  dc.SelectPen({KPenStyle::Dot, 0, quill::kBlack, false});
  dc.Rectangle({70, 10, 90, 90});
  const QImage once = dc.Image().copy();
  dc.Rectangle({70, 10, 90, 90});
  dc.Finish();
  const QImage& img = dc.Image();

  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      // The outline at x 70..90 lies outside the clip, so after both passes nothing outside 20..60
      // may show ink.
      const bool inClip = x >= 20 && x < 60 && y >= 20 && y < 60;
      if (!inClip) {
        ASSERT_FALSE(Ink(img, x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(Ink(img, 40, 40));
  EXPECT_TRUE(Ink(once, 70, 10) || Ink(once, 70, 11));  // the outline showed once
}

TEST_F(QtDC, TextLandsInItsMeasuredBoxAndScalesWithTheMapping) {
  KQtImageDC dc(300, 100);
  KFontDescription font;
  font.height = 20;
  font.faceName = "DejaVu Sans";
  dc.SelectFont(font);
  dc.SetBackgroundMode(quill::KBackgroundMode::Transparent);
  const auto ext = dc.GetTextExtent("Hello");
  const auto metrics = dc.GetTextMetrics();
  EXPECT_GT(ext.cx, 20.0);
  EXPECT_GT(metrics.ascent, 10.0);
  // Right/Top makes the text end at x = 250 with its top at y = 30, which is the box tested below
  // with 2 pixels of slack.
  dc.SetTextAlign({quill::KHAlign::Right, quill::KVAlign::Top});
  dc.TextOut({250, 30}, "Hello");

  // Twice the scale, same logical font: twice the pixels, same logical extent.
  dc.SetMapMode(KMapMode::Isotropic);
  dc.SetWindowExt({100, 100});
  dc.SetViewportExt({200, 200});
  const auto scaled = dc.GetTextExtent("Hello");
  // Extents are reported in logical units, so doubling the scale leaves them about the same,
  // within 10%.
  EXPECT_NEAR(scaled.cx, ext.cx, 0.1 * ext.cx);
  dc.Finish();

  const QImage& img = dc.Image();
  int inside = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (!Ink(img, x, y)) continue;
      const bool inBox =
          x >= 250 - ext.cx - 2 && x <= 252 && y >= 28 && y <= 30 + metrics.height + 2;
      ASSERT_TRUE(inBox) << "text ink outside its box at " << x << "," << y;
      ++inside;
    }
  }
  // Requiring over 50 ink pixels keeps the box check from passing on an empty image.
  EXPECT_GT(inside, 50);
}

// The text holds &, < and >, which the SVG writer must escape for the file to parse as XML.
void DrawSample(quill::KDC& dc) {
  dc.SelectPen({KPenStyle::DashDot, 0, {200, 0, 0}, true});
  const std::vector<KPointF> line = {{10, 10}, {100, 80}, {190, 20}};
  dc.Polyline(line);
  dc.SelectBrush(quill::KBrush::SolidBrush({0, 128, 0}));
  dc.Ellipse({20, 20, 60, 60});
  dc.Arc({100, 20, 180, 90}, 0, 270);
  dc.TextOut({10, 90}, "S21 & <dB>");
}

TEST_F(QtDC, SvgOutputIsWellFormedXml) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("graph.svg"));
  {
    // The inner scope destroys the device before the file is opened again.
    quill::qt::KQtSvgDC dc(path, 200, 100, QStringLiteral("Gain"));
    ASSERT_TRUE(dc.IsOpen());
    DrawSample(dc);
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  int elements = 0;
  bool sawSvg = false;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement) {
      ++elements;
      sawSvg = sawSvg || xml.name() == QStringLiteral("svg");
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_TRUE(sawSvg);
  EXPECT_GT(elements, 4);
}

TEST_F(QtDC, PdfOutputIsAPdfFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("graph.pdf"));
  {
    // The page is 210 by 148 in millimetres, as the 25.4 divisor below assumes.
    quill::qt::KQtPdfDC dc(path, 210, 148, 300);
    ASSERT_TRUE(dc.IsOpen());
    // The page is drawn at 300 dpi: about 2480 pixels across.
    EXPECT_NEAR(dc.DeviceInfo().widthPixels, 210 / 25.4 * 300, 5);
    DrawSample(dc);
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray data = file.readAll();
  // A complete PDF starts with its header and ends with the end-of-file marker.
  EXPECT_TRUE(data.startsWith("%PDF-"));
  EXPECT_TRUE(data.trimmed().endsWith("%%EOF"));
  EXPECT_GT(data.size(), 500);
}

TEST_F(QtDC, UnwritableOutputDrawsNothingAndDoesNotCrash) {
  const QString path = QStringLiteral("/nonexistent-folder/graph.pdf");
  quill::qt::KQtPdfDC dc(path, 100, 100);
  // Drawing and Finish on a device that failed to open must do nothing and must create no file.
  EXPECT_FALSE(dc.IsOpen());
  DrawSample(dc);
  dc.Finish();
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
