// Whole graph pages painted on the recording device context, as the exports paint them:
// for every graph kind and for the demo project's graphs, at two page sizes, no two
// texts overlap, every text lies on the page and none reads upside down; the legend's
// text is no larger than the axis numbers; an empty chart shows no sweep range; traces
// are never hairlines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/graph_project.h"
#include "draw/view_mapping.h"
#include "graph/graph_kind.h"
#include "platform/recording_dc.h"
#include "render/graph_page_painter.h"
#include "render/grid.h"

namespace quill {
namespace {

using testing::KGraphProject;

struct KPage {
  std::vector<KDrawRecord> texts;
  std::vector<KDrawRecord> lines;
  double width = 0.0;
  double height = 0.0;
  double pixelsPerUnit = 0.0;  // device pixels per drawing unit of the page
  KRectF legend;               // the legend's bounds on the device
};

// As the exports do: lay the page out on a measuring context, fit it to the device and
// paint.
KPage Paint(TOutputDocument& graph, double width, double height, double dpi = 96.0) {
  KGraphPagePainter painter(graph);
  {
    KRecordingDC measure(1, 1);
    painter.SetUp(&measure);
  }
  KRecordingDC dc(width, height, width * 25.4 / dpi, height * 25.4 / dpi);
  TViewMapping mapping;
  mapping.SetMarginRule(TViewMapping::GraphPageMargins);
  mapping.SetClientSize({static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)});
  mapping.ViewAll(graph.GetExtent());
  mapping.PrepareDC(dc);
  painter.Paint(dc);
  KPage page;
  page.width = width;
  page.height = height;
  const TRect plot = graph.Page().PlotArea().GetRect();
  page.pixelsPerUnit = mapping.LogicalToPixel(plot).Width() / static_cast<double>(plot.Width());
  const TRect legend = mapping.LogicalToPixel(graph.Page().Legend().GetRect());
  page.legend = KRectF(legend.left, legend.top, legend.right, legend.bottom).Normalised();
  for (const KDrawRecord* r : dc.OfKind(KDrawKind::Text))
    page.texts.push_back(*r);
  for (const KDrawRecord* r : dc.OfKind(KDrawKind::Polyline))
    page.lines.push_back(*r);
  return page;
}

std::string Where(const KDrawRecord& r) {
  const KRectF b = r.rect;
  return "'" + r.text + "' at (" + std::to_string(b.left) + ", " + std::to_string(b.top) + ")-(" +
         std::to_string(b.right) + ", " + std::to_string(b.bottom) + ")";
}

void ExpectReadable(const KPage& page, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_FALSE(page.texts.empty());
  constexpr double kSlack = 0.01;  // pixels of rounding
  for (std::size_t i = 0; i < page.texts.size(); ++i) {
    const KDrawRecord& a = page.texts[i];
    const KRectF b = a.rect.Normalised();
    EXPECT_TRUE(b.left >= -kSlack && b.top >= -kSlack && b.right <= page.width + kSlack &&
                b.bottom <= page.height + kSlack)
        << "off the page: " << Where(a);
    const double turn = std::remainder(a.state.font.escapementDeg, 360.0);
    EXPECT_LE(std::fabs(turn), 90.0 + 1e-9) << "upside down: " << Where(a);
    for (std::size_t j = i + 1; j < page.texts.size(); ++j) {
      const KRectF c = page.texts[j].rect.Normalised();
      const bool overlap = b.left < c.right - kSlack && c.left < b.right - kSlack &&
                           b.top < c.bottom - kSlack && c.top < b.bottom - kSlack;
      EXPECT_FALSE(overlap) << Where(a) << " overlaps " << Where(page.texts[j]);
    }
  }
}

bool HasText(const KPage& page, const std::string& text) {
  return std::any_of(page.texts.begin(), page.texts.end(),
                     [&](const KDrawRecord& r) { return r.text == text; });
}

// Pixel height of the font of a text record.
double TextHeight(const KDrawRecord& r) {
  return r.state.font.pixelSize;
}

struct KKindCase {
  const char* what;
  int type;
  std::vector<std::string> entries;
  bool hasData;
};

const KKindCase kKinds[] = {
    {"rectangular, both axes", kGraphRect, {"amp:DB(|S[2,1]|)", "amp:DB(|S[1,1]|)"}, true},
    {"rectangular, empty", kGraphRect, {}, false},
    {"Smith chart, normal", kGraphSmith, {"amp:S[1,1]", "lna:S[2,2]"}, true},
    {"Smith chart, compressed", kGraphSmith, {"amp:S[2,1]"}, true},
    {"Smith chart, expanded", kGraphSmith, {"amp:S[1,2]"}, true},
    {"Smith chart, empty", kGraphSmith, {}, false},
    {"polar", kGraphPolar, {"amp:S[1,1]", "amp:S[2,2]", "lna:S[1,1]"}, true},
    {"polar, large", kGraphPolar, {"amp:S[2,1]"}, true},
    {"polar, empty", kGraphPolar, {}, false},
};

TEST(GraphReadability, EveryKindAtTwoSizes) {
  for (const KKindCase& c : kKinds) {
    for (const auto& [w, h] : {std::pair{1600.0, 1000.0}, std::pair{800.0, 600.0}}) {
      KGraphProject p;
      p.AddAmplifier("amp");
      p.AddAmplifier("lna", 51);
      TOutputDocument& g = p.AddGraph("Graph", c.type, c.entries);
      if (c.type == kGraphRect && c.entries.size() > 1) {
        g.Template(static_cast<std::int32_t>(c.entries.size())).leftAxis = false;
        g.Settings().rect.leftTitle = "Gain (dB)";
        g.Settings().rect.rightTitle = "Match (dB)";
      }
      p.Update();
      const KPage page = Paint(g, w, h);
      const std::string what = std::string(c.what) + " at " + std::to_string(int(w));
      ExpectReadable(page, what);
      if (c.type != kGraphRect) {
        // An empty chart has no sweep to show.
        EXPECT_EQ(HasText(page, "Swp Max"), c.hasData) << what;
        EXPECT_EQ(HasText(page, "Swp Min"), c.hasData) << what;
      }
    }
  }
}

TEST(GraphReadability, NewGraphsLegendNoLargerThanAxisNumbersAndOneLinePerEntry) {
  for (const KKindCase& c : kKinds) {
    if (!c.hasData) continue;
    KGraphProject p;
    p.AddAmplifier("amp");
    p.AddAmplifier("lna", 51);
    TOutputDocument& g = p.AddGraph("Graph", c.type, c.entries);
    p.Update();
    const KPage page = Paint(g, 1600, 1000);
    const std::vector<std::string>& names = g.LegendNames();
    double legend = 0.0;
    double numbers = 1e9;
    int legendTexts = 0;
    for (const KDrawRecord& r : page.texts) {
      if (std::find_if(names.begin(), names.end(), [&](const std::string& n) {
            return r.text.find(n) != std::string::npos;
          }) != names.end()) {
        legend = std::max(legend, TextHeight(r));
        ++legendTexts;
      } else if (!r.text.empty() &&
                 (std::isdigit(static_cast<unsigned char>(r.text[0])) != 0 || r.text[0] == '-')) {
        numbers = std::min(numbers, TextHeight(r));
      }
    }
    EXPECT_EQ(legendTexts, static_cast<int>(c.entries.size())) << c.what;
    EXPECT_GT(legend, 0.0) << c.what;
    EXPECT_LE(legend, numbers) << c.what;
  }
}

TEST(GraphReadability, TracesAreNeverHairlines) {
  // Default formats (weight 0) at 96 and 192 dpi: 1.5 pixels of a 96 dpi screen.
  for (const double dpi : {96.0, 192.0}) {
    for (const int type : {kGraphRect, kGraphSmith, kGraphPolar}) {
      KGraphProject p;
      p.AddAmplifier("amp");
      TOutputDocument& g =
          p.AddGraph("Graph", type, {type == kGraphRect ? "amp:DB(|S[2,1]|)" : "amp:S[1,1]"});
      p.Update();
      const KPage page = Paint(g, 1600, 1000, dpi);
      const KColour trace = GridColour(g.Settings().TraceFormat(1).colour);
      int seen = 0;
      for (const KDrawRecord& r : page.lines) {
        if (r.state.pen.colour != trace) continue;
        ++seen;
        EXPECT_GE(r.state.pen.width, 1.5 * dpi / 96.0 - 1e-9) << type << " at " << dpi;
      }
      EXPECT_GT(seen, 0) << type;
    }
  }
}

// The trace lines of every kind of graph, and their legend samples, as a fitted page
// shows them.
struct KTraceLines {
  std::vector<KDrawRecord> trace;   // in the plot area
  std::vector<KDrawRecord> sample;  // in the legend
};
KTraceLines LinesOfColour(const KPage& page, KColour colour) {
  KTraceLines out;
  for (const KDrawRecord& r : page.lines) {
    if (r.state.pen.colour != colour || r.points.empty()) continue;
    const bool inLegend = std::all_of(r.points.begin(), r.points.end(),
                                      [&](const KPointF& p) { return page.legend.Contains(p); });
    (inLegend ? out.sample : out.trace).push_back(r);
  }
  return out;
}

const char* const kKindEntries[][2] = {
    {"amp:DB(|S[2,1]|)", "amp:DB(|S[1,1]|)"},  // rectangular
    {"amp:S[1,1]", "amp:S[2,2]"},              // Smith
    {"amp:S[1,1]", "amp:S[2,2]"},              // polar
};
const int kKindTypes[] = {kGraphRect, kGraphSmith, kGraphPolar};
// Trace colours that no grid line has.
constexpr std::int32_t kLightColour = kColourTrace1 + 3;
constexpr std::int32_t kHeavyColour = kColourTrace1 + 4;

// Weights are drawing units of the page: at the zoom that fits the page to the window a
// rectangular graph's weight 4 is 0.14 x 200 units, a few pixels like the samples of
// the format dialog's list, not tens of pixels; the other kinds scale with their chart.
TEST(GraphReadability, TraceWeightsAreUnitsOfThePage) {
  for (int kind = 0; kind < 3; ++kind) {
    for (const auto& [w, h] : {std::pair{1200.0, 750.0}, std::pair{800.0, 600.0}}) {
      SCOPED_TRACE(::testing::Message() << "kind " << kKindTypes[kind] << " at " << w);
      KGraphProject p;
      p.AddAmplifier("amp");
      TOutputDocument& g =
          p.AddGraph("Graph", kKindTypes[kind], {kKindEntries[kind][0], kKindEntries[kind][1]});
      g.Settings().TraceFormat(1) = {1, 1, kLightColour, 0};
      g.Settings().TraceFormat(2) = {4, 1, kHeavyColour, 0};
      p.Update();
      const KPage page = Paint(g, w, h);
      const KTraceLines light = LinesOfColour(page, GridColour(kLightColour));
      const KTraceLines heavy = LinesOfColour(page, GridColour(kHeavyColour));
      ASSERT_FALSE(light.trace.empty());
      ASSERT_FALSE(heavy.trace.empty());
      const double lightWidth = light.trace.front().state.pen.width;
      const double heavyWidth = heavy.trace.front().state.pen.width;
      if (kKindTypes[kind] == kGraphRect) {
        EXPECT_EQ(heavyWidth, std::trunc(0.14 * 200 * page.pixelsPerUnit));
        EXPECT_EQ(lightWidth, std::max(1.5, std::trunc(0.05 * 200 * page.pixelsPerUnit)));
      }
      EXPECT_LE(heavyWidth, 8.0);
      EXPECT_GE(heavyWidth, 2.0);
      EXPECT_GT(heavyWidth, lightWidth);
      // The legend's samples are as heavy as their traces (within the rounding to units).
      ASSERT_FALSE(heavy.sample.empty());
      EXPECT_NEAR(heavy.sample.front().state.pen.width, heavyWidth, 1.0);
    }
  }
}

// A dashed or dotted style is drawn as such at every weight, on the graph and in the
// legend.
TEST(GraphReadability, PatternsAtEveryWeight) {
  struct Style {
    std::int32_t lineStyle;
    KPenStyle pen;
  };
  for (int kind = 0; kind < 3; ++kind) {
    for (const Style st : {Style{2, KPenStyle::Dash}, Style{3, KPenStyle::Dot},
                           Style{4, KPenStyle::DashDot}, Style{5, KPenStyle::DashDotDot}}) {
      for (const std::int32_t weight : {0, 2, 4}) {
        SCOPED_TRACE(::testing::Message() << "kind " << kKindTypes[kind] << " style "
                                          << st.lineStyle << " weight " << weight);
        KGraphProject p;
        p.AddAmplifier("amp");
        TOutputDocument& g = p.AddGraph("Graph", kKindTypes[kind], {kKindEntries[kind][0]});
        g.Settings().TraceFormat(1) = {weight, st.lineStyle, kLightColour, 0};
        p.Update();
        const KTraceLines lines = LinesOfColour(Paint(g, 1200, 750), GridColour(kLightColour));
        ASSERT_FALSE(lines.trace.empty());
        ASSERT_FALSE(lines.sample.empty());
        // The line itself; the frequency arrows on a chart are drawn solid over it.
        for (const KDrawRecord& r : lines.trace) {
          if (r.points.size() > 3) {
            EXPECT_EQ(r.state.pen.style, st.pen);
          }
        }
        for (const KDrawRecord& r : lines.sample)
          EXPECT_EQ(r.state.pen.style, st.pen);
      }
    }
  }
}

// The line sample, round ends and all, stays inside the legend's frame at every weight.
TEST(GraphReadability, LegendLineSamplesStayInsideTheLegend) {
  for (int kind = 0; kind < 3; ++kind) {
    for (const std::int32_t weight : {0, 1, 2, 3, 4}) {
      for (const auto& [w, h] : {std::pair{1200.0, 750.0}, std::pair{640.0, 480.0}}) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << kKindTypes[kind] << " weight " << weight << " at " << w);
        KGraphProject p;
        p.AddAmplifier("amp");
        TOutputDocument& g = p.AddGraph("Graph", kKindTypes[kind], {kKindEntries[kind][0]});
        g.Settings().TraceFormat(1) = {weight, 1, kLightColour, 0};
        p.Update();
        const KPage page = Paint(g, w, h);
        int samples = 0;
        for (const KDrawRecord& r : page.lines) {
          if (r.state.pen.colour != GridColour(kLightColour) || r.points.size() != 2) continue;
          const KPointF a = r.points[0];
          const KPointF b = r.points[1];
          if (a.y != b.y || !page.legend.Contains({(a.x + b.x) / 2, a.y})) continue;
          ++samples;
          const double half = std::max(r.state.pen.width, 1.0) / 2;
          EXPECT_GE(std::min(a.x, b.x) - half, page.legend.left);
          EXPECT_LE(std::max(a.x, b.x) + half, page.legend.right);
          EXPECT_GE(a.y - half, page.legend.top);
          EXPECT_LE(a.y + half, page.legend.bottom);
        }
        EXPECT_EQ(samples, 1);
      }
    }
  }
}

