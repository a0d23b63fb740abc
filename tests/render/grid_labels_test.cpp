// The numbers and values the grids write, on the recording device context: every step
// number of a rectangular axis and its added end labels, the numbers at the axis ends
// under any title, every value of a Smith chart's table at any size, and text colours as
// the settings hold them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/recording_dc.h"
#include "render/grid.h"
#include "render/simple_graph_source.h"
#include "render/smith_grid.h"

namespace quill {
namespace {

std::shared_ptr<TOutputData> Line(int n, double f0, double f1, double y0, double y1) {
  return MakeTrace(
      n, [=](int k) { return f0 + (f1 - f0) * (k - 1) / (n - 1); },
      [=](int k) { return y0 + (y1 - y0) * (k - 1) / (n - 1); });
}

std::vector<const KDrawRecord*> TextRecords(KSimpleGraphSource& src, KRecordingDC& dc, double width,
                                            double height) {
  auto grid = MakeGrid(src);
  RenderGraph(*grid, dc, width, height);
  return dc.OfKind(KDrawKind::Text);
}

bool Has(const std::vector<std::string>& texts, const std::string& t) {
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}

// No two drawn texts share a pixel.
void ExpectApart(const std::vector<const KDrawRecord*>& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const KRectF a = texts[i]->rect.Normalised();
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const KRectF b = texts[j]->rect.Normalised();
      EXPECT_FALSE(a.left < b.right - 0.01 && b.left < a.right - 0.01 && a.top < b.bottom - 0.01 &&
                   b.top < a.bottom - 0.01)
          << "'" << texts[i]->text << "' overlaps '" << texts[j]->text << "'";
    }
  }
}

// Data from 1.8 to 10 GHz: the X axis starts between ticks, so its low end gets a
// label of its own beside the number of the first step tick, and neither gives way.
TEST(RectGridLabels, EveryStepNumberAndTheAddedLowEndLabel) {
  for (const auto& [w, h] : {std::pair{1000.0, 700.0}, std::pair{640.0, 480.0},
                             std::pair{1600.0, 1000.0}, std::pair{400.0, 300.0}}) {
    for (const bool sans : {false, true}) {
      SCOPED_TRACE(testing::Message() << w << " x " << h << (sans ? " sans" : ""));
      KSimpleGraphSource src;
      src.settings.SetGraphType(kGraphRect);
      src.settings.rect.leftTitle = "Gain (dB)";
      src.Add("m", Line(83, 1.8e9, 10e9, -3, 12));
      KRecordingDC dc(w, h);
      if (sans) dc.SetTextMeasures(KRecordingDC::kSansMeasures);
      const auto texts = TextRecords(src, dc, w, h);
      EXPECT_EQ(src.settings.rect.xAxis.step, 2.0);
      std::vector<std::string> drawn;
      for (const auto* t : texts)
        drawn.push_back(t->text);
      for (const char* t : {"1.8", "2", "4", "6", "8", "10"}) {
        EXPECT_TRUE(Has(drawn, t)) << t;
      }
      ExpectApart(texts);
    }
  }
}

// Limits -20.1 to -19.9: the top number stays whatever the length of the graph's title,
// and so do the other step numbers; the title is drawn too.
TEST(RectGridLabels, TheNumberAtTheTopOfTheAxisStaysUnderALongTitle) {
  // Wider than the axes box, narrower than the page.
  const std::string longTitle = "Input return loss of the 2-stage amplifier";
  for (const std::string& title : {std::string("Match"), longTitle}) {
    for (const auto& [w, h] : {std::pair{1000.0, 700.0}, std::pair{640.0, 480.0}}) {
      for (const bool sans : {false, true}) {
        SCOPED_TRACE(testing::Message() << title << " at " << w << (sans ? " sans" : ""));
        KSimpleGraphSource src;
        src.settings.SetGraphType(kGraphRect);
        src.settings.defaultTitle = false;
        src.settings.title = title;
        src.settings.rect.leftTitle = "S11 (dB)";
        src.Add("m", Line(11, 1e9, 2e9, -20.1, -19.9));
        KRecordingDC dc(w, h);
        if (sans) dc.SetTextMeasures(KRecordingDC::kSansMeasures);
        const auto texts = TextRecords(src, dc, w, h);
        ASSERT_NEAR(src.settings.rect.leftAxis.maximum, -19.9, 1e-9);
        std::vector<std::string> drawn;
        for (const auto* t : texts)
          drawn.push_back(t->text);
        for (const char* t : {"-20.1", "-20.05", "-20", "-19.95", "-19.9"}) {
          EXPECT_TRUE(Has(drawn, t)) << t;
        }
        EXPECT_TRUE(Has(drawn, title));
        ExpectApart(texts);
      }
    }
  }
}

