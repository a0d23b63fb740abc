// Pages of real graph documents rendered to PNG, SVG and PDF, checked for structure:
// the plot box is drawn, the traces lie inside it, the legend is there. The pictures
// are left in the temporary folder for a look.

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "../support/graph_project.h"
#include "draw/view_mapping.h"
#include "graph/graph_kind.h"
#include "platform/safe_file_system.h"
#include "render/ui/graph_export.h"

namespace quill {
namespace {

class GraphPagePng : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "graph_page_png";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
  }
};

bool IsRed(QRgb c) {
  return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
}

TEST_F(GraphPagePng, RectangularPageDrawsTheBoxTracesInsideAndTheLegend) {
  testing::KGraphProject p;
  p.AddAmplifier("amp");
  TOutputDocument& g =
      p.AddGraph("Amplifier", kGraphRect, {"amp:DB(|S[2,1]|)", "amp:DB(|S[1,1]|)"});
  g.Settings().TraceFormat(1) = {1, 1, kColourRed, 0};
  g.Settings().TraceFormat(2) = {0, 1, kColourBlue, 2};
  p.Update();
  constexpr int kW = 1000;
  constexpr int kH = 620;
  const QImage image = qt::RenderGraphPage(g, kW, kH);
  image.save(QString::fromStdString(
      (std::filesystem::temp_directory_path() / "quill_graph_page.png").string()));
  // Where the grid's data box landed in the image.
  TViewMapping mapping;
  mapping.SetMarginRule(TViewMapping::GraphPageMargins);
  mapping.SetClientSize({kW, kH});
  mapping.ViewAll(g.GetExtent());
  const TRect box = mapping.LogicalToPixel(g.Page().PlotArea().DataRect());
  ASSERT_GT(box.Width(), kW / 3);
  ASSERT_GT(box.Height(), kH / 2);
  int dark = 0;
  for (int y = box.top + 3; y < box.bottom - 3; ++y) {
    for (int dx = -2; dx <= 2; ++dx) {
      if (qGray(image.pixel(box.left + dx, y)) < 100) {
        ++dark;
        break;
      }
    }
  }
  EXPECT_GT(dark, 0.9 * (box.Height() - 6));
  int inside = 0;
  int outside = 0;
  const TRect legend = mapping.LogicalToPixel(g.Page().Legend().GetRect());
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (!IsRed(image.pixel(x, y))) continue;
      const bool inBox =
          x >= box.left - 2 && x <= box.right + 2 && y >= box.top - 2 && y <= box.bottom + 2;
      const bool inLegend = legend.Contains(TPoint{x, y});
      ++(inBox ? inside : inLegend ? inside : outside);
    }
  }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
  // The legend lies right of the plot area, inside the picture.
  EXPECT_GT(legend.left, box.right);
  EXPECT_LE(legend.right, kW);
}

// The gain of the amplifier, a gentle curve, drawn at weight 3 in the page fitted to the
// picture: a line a few pixels thick, solid or with gaps as its style says.
TEST_F(GraphPagePng, AHeavyTraceIsAFewPixelsThickAndKeepsItsDashes) {
  struct Case {
    std::int32_t lineStyle;
    bool gaps;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.lineStyle);
    testing::KGraphProject p;
    p.AddAmplifier("amp");
    TOutputDocument& g = p.AddGraph("Amplifier", kGraphRect, {"amp:DB(|S[2,1]|)"});
    g.Settings().TraceFormat(1) = {3, c.lineStyle, kColourRed, 0};
    p.Update();
    constexpr int kW = 1200;
    constexpr int kH = 750;
    const QImage image = qt::RenderGraphPage(g, kW, kH);
    image.save(
        QString::fromStdString((std::filesystem::temp_directory_path() /
                                ("quill_heavy_trace_" + std::to_string(c.lineStyle) + ".png"))
                                   .string()));
    TViewMapping mapping;
    mapping.SetMarginRule(TViewMapping::GraphPageMargins);
    mapping.SetClientSize({kW, kH});
    mapping.ViewAll(g.GetExtent());
    const TRect box = mapping.LogicalToPixel(g.Page().PlotArea().DataRect());
    // Per column of the box: the red pixels, and whether there are any.
    std::vector<int> thickness;
    int columns = 0;
    int red = 0;
    for (int x = box.left + 10; x < box.right - 10; ++x) {
      ++columns;
      int n = 0;
      for (int y = box.top + 1; y < box.bottom - 1; ++y)
        n += IsRed(image.pixel(x, y)) ? 1 : 0;
      if (n > 0) {
        ++red;
        thickness.push_back(n);
      }
    }
    ASSERT_GT(columns, 300);
    ASSERT_FALSE(thickness.empty());
    std::sort(thickness.begin(), thickness.end());
    const int median = thickness[thickness.size() / 2];
    EXPECT_GE(median, 2);
    EXPECT_LE(median, 6);
    if (c.gaps) {
      EXPECT_LT(red, 0.85 * columns);
    } else {
      EXPECT_GT(red, 0.97 * columns);
    }
  }
}

