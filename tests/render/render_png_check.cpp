// Graphs rendered through the Qt image device context, checked for structure: the
// plot box is drawn and every trace pixel lies inside it. The pictures are left in
// the temporary folder for a look.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <complex>
#include <filesystem>
#include <numbers>

#include "platform/qt/qt_device_dc.h"
#include "render/grid.h"
#include "render/rect_grid.h"
#include "render/simple_graph_source.h"

namespace quill {
namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;

// Builds n samples at frequencies spaced evenly from f0 to f1, with g evaluated at t running from
// 0 to 1. The real part goes to column 1 and the imaginary part to column 2, using 1-based
// indices. n must be at least 2 because n - 1 is a divisor. For example, with n = 101 from 1e8 to
// 6e9, k = 51 gives f = 3.05e9 and t = 0.5.
std::shared_ptr<TOutputData> Complex(int n, double f0, double f1,
                                     std::complex<double> (*g)(double)) {
  auto d = std::make_shared<TOutputData>(n, 2);
  d->SetDataKind(TOutputData::kReflection);
  for (int k = 1; k <= n; ++k) {
    const double f = f0 + (f1 - f0) * (k - 1) / (n - 1);
    const auto v = g((k - 1.0) / (n - 1));
    d->SetX(k, f);
    d->SetValue(k, v.real(), 1);
    d->SetValue(k, v.imag(), 2);
  }
  return d;
}

// The magnitude falls linearly from 0.75 to 0.30 while the angle runs from -0.3π to -2.9π, so the
// trace spirals clockwise through 1.3 turns.
std::complex<double> InputMatch(double t) {
  return std::polar(0.75 - 0.45 * t, -std::numbers::pi * (0.3 + 2.6 * t));
}
// The magnitude starts at 0.5, dips to about 0.3 near t = 0.52 (where 3t = π/2) and ends near
// 0.47. The angle sweeps from -0.1π to -1.9π.
std::complex<double> OutputMatch(double t) {
  return std::polar(0.5 - 0.2 * std::sin(3 * t), -std::numbers::pi * (0.1 + 1.8 * t));
}

// An amplifier: gain and match in dB on the left axis, stability factor on the right.
void AddAmplifier(KSimpleGraphSource& src, bool logX) {
  const int n = 201;
  // Both scales span 0.1 to 6 GHz. At k = 101 the log scale gives 1e8·√60 ≈ 7.75e8, while the
  // linear scale gives 3.05e9.
  auto freq = [=](int k) {
    return logX ? 1e8 * std::pow(60.0, (k - 1.0) / (n - 1)) : 0.1e9 + 5.9e9 * (k - 1) / (n - 1);
  };
  // With f in GHz, the gain falls from about 18 dB at 0.1 GHz to about 4.4 dB at 6 GHz. It is
  // above 10 dB below roughly 3.6 GHz, which is the part the fixed left axis cuts off.
  auto gain = MakeTrace(n, freq, [&](int k) {
    const double f = freq(k) / 1e9;
    return 18.0 - 2.2 * f + 0.6 * std::sin(3 * f);
  });
  // A notch centred on 2.4 GHz reaches about -18.2 dB there, which stays inside the fixed -20 to
  // 10 range.
  auto match = MakeTrace(n, freq, [&](int k) {
    const double f = freq(k) / 1e9;
    return -8.0 - 9.0 * std::exp(-std::pow(f - 2.4, 2)) - 0.5 * f;
  });
  // K rises linearly from 0.8 to 2.3 across the band.
  auto kfac = MakeTrace(n, freq, [&](int k) { return 0.8 + 0.25 * freq(k) / 1e9; });
  src.Add("amp:DB(|S[2,1]|)", gain);
  src.Add("amp:DB(|S[1,1]|)", match).format = 2;
  src.Add("amp:K", kfac, false).format = 3;
  // Red is set only in TraceFormat(1), so the red-pixel checks in the tests count only traces
  // drawn with that format.
  src.settings.TraceFormat(1) = {1, 1, kColourRed, 0};
  src.settings.TraceFormat(2) = {0, 1, kColourBlue, 2};
  src.settings.TraceFormat(3) = {0, 2, kColourGreen, 0};
}

bool IsRed(QRgb c) {
  // Only strongly red pixels pass. Faint anti-aliased edges fail, which is why the tests use lower
  // bounds on red counts.
  return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
}

std::filesystem::path OutPath(const char* name) {
  return std::filesystem::temp_directory_path() / name;
}

QImage Render(KSimpleGraphSource& src, const char* file) {
  auto grid = MakeGrid(src);
  qt::KQtImageDC dc(kWidth, kHeight);
  RenderGraph(*grid, dc, kWidth, kHeight);
  // Finish is called before Image is read. copy gives pixels that outlive dc, which is destroyed
  // on return.
  dc.Finish();
  QImage image = dc.Image().copy();
  image.save(QString::fromStdString(OutPath(file).string()));
  // Any failure or error recorded by the source during rendering fails the test, but the image is
  // still returned and saved.
  EXPECT_TRUE(src.failures.empty());
  EXPECT_TRUE(src.errors.empty());
  return image;
}

class RenderPng : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Qt keeps references to argc and argv, so they are static and live as long as the
    // application. The single static app is built once and kept to process exit.
    static int argc = 1;
    static char name[] = "render_png";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
  }
};