// The values a chart writes: every resistance value once, every reactance value with
// both signs.
std::vector<std::string> ExpectedValues(std::span<const double> resistances,
                                        std::span<const double> reactances) {
  const auto text = [](double v) {
    if (v == 0.0) return std::string("0");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return std::string(buf);
  };
  std::vector<std::string> out;
  for (double r : resistances)
    out.push_back(text(r));
  for (double x : reactances) {
    out.push_back(text(x));
    out.push_back(text(-x));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The normal chart writes the coarse table's values; where two would touch (r = 4 and
// r = 5 lie close on the real axis) one moves aside and both are drawn, at every size,
// with the measures of a real font as with the device's own.
TEST(SmithGridLabels, EveryValueOfTheNormalChartsTableAtEverySize) {
  const double rs[] = {0, 1, 10, 5, 2, 3, 4, 0.2, 0.4, 0.6, 0.8};
  const double xs[] = {1, 10, 5, 2, 3, 4, 0.2, 0.4, 0.6, 0.8};
  const std::vector<std::string> expected = ExpectedValues(rs, xs);
  for (const double size : {200.0, 300.0, 450.0, 600.0, 800.0, 1000.0, 1600.0}) {
    for (const bool sans : {false, true}) {
      for (const bool admittance : {false, true}) {
        SCOPED_TRACE(testing::Message() << size << (sans ? " sans" : "")
                                        << (admittance ? " admittance" : " impedance"));
        KSimpleGraphSource src;
        src.settings.SetGraphType(kGraphSmith);
        src.settings.defaultTitle = false;
        src.settings.title.clear();
        src.settings.showUnits = false;
        src.settings.smith.chartAxis.maximum = 1;  // the normal chart
        src.settings.smith.impedanceGrid = !admittance;
        src.settings.smith.admittanceGrid = admittance;
        KRecordingDC dc(size, size);
        if (sans) dc.SetTextMeasures(KRecordingDC::kSansMeasures);
        const auto texts = TextRecords(src, dc, size, size);
        std::vector<std::string> drawn;
        for (const auto* t : texts)
          drawn.push_back(t->text);
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, expected);
        ExpectApart(texts);
      }
    }
  }
}

// Text is drawn in the colours the settings hold: a pale grey stored by a project is
// not darkened.
TEST(GridLabels, StoredTextColoursAreDrawnAsStored) {
  const KColourValue pale{192, 192, 192, 0};
  for (const int type : {kGraphPolar, kGraphSmith, kGraphRect}) {
    SCOPED_TRACE(type);
    KSimpleGraphSource src;
    src.settings.SetGraphType(type);
    src.settings.numberFontColour = pale;
    src.settings.labelFontColour = pale;  // the magnitude captions of a polar chart
    src.settings.titleFontColour = {200, 220, 240, 0};
    KRecordingDC dc(600, 600);
    const auto texts = TextRecords(src, dc, 600, 600);
    int numbers = 0;
    int titles = 0;
    for (const auto* t : texts) {
      if (t->text == src.name) {
        EXPECT_EQ(t->state.textColour, (KColour{200, 220, 240}));
        ++titles;
      } else if (std::isdigit(static_cast<unsigned char>(t->text.back())) != 0) {
        EXPECT_EQ(t->state.textColour, (KColour{192, 192, 192})) << t->text;
        ++numbers;
      }
    }
    EXPECT_GT(numbers, 3);
    EXPECT_EQ(titles, 1);
  }
}

}  // namespace
}  // namespace quill