TEST(GraphReadability, DemoProjectGraphs) {
  const std::filesystem::path demo = std::filesystem::path(QUILL_EXAMPLES_DIR) / "demo.prj";
  KGraphProject p;
  ASSERT_TRUE(p.Project().Open(demo.string()));
  p.Update();
  int painted = 0;
  for (std::size_t i = 1; i <= p.Project().GraphCount(); ++i) {
    auto* g = dynamic_cast<TOutputDocument*>(p.Project().FindGraph(p.Project().GraphName(i)));
    ASSERT_NE(g, nullptr);
    if (g->Settings().graphType == kGraphTable) continue;
    for (const auto& [w, h] : {std::pair{1600.0, 1000.0}, std::pair{800.0, 600.0}}) {
      ExpectReadable(Paint(*g, w, h), g->GetName() + " at " + std::to_string(int(w)));
      ++painted;
    }
  }
  EXPECT_EQ(painted, 6);
}

// A project saved before the present defaults: its graphs keep the formats they carry
// (the old trace colours, chart values in pale grey Courier New, two-line legend
// entries), and still draw readably.
TEST(GraphReadability, StoredGraphsKeepTheirFormats) {
  KGraphProject p;
  const std::filesystem::path examples(QUILL_EXAMPLES_DIR);
  for (const char* file : {"amp.s2p", "bpf.s2p", "splitter.s3p", "antenna.s1p", "amp_raw.prn"})
    std::filesystem::copy_file(examples / file, p.Folder() / file);
  const std::filesystem::path stored = p.Folder() / "stored.prj";
  std::filesystem::copy_file(std::filesystem::path(QUILL_TEST_DATA_DIR) / "stored_demo.prj",
                             stored);
  ASSERT_TRUE(p.Project().Open(stored.string()));
  p.Update();
  const std::int32_t oldColours[] = {kColourBlue, kColourMagenta, kColourCyan, kColourDarkRed};
  for (const char* name : {"Gain and match", "Match", "Splitter"}) {
    auto* g = dynamic_cast<TOutputDocument*>(p.Project().FindGraph(name));
    ASSERT_NE(g, nullptr) << name;
    const KGridData& s = g->Settings();
    for (std::int32_t k = 1; k <= 4; ++k) {
      EXPECT_EQ(s.traceFormats[k].colour, oldColours[k - 1]) << name << " " << k;
      EXPECT_EQ(s.traceFormats[k].weight, 0) << name;
    }
    EXPECT_EQ(s.legendMode, kLegendBoth) << name;
    if (s.graphType != kGraphRect) {
      EXPECT_EQ(s.numberFont.height, 16) << name;
      EXPECT_EQ(s.numberFont.faceName, "Courier New") << name;
      EXPECT_EQ(s.numberFontColour, (KColourValue{192, 192, 192, 0})) << name;
    }
    ExpectReadable(Paint(*g, 1600, 1000), std::string("stored ") + name);
  }
}

}  // namespace
}  // namespace quill