// The trace's edges blend into the page: pixels part trace colour, part white.
TEST_F(GraphPagePng, TracesAreAntialiased) {
  testing::KGraphProject p;
  p.AddAmplifier("amp");
  TOutputDocument& g = p.AddGraph("Match", kGraphSmith, {"amp:S[1,1]"});
  p.Update();
  const QImage image = qt::RenderGraphPage(g, 800, 600);
  const KColourValue c = TableColour(g.Settings().TraceFormat(1).colour);
  int blended = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb px = image.pixel(x, y);
      const double a = (255.0 - qRed(px)) / (255.0 - c.red);
      if (a < 0.15 || a > 0.85) continue;
      const bool onBlend = std::abs(qGreen(px) - (255.0 - a * (255.0 - c.green))) < 12.0 &&
                           std::abs(qBlue(px) - (255.0 - a * (255.0 - c.blue))) < 12.0;
      if (onBlend) ++blended;
    }
  }
  EXPECT_GT(blended, 100);
}

TEST_F(GraphPagePng, SvgAndPdfFilesAndUnknownExtensions) {
  testing::KGraphProject p;
  p.AddAmplifier("amp");
  TOutputDocument& g = p.AddGraph("Match", kGraphSmith, {"amp:S[1,1]"});
  p.Update();
  for (const char* name : {"page.svg", "page.PDF", "page.png"}) {
    const std::string path = (p.Folder() / name).string();
    std::string error;
    EXPECT_TRUE(qt::ExportGraphPage(g, path, 800, 600, error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << name;
  }
  QFile svg(QString::fromStdString((p.Folder() / "page.svg").string()));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray text = svg.readAll();
  EXPECT_TRUE(text.contains("<svg"));
  EXPECT_TRUE(text.contains("S[1,1]"));
  // A vector drawing, not a picture of one.
  EXPECT_TRUE(text.contains("<path") || text.contains("<polyline"));
  EXPECT_FALSE(text.contains("<image"));
  std::string error;
  EXPECT_FALSE(qt::ExportGraphPage(g, (p.Folder() / "page.bmp").string(), 800, 600, error));
  EXPECT_NE(error.find(".png, .svg or .pdf"), std::string::npos);
  EXPECT_FALSE(
      qt::ExportGraphPage(g, (p.Folder() / "no/such/dir/page.png").string(), 800, 600, error));
}

// An export that fails leaves the file it was to replace as it was, and nothing beside it.
TEST_F(GraphPagePng, AFailedExportKeepsTheOldFile) {
  testing::KGraphProject p;
  p.AddAmplifier("amp");
  TOutputDocument& g = p.AddGraph("Match", kGraphSmith, {"amp:S[1,1]"});
  p.Update();
  struct RenameFails : KSafeFileSystem {
    bool Rename(const std::string&, const std::string&) override { return false; }
  } renameFails;
  const auto contents = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const char* name : {"old.png", "old.svg", "old.pdf"}) {
    const std::filesystem::path path = p.Folder() / name;
    std::ofstream(path) << "the previous export";
    std::string error;
    KSafeFileSystem* previous = KSafeFileSystem::Install(&renameFails);
    EXPECT_FALSE(qt::ExportGraphPage(g, path.string(), 800, 600, error)) << name;
    KSafeFileSystem::Install(previous);
    EXPECT_EQ(contents(path), "the previous export") << name;
    EXPECT_FALSE(std::filesystem::exists(p.Folder() / "__zuk.tmp")) << name;
    // Read-only: refused, untouched.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_FALSE(qt::ExportGraphPage(g, path.string(), 800, 600, error)) << name;
    EXPECT_EQ(contents(path), "the previous export") << name;
    // Writable again: replaced by the picture.
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(qt::ExportGraphPage(g, path.string(), 800, 600, error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << name;
  }
}

}  // namespace
}  // namespace quill