TEST_F(RenderPng, RectangularTracesStayInsideTheDrawnPlotBox) {
  for (bool logX : {false, true}) {
    KSimpleGraphSource src;
    src.name = "Amplifier";
    src.settings.SetGraphType(kGraphRect);
    src.settings.rect.leftTitle = "dB";
    src.settings.rect.rightTitle = "K";
    src.settings.rect.xAxis.logScale = logX;
    AddAmplifier(src, logX);
    // A fixed left axis that the gain trace leaves: its line is cut at the box.
    src.settings.rect.leftAxis.autoLimits = false;
    src.settings.rect.leftAxis.minimum = -20;
    src.settings.rect.leftAxis.maximum = 10;
    const QImage image = Render(src, logX ? "quill_rect_log.png" : "quill_rect.png");
    // plotBox is read after rendering. Each side must exceed half the image, or the pixel checks
    // below would mean little.
    const KRectF box = src.plotBox;
    ASSERT_GT(box.Width(), kWidth / 2.0);
    ASSERT_GT(box.Height(), kHeight / 2.0);
    // The frame: dark pixels along the left edge of the box.
    int dark = 0;
    // The edge is rounded, and both column x and x + 1 are checked because a line can straddle two
    // pixels. Two rows at each end are skipped to avoid the corners. With a 400-pixel box, more
    // than 356 rows must be dark.
    const int x = static_cast<int>(std::lround(box.left));
    for (int y = static_cast<int>(box.top) + 2; y < static_cast<int>(box.bottom) - 2; ++y) {
      if (qGray(image.pixel(x, y)) < 100 || qGray(image.pixel(x + 1, y)) < 100) ++dark;
    }
    EXPECT_GT(dark, 0.9 * (box.Height() - 4));
    int inside = 0;
    int outside = 0;
    for (int py = 0; py < kHeight; ++py) {
      for (int px = 0; px < kWidth; ++px) {
        if (!IsRed(image.pixel(px, py))) continue;
        const bool in =
            px >= box.left - 2 && px <= box.right + 2 && py >= box.top - 2 && py <= box.bottom + 2;
        ++(in ? inside : outside);
      }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
  }
}

TEST_F(RenderPng, SmithAndPolarChartsDrawTheirGridAndTraces) {
  for (int type : {kGraphSmith, kGraphPolar}) {
    KSimpleGraphSource src;
    src.name = type == kGraphSmith ? "Match" : "Polar";
    src.settings.SetGraphType(type);
    src.settings.smith.chartAxis.autoLimits = true;
    src.settings.smith.chartAxis.autoDivisions = true;
    src.Add("amp:S[1,1]", Complex(101, 1e8, 6e9, InputMatch));
    src.Add("amp:S[2,2]", Complex(101, 1e8, 6e9, OutputMatch)).format = 2;
    src.settings.TraceFormat(1) = {1, 1, kColourRed, 0};
    src.settings.TraceFormat(2) = {0, 1, kColourBlue, 3};
    const QImage image = Render(src, type == kGraphSmith ? "quill_smith.png" : "quill_polar.png");
    const KRectF box = src.plotBox;
    // Square chart, centred.
    EXPECT_NEAR(box.Width(), box.Height() * (type == kGraphSmith ? 0.92 : 0.92),
                box.Height() * 0.1);
    int red = 0;
    int grid = 0;
    for (int py = 0; py < kHeight; ++py) {
      for (int px = 0; px < kWidth; ++px) {
        const QRgb c = image.pixel(px, py);
        if (IsRed(c)) {
          ++red;
          // Unlike the rectangular test, no margin is allowed here.
          EXPECT_TRUE(box.Contains({static_cast<double>(px), static_cast<double>(py)}));
        }
        // Grid ink is any non-white pixel that is nearly grey, meaning red and blue within 10. The
        // red and blue traces fail this test.
        if (qGray(c) < 250 && std::abs(qRed(c) - qBlue(c)) < 10) ++grid;
      }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(grid, 2000);
  }
}

// A gain of up to 2.6 in |Gamma| makes a compressed chart: its grid ends at its outer
// circle, which is drawn, and nothing of the grid lies outside it.
TEST_F(RenderPng, TheCompressedSmithChartIsACircle) {
  KSimpleGraphSource src;
  src.name = "Gain";
  src.settings.SetGraphType(kGraphSmith);
  src.settings.smith.chartAxis.autoLimits = true;
  src.settings.smith.chartAxis.autoDivisions = true;
  // The magnitude falls from 2.6 to 0.8, well past the unit circle, while the angle goes from 0.9π
  // to -0.7π.
  src.Add("amp:S[2,1]", Complex(101, 1e8, 6e9, [](double t) {
            return std::polar(2.6 - 1.8 * t, std::numbers::pi * (0.9 - 1.6 * t));
          }));
  src.settings.TraceFormat(1) = {1, 1, kColourRed, 0};
  // Only the grid and the trace: no text.
  src.settings.smith.chartAxis.showValues = false;
  src.settings.defaultTitle = false;
  src.settings.title.clear();
  src.settings.showUnits = false;
  const QImage image = Render(src, "quill_smith_compressed.png");
  ASSERT_EQ(src.settings.smith.chartAxis.maximum, 0);  // compressed
  const KRectF box = src.plotBox;
  const KPointF c = box.Centre();
  // The outer circle is taken to fill the box width.
  const double r = box.Width() / 2;
  int outside = 0;
  int onCircle = 0;
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      const QRgb colour = image.pixel(px, py);
      const bool gridInk = qGray(colour) < 250 && std::abs(qRed(colour) - qBlue(colour)) < 10;
      if (!gridInk || !box.Contains({px + 0.5, py + 0.5})) continue;
      // Distances are measured from pixel centres, hence the 0.5 offsets.
      const double d = std::hypot(px + 0.5 - c.x, py + 0.5 - c.y);
      // Ink more than 2 pixels beyond the circle counts as outside. Ink within 1.5 pixels of the
      // radius counts as lying on it.
      if (d > r + 2.0) ++outside;
      if (std::fabs(d - r) < 1.5) ++onCircle;
    }
  }
  EXPECT_EQ(outside, 0);
  // Most of the circumference is inked.
  EXPECT_GT(onCircle, 0.8 * 2 * std::numbers::pi * r);
}

}  // namespace
}  // namespace quill
