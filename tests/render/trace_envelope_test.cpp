// The envelope that lets a dense trace be drawn from a few points per pixel column: its
// range extremes against a plain scan, and the pixels a trace covers drawn with it
// against drawn from every point.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "platform/recording_dc.h"
#include "render/draw_layer.h"
#include "render/trace_envelope.h"

namespace quill {
namespace {

const double kNan = std::nan("");

TEST(TraceEnvelope, ExtremesOfAnyRangeMatchAScan) {
  // Long enough for four levels of blocks; some values are not numbers, and a run of
  // them fills whole blocks.
  const std::size_t n = 70000;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(-50.0, 50.0);
  std::vector<double> x(n);
  std::vector<double> y(n);
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = static_cast<double>(i / 3);  // repeated frequencies are allowed
    y[i] = std::round(value(random));   // ties: the first of equal values counts
    if (i % 997 == 0 || (i >= 4096 && i < 4400)) y[i] = kNan;
  }
  const KTraceEnvelope envelope(x, y);
  ASSERT_TRUE(envelope.Usable());
  std::uniform_int_distribution<std::size_t> index(0, n - 1);
  for (int trial = 0; trial < 2000; ++trial) {
    std::size_t a = index(random);
    std::size_t b =
        trial % 3 == 0 ? std::min(n - 1, a + static_cast<std::size_t>(trial % 40)) : index(random);
    if (a > b) std::swap(a, b);
    std::size_t low = a;
    std::size_t high = a;
    bool finite = true;
    bool seen = false;
    for (std::size_t i = a; i <= b; ++i) {
      if (!std::isfinite(y[i])) {
        finite = false;
        continue;
      }
      if (!seen || y[i] < y[low]) low = i;
      if (!seen || y[i] > y[high]) high = i;
      seen = true;
    }
    const KTraceEnvelope::Extent e = envelope.Over(y, a, b);
    ASSERT_EQ(e.finite, finite && seen) << a << "..." << b;
    if (!seen) continue;
    ASSERT_EQ(e.low, low) << a << "..." << b;
    ASSERT_EQ(e.high, high) << a << "..." << b;
  }
  // Frequencies that fall or are not numbers rule the envelope out.
  EXPECT_FALSE(
      KTraceEnvelope(std::vector<double>{1, 2, 1.5}, std::vector<double>{0, 0, 0}).Usable());
  EXPECT_FALSE(
      KTraceEnvelope(std::vector<double>{1, kNan, 3}, std::vector<double>{0, 0, 0}).Usable());
}

// For each pixel column, the rows the drawn lines cover (first and last row).
std::map<int, std::pair<int, int>> Coverage(const KRecordingDC& dc) {
  std::map<int, std::pair<int, int>> columns;
  auto cover = [&](int column, double y0, double y1) {
    // Points cut at the clip's edge land on it up to rounding.
    const int lo = static_cast<int>(std::floor(std::min(y0, y1) + 1e-7));
    const int hi = static_cast<int>(std::floor(std::max(y0, y1) + 1e-7));
    auto [it, added] = columns.try_emplace(column, lo, hi);
    if (!added) it->second = {std::min(it->second.first, lo), std::max(it->second.second, hi)};
  };
  for (const KDrawRecord* r : dc.OfKind(KDrawKind::Polyline)) {
    for (std::size_t i = 1; i < r->points.size(); ++i) {
      const KPointF a = r->points[i - 1];
      const KPointF b = r->points[i];
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        continue;
      const double x0 = std::min(a.x, b.x);
      const double x1 = std::max(a.x, b.x);
      auto yAt = [&](double x) {
        return a.x == b.x ? a.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
      };
      for (int c = static_cast<int>(std::floor(x0)); c <= static_cast<int>(std::floor(x1)); ++c) {
        const double from = std::max(x0, static_cast<double>(c));
        const double to = std::min(x1, c + 1.0);
        if (a.x == b.x)
          cover(c, a.y, b.y);
        else
          cover(c, yAt(from), yAt(to));
      }
    }
  }
  return columns;
}

TEST(PlotTrace, AnEnvelopeCoversTheSamePixelsAsEveryPoint) {
  struct Case {
    const char* name;
    std::function<double(double t, std::size_t i)> value;  // t is i as a number
    bool logY;
    KRectF box;  // the plot box, also the clip; wider than the device when zoomed
  };
  std::mt19937 random(11);
  std::normal_distribution<double> noise(0.0, 1.0);
  const std::size_t n = 200000;
  std::vector<double> jitter(n);
  for (double& j : jitter)
    j = noise(random);
  const KRectF whole{50, 50, 750, 550};
  const Case cases[] = {
      {"dense noise in the box",
       [&](double t, std::size_t i) { return 20 * std::sin(t * 1e-4) + 3 * jitter[i]; }, false,
       whole},
      {"leaving the box above and below",
       [&](double t, std::size_t i) { return 45 * std::sin(t * 3e-5) + 8 * jitter[i]; }, false,
       whole},
      {"gaps, and values a log axis cannot show",
       [&](double, std::size_t i) {
         return i % 5003 < 40 ? kNan : (i % 7919 < 30 ? -1.0 : 1 + 10 * std::fabs(jitter[i]));
       },
       true, whole},
      {"zoomed: a part of the trace in view",
       [&](double t, std::size_t i) { return 20 * std::sin(t * 1e-4) + 3 * jitter[i]; }, false,
       KRectF{-3000, -400, 3600, 1100}},
      {"zoomed so far that the points are sparse",
       [&](double t, std::size_t i) { return 20 * std::sin(t * 1e-2) + 3 * jitter[i]; }, false,
       KRectF{-2000000, 50, 2000000, 550}},
  };
  std::vector<double> x(n);
  std::vector<double> y(n);
  for (std::size_t i = 0; i < n; ++i)
    x[i] = 1e9 + 10.0 * static_cast<double>(i);
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < n; ++i)
      y[i] = c.value(static_cast<double>(i), i);
    const KTraceEnvelope envelope(x, y);
    auto draw = [&](const KTraceEnvelope* e) {
      KRecordingDC dc(800, 600);
      {
        KDrawLayer layer(dc);
        layer.SetXMapping({x.front(), x.back(), false, c.box.left, c.box.right});
        layer.SetYMapping(c.logY ? KAxisMapping{0.5, 50, true, c.box.bottom, c.box.top}
                                 : KAxisMapping{-40, 40, false, c.box.bottom, c.box.top});
        layer.SetClip(c.box);
        layer.PlotTrace(x, y, kBlack, 0, 1, 0, 1.0, 1, true, false, e);
      }
      return Coverage(dc);
    };
    const auto full = draw(nullptr);
    const auto reduced = draw(&envelope);
    EXPECT_FALSE(full.empty()) << c.name;
    EXPECT_EQ(reduced, full) << c.name;
  }
}

}  // namespace
}  // namespace quill
