// The marker readings and searches: tables of small traces for each rule (flat traces,
// equal values, crossings at a point, gaps, descending frequencies, one point), then every
// search against a plain scan of random traces, stored both ways round.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "graph/marker_search.h"

namespace quill {
namespace {

// Every search treats a non-finite value as a gap, NaN and both infinities alike, as the
// "infinities are gaps" and "infinite neighbour" cases show.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Directions are in frequency, not in storage order: on a trace stored from the highest frequency
// down, kRight walks towards index 0.
constexpr auto kLeft = SearchDirection::kLeft;
constexpr auto kRight = SearchDirection::kRight;

// Frequency and value columns kept side by side, handed to the searches through Span(). The
// columns normally have equal length; two ValueAt cases give unequal ones, and the shorter column
// then limits the points.
struct Trace {
  std::vector<double> f;
  std::vector<double> v;
  TraceSpan Span() const { return {f, v}; }
};

// The same points stored from the highest frequency down.
Trace Reversed(Trace t) {
  // Both columns are reversed together so each frequency keeps its own value. The parameter is a
  // copy, so the caller's trace is unchanged.
  std::reverse(t.f.begin(), t.f.end());
  std::reverse(t.v.begin(), t.v.end());
  return t;
}

// Frequencies 1, 2, 3, ... for the values given.
Trace Steps(std::vector<double> v) {
  // Index k gets frequency k + 1, so in the tables a frequency minus one is the index: in
  // Steps({0, kNaN, 2}) the gap sits at frequency 2.
  Trace t;
  for (std::size_t k = 0; k < v.size(); ++k)
    t.f.push_back(static_cast<double>(k + 1));
  t.v = std::move(v);
  return t;
}

// Renders an optional result for failure messages, "none" when it is empty.
std::string Show(std::optional<double> x) {
  return x ? std::to_string(*x) : std::string("none");
}

// Worked case "uneven spacing": 3e9 lies halfway between 2e9 (value 10) and 4e9 (value 30), so 10
// + 20 x 0.5 = 20. A gap on either neighbour, or a frequency outside the trace, gives no value.
TEST(MarkerSearch, ValueAtInterpolatesBetweenNeighboursAndHasNoneOutsideOrInAGap) {
  struct Case {
    const char* what;
    Trace trace;
    double f;
    std::optional<double> expected;
  };
  // Uneven spacing on purpose, so the cases check that interpolation uses the frequencies and not
  // the indices.
  const Trace ramp{{1e9, 2e9, 4e9}, {0, 10, 30}};
  const Case cases[] = {
      {"between", ramp, 1.5e9, 5.0},
      {"uneven spacing", ramp, 3e9, 20.0},
      {"at a point", ramp, 2e9, 10.0},
      {"first point", ramp, 1e9, 0.0},
      {"last point", ramp, 4e9, 30.0},
      {"below", ramp, 0.999e9, std::nullopt},
      {"above", ramp, 12e9, std::nullopt},
      {"descending between", Reversed(ramp), 3e9, 20.0},
      {"descending at a point", Reversed(ramp), 4e9, 30.0},
      {"descending above", Reversed(ramp), 5e9, std::nullopt},
      {"next to a gap", Steps({0, kNaN, 2}), 1.5, std::nullopt},
      {"on the point beside a gap", Steps({0, kNaN, 2}), 3, 2.0},
      {"on a gap", Steps({0, kNaN, 2}), 2, std::nullopt},
      {"infinite neighbour", Steps({0, -kInf}), 1.5, std::nullopt},
      {"one point, on it", Trace{{5e9}, {-3}}, 5e9, -3.0},
      {"one point, beside it", Trace{{5e9}, {-3}}, 5.1e9, std::nullopt},
      {"empty", Trace{}, 1, std::nullopt},
      {"NaN frequency", ramp, kNaN, std::nullopt},
      // A step (two points at one frequency) reads its first point there, its second after.
      {"step, on it", Trace{{1, 2, 2, 3}, {0, 0, 5, 5}}, 2, 0.0},
      {"step, after it", Trace{{1, 2, 2, 3}, {0, 0, 5, 6}}, 2.5, 5.5},
      {"longer value column", Trace{{1, 2}, {0, 2, 100}}, 2, 2.0},
      {"shorter value column", Trace{{1, 2, 3}, {0, 2}}, 2.5, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<double> got = ValueAt(c.trace.Span(), c.f);
    // Presence is compared first and stops the case, so *c.expected below is only read when both
    // sides hold a value.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << Show(got);
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.expected);
    }
  }
}

// At 1.25 each part interpolates a quarter of the way: real 0 + 1 x 0.25 = 0.25, imaginary 4 + (2
// - 4) x 0.25 = 3.5. A gap in either part, or a frequency outside, gives no value.
TEST(MarkerSearch, ComplexValueAtInterpolatesBothPartsAndNeedsBoth) {
  const std::vector<double> f{1, 2, 3};
  const std::vector<double> re{0, 1, 2};
  const std::vector<double> im{4, 2, kNaN};
  const auto mid = ComplexValueAt(f, re, im, 1.25);
  ASSERT_TRUE(mid);
  EXPECT_DOUBLE_EQ(mid->real(), 0.25);
  EXPECT_DOUBLE_EQ(mid->imag(), 3.5);
  EXPECT_FALSE(ComplexValueAt(f, re, im, 2.5));  // the imaginary part has a gap there
  EXPECT_FALSE(ComplexValueAt(f, re, im, 0.5));
  // The shortest column sets the points: the third point is not there.
  EXPECT_FALSE(ComplexValueAt(f, re, std::vector<double>{4, 2}, 2.5));
}

// Returns a stored index. At 3, halfway between frequencies 2 and 4, the lower frequency wins
// (index 1). Reversed, frequency 2 stays at index 1 and frequency 1 moves to index 2. Only an
// empty trace or a NaN frequency gives none.
TEST(MarkerSearch, NearestPointIsTheCloserNeighbourAndTheLowerOnATie) {
  struct Case {
    const char* what;
    Trace trace;
    double f;
    std::optional<std::size_t> expected;
  };
  const Trace t{{1, 2, 4}, {0, 0, 0}};
  const Case cases[] = {
      {"nearer the lower", t, 2.9, 1},
      {"nearer the upper", t, 3.1, 2},
      {"halfway", t, 3, 1},
      {"on a point", t, 4, 2},
      {"below", t, -7, 0},
      {"above", t, 70, 2},
      {"descending halfway", Reversed(t), 3, 1},
      {"descending below", Reversed(t), 0, 2},
      {"one point", Trace{{5}, {kNaN}}, 9, 0},
      {"empty", Trace{}, 1, std::nullopt},
      {"NaN", t, kNaN, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NearestPoint(c.trace.Span(), c.f), c.expected);
  }
}

// Gaps are skipped, and among equal extremes the lowest frequency wins. In "equal maxima,
// descending" the 7s at indices 1, 3, 4 move to 5, 3, 2, and the lowest frequency is now index 5.
TEST(MarkerSearch, MaximumAndMinimumStepOverGapsAndTheLowestFrequencyWinsATie) {
  struct Case {
    const char* what;
    Trace trace;
    std::optional<std::size_t> max;
    std::optional<std::size_t> min;
  };
  const Case cases[] = {
      {"plain", Steps({1, 5, -2, 3}), 1, 2},
      {"flat", Steps({2, 2, 2}), 0, 0},
      {"flat, descending", Reversed(Steps({2, 2, 2})), 2, 2},
      {"equal maxima", Steps({0, 7, 1, 7, 7, -1, -1}), 1, 5},
      {"equal maxima, descending", Reversed(Steps({0, 7, 1, 7, 7, -1, -1})), 5, 1},
      {"NaN runs", Steps({kNaN, kNaN, 3, kNaN, 9, kNaN, -4, kNaN}), 4, 6},
      {"infinities are gaps", Steps({1, kInf, -kInf, 0}), 0, 3},
      {"one point", Steps({4}), 0, 0},
      {"all gaps", Steps({kNaN, kNaN}), std::nullopt, std::nullopt},
      {"empty", Trace{}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto max = FindMaximum(c.trace.Span());
    const auto min = FindMinimum(c.trace.Span());
    // Both must match in presence before any index is read; with no finite point neither exists.
    ASSERT_EQ(max.has_value(), c.max.has_value());
    ASSERT_EQ(min.has_value(), c.min.has_value());
    // A trace of only gaps has no extremes, so there is nothing more to compare.
    if (!max) continue;
    EXPECT_EQ(max->index, *c.max);
    EXPECT_EQ(min->index, *c.min);
    // The reported frequency and value must be those stored at the reported index.
    EXPECT_EQ(max->frequency, c.trace.f[*c.max]);
    EXPECT_EQ(max->value, c.trace.v[*c.max]);
    EXPECT_EQ(min->value, c.trace.v[*c.min]);
  }
}

// A peak is a run of equal finite values whose neighbouring runs, gaps skipped, are both lower. It
// is reported at the run's near end in the walking direction, and the run holding the start is
// never reported.
TEST(MarkerSearch, NextPeakWalksFromPeakToPeakOverPlateausAndGaps) {
  struct Case {
    const char* what;
    Trace trace;
    std::size_t from;
    SearchDirection dir;
    std::optional<std::size_t> expected;
  };
  //                            0  1  2  3  4  5  6  7  8  9
  const Trace hills = Steps({0, 3, 1, 5, 5, 2, 4, 4, 4, 7});
  // Worked case: from 9 leftwards, 4, 4, 4 has 7 behind it, so it is no peak. The 5, 5 run at
  // indices 4 and 3 has 2 and 1 beside it, so the answer is its near end, index 4.
  const Case cases[] = {
      {"first peak", hills, 0, kRight, 1},
      {"from a peak to the next", hills, 1, kRight, 3},
      {"a plateau peak is met at its near end", hills, 9, kLeft, 4},
      {"the plateau of the start is passed over", hills, 3, kRight, std::nullopt},
      {"leftwards from a plateau", hills, 4, kLeft, 1},
      // 4, 4, 4 climbs on to 7: a shoulder, not a peak; 7 is the last point.
      {"shoulder and end", hills, 5, kRight, std::nullopt},
      {"nothing left of the first peak", hills, 1, kLeft, std::nullopt},
      {"flat", Steps({2, 2, 2, 2}), 1, kRight, std::nullopt},
      {"rising", Steps({1, 2, 3}), 0, kRight, std::nullopt},
      {"one point", Steps({1}), 0, kLeft, std::nullopt},
      {"past the end", hills, 10, kLeft, std::nullopt},
      {"gaps between neighbours", Steps({0, kNaN, 3, kNaN, kNaN, 1}), 0, kRight, 2},
      {"a gap inside a plateau", Steps({0, 5, kNaN, 5, 1}), 0, kRight, 1},
      {"a gap inside a plateau, leftwards", Steps({0, 5, kNaN, 5, 1}), 4, kLeft, 3},
      {"from a gap", Steps({0, 4, kNaN, 6, 2}), 2, kRight, 3},
      // Leftwards the neighbour behind the gap is 6, so 4 is no peak.
      {"from a gap, leftwards", Steps({0, 4, kNaN, 6, 2}), 2, kLeft, std::nullopt},
      {"from a gap inside a plateau", Steps({0, 5, kNaN, 5, 1, 3, 0}), 2, kRight, 5},
      // Stored high to low, right is towards index 0.
      {"descending", Reversed(hills), 9, kRight, 8},
      {"descending, from a peak", Reversed(hills), 8, kRight, 6},
      {"descending, leftwards", Reversed(hills), 0, kLeft, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto got = FindNextPeak(c.trace.Span(), c.from, c.dir);
    // On a mismatch the found index, or 0 when there is none, goes into the message.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << (got ? got->index : 0);
    if (!got) continue;
    EXPECT_EQ(got->index, *c.expected);
    // The value and frequency reported must belong to the expected index.
    EXPECT_EQ(got->value, c.trace.v[*c.expected]);
    EXPECT_EQ(got->frequency, c.trace.f[*c.expected]);
  }
}

// A crossing is the nearest frequency strictly past `from` where the line through the finite
// points equals the target. Touching it at a point counts, and gaps are bridged: "across a gap"
// joins 0 at 1 to 10 at 4, giving 2.5.
TEST(MarkerSearch, CrossingIsTheFirstFrequencyStrictlyBeyondWhereTheTraceTakesTheTarget) {
  struct Case {
    const char* what;
    Trace trace;
    double from;
    double target;
    SearchDirection dir;
    std::optional<double> expected;
  };
  // Zigzag: 0, 10, 0, 10, 0 at frequencies 1 to 5, so target 5 is crossed at every half step.
  const Trace zigzag = Steps({0, 10, 0, 10, 0});
  const Trace ramp = Steps({0, 10, 20, 30});
  const Case cases[] = {
      {"inside a segment", zigzag, 1, 5, kRight, 1.5},
      {"the start itself does not count", zigzag, 1.5, 5, kRight, 2.5},
      {"leftwards", zigzag, 4.2, 5, kLeft, 3.5},
      {"exactly at a point", zigzag, 1, 10, kRight, 2.0},
      {"past a point on the target", zigzag, 2, 10, kRight, 4.0},
      {"exactly at a point, leftwards", zigzag, 3, 10, kLeft, 2.0},
      {"never reached", zigzag, 1, 11, kRight, std::nullopt},
      {"nothing beyond", zigzag, 5, 5, kRight, std::nullopt},
      {"from below the trace", zigzag, -3, 0, kRight, 1.0},
      {"from above the trace", zigzag, 8, 0, kLeft, 5.0},
      {"from above, rightwards", zigzag, 8, 0, kRight, std::nullopt},
      {"a touch counts", Steps({0, 10, 0}), 1, 10, kRight, 2.0},
      {"a flat run on the target: its first point", Steps({0, 5, 5, 5, 0}), 1, 5, kRight, 2.0},
      {"inside a flat run on the target", Steps({0, 5, 5, 5, 0}), 2.5, 5, kRight, 3.0},
      {"across a gap", Steps({0, kNaN, kNaN, 10}), 1, 5, kRight, 2.5},
      {"a gap on the target point", Steps({0, kNaN, 10}), 1, kNaN, kRight, std::nullopt},
      {"descending", Reversed(ramp), 1, 15, kRight, 2.5},
      {"descending, leftwards", Reversed(ramp), 4, 15, kLeft, 2.5},
      {"descending, at a point", Reversed(ramp), 4, 10, kLeft, 2.0},
      {"one point", Steps({5}), 0, 5, kRight, 1.0},
      {"one point, from it", Steps({5}), 1, 5, kRight, std::nullopt},
      {"empty", Trace{}, 0, 5, kRight, std::nullopt},
  };
  // As in the other tables, presence is checked before the value is read.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto got = FindCrossing(c.trace.Span(), c.from, c.target, c.dir);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << Show(got);
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.expected);
    }
  }
}

// The level is the value read at the marker minus n, and the edges are the nearest crossings of
// that level on each side. Worked case: peak at 3 is 0, so with n = 3 the level is -3. From -10 at
// 2 to 0 at 3 the line crosses at 2 + 7/10 = 2.7.
TEST(MarkerSearch, BandwidthHasBothEdgesCentreAndQOrSaysWhatIsMissing) {
  struct Case {
    const char* what;
    Trace trace;
    double marker;
    double n;
    std::optional<double> lower, upper;
    std::string problem;
  };
  const Trace peak = Steps({-20, -10, 0, -10, -20});
  const Case cases[] = {
      {"edges on points", Steps({-10, -3, 0, -3, -10}), 3, 3, 2.0, 4.0, ""},
      {"interpolated edges", peak, 3, 3, 2.7, 3.3, ""},
      {"6 dB", peak, 3, 6, 2.4, 3.6, ""},
      {"descending", Reversed(peak), 3, 3, 2.7, 3.3, ""},
      {"marker between points", peak, 2.5, 3, 2.2, 3.8, ""},
      {"notch", Steps({0, -10, -20, -10, 0}), 3, -3, 2.7, 3.3, ""},
      {"falling only", Steps({0, -1, -10}), 1, 3, std::nullopt, 2 + 2.0 / 9,
       "no crossing below the marker"},
      {"rising only", Steps({-10, -1, 0}), 3, 3, 2 - 2.0 / 9, std::nullopt,
       "no crossing above the marker"},
      {"flat", Steps({1, 1, 1}), 2, 3, std::nullopt, std::nullopt,
       "no crossing on either side of the marker"},
      {"outside", peak, 9, 3, std::nullopt, std::nullopt, "no data at the marker"},
      {"on a gap", Steps({0, kNaN, 0}), 2, 3, std::nullopt, std::nullopt, "no data at the marker"},
      {"one point", Steps({0}), 1, 3, std::nullopt, std::nullopt,
       "no crossing on either side of the marker"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // "notch" uses n = -3: the marker value -20 gives level -17, crossed at 2.7 and 3.3, the same
    // as the peak.
    const NdbBandwidth bw = FindBandwidth(c.trace.Span(), c.marker, c.n);
    EXPECT_EQ(bw.problem, c.problem);
    // Complete() must hold exactly when no problem text is given.
    EXPECT_EQ(bw.Complete(), c.problem.empty());
    ASSERT_EQ(bw.lower.has_value(), c.lower.has_value()) << Show(bw.lower);
    ASSERT_EQ(bw.upper.has_value(), c.upper.has_value()) << Show(bw.upper);
    if (bw.lower) {
      EXPECT_NEAR(*bw.lower, *c.lower, 1e-12);
    }
    if (bw.upper) {
      EXPECT_NEAR(*bw.upper, *c.upper, 1e-12);
    }
    // With both edges: centre is the midpoint, bandwidth the distance, q their ratio. For 2.7 and
    // 3.3 that is centre 3, width 0.6, q 5.
    if (c.lower && c.upper) {
      const double centre = (*c.lower + *c.upper) / 2;
      const double width = *c.upper - *c.lower;
      EXPECT_NEAR(bw.centre, centre, 1e-12);
      EXPECT_NEAR(bw.bandwidth, width, 1e-12);
      EXPECT_NEAR(bw.q, centre / width, 1e-9);
      // The level must be the marker reading less n, read through ValueAt itself.
      EXPECT_DOUBLE_EQ(bw.level, *ValueAt(c.trace.Span(), c.marker) - c.n);
    } else {
      // An incomplete result shows no figures rather than stale ones.
      EXPECT_TRUE(std::isnan(bw.centre));
      // NaN, like the centre, whenever either edge is missing.
      EXPECT_TRUE(std::isnan(bw.bandwidth));
      EXPECT_TRUE(std::isnan(bw.q));
    }
  }
}

// The result spans every finite point between the two frequencies, taken in either order, plus the
// values read at the ends. In "ends only" these are 0.4 and 1.6. An end on a gap is left out, but
// an end outside the trace gives nothing.
TEST(MarkerSearch, RippleSpansThePointsBetweenAndTheValuesAtBothEnds) {
  struct Case {
    const char* what;
    Trace trace;
    double f1, f2;
    std::optional<double> min, max;
  };
  // Wavy: 0, 2, -1, 3, 1 at frequencies 1 to 5.
  const Trace wavy = Steps({0, 2, -1, 3, 1});
  const Case cases[] = {
      {"points and ends", wavy, 1.5, 4.5, -1.0, 3.0},
      {"ends only", wavy, 1.2, 1.8, 0.4, 1.6},
      {"either order", wavy, 4.5, 1.5, -1.0, 3.0},
      {"on points", wavy, 2, 3, -1.0, 2.0},
      {"one frequency", wavy, 2.5, 2.5, 0.5, 0.5},
      {"descending", Reversed(wavy), 1.5, 4.5, -1.0, 3.0},
      {"gaps passed over", Steps({0, kNaN, 5, kNaN, 1}), 1, 5, 0.0, 5.0},
      {"an end in a gap", Steps({0, kNaN, 5, 2}), 1.5, 4, 2.0, 5.0},
      {"only gaps", Steps({0, kNaN, kNaN, kNaN, 1}), 2, 4, std::nullopt, std::nullopt},
      {"past the end", wavy, 2, 5.5, std::nullopt, std::nullopt},
      {"before the start", wavy, 0.5, 2, std::nullopt, std::nullopt},
      {"one point", Steps({7}), 1, 1, 7.0, 7.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto got = FindRipple(c.trace.Span(), c.f1, c.f2);
    ASSERT_EQ(got.has_value(), c.min.has_value());
    if (!got) continue;
    EXPECT_DOUBLE_EQ(got->minimum, *c.min);
    EXPECT_DOUBLE_EQ(got->maximum, *c.max);
    // The ripple must equal maximum minus minimum.
    EXPECT_DOUBLE_EQ(got->ripple, *c.max - *c.min);
  }
}

// ---- Against a scan -------------------------------------------------------------------

// The finite points in frequency order, as the scans below see a trace.
struct Point {
  // The stored index is kept so scan results can be compared with the searches' indices.
  double f, v;
  std::size_t index;
};

// Sorts by frequency and breaks ties by stored index. finiteOnly drops NaN and infinite values,
// the same values the searches treat as gaps.
std::vector<Point> Sorted(const Trace& t, bool finiteOnly) {
  std::vector<Point> points;
  for (std::size_t k = 0; k < t.f.size(); ++k)
    if (!finiteOnly || std::isfinite(t.v[k])) points.push_back({t.f[k], t.v[k], k});
  std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
    return a.f < b.f || (a.f == b.f && a.index < b.index);
  });
  return points;
}

// An exact frequency match is tried first and takes the first point in sorted order; that point's
// gap gives none. Otherwise the value is interpolated strictly between neighbours. Only
// equal-length columns reach this scan.
std::optional<double> ScanValueAt(const Trace& t, double f) {
  const std::vector<Point> all = Sorted(t, false);
  for (const Point& p : all)
    if (p.f == f) return std::isfinite(p.v) ? std::optional<double>(p.v) : std::nullopt;
  for (std::size_t k = 1; k < all.size(); ++k) {
    const Point& a = all[k - 1];
    const Point& b = all[k];
    if (a.f < f && f < b.f) {
      // A gap at either end of the enclosing segment leaves the frequency unreadable.
      if (!std::isfinite(a.v) || !std::isfinite(b.v)) return std::nullopt;
      return a.v + (b.v - a.v) * (f - a.f) / (b.f - a.f);
    }
  }
  return std::nullopt;
}

// Every frequency where the polyline through the finite points takes `target`.
std::vector<double> ScanCrossings(const Trace& t, double target) {
  // Only finite points take part, so the polyline bridges every gap.
  const std::vector<Point> pts = Sorted(t, true);
  std::vector<double> out;
  for (std::size_t k = 0; k < pts.size(); ++k) {
    // A point exactly on the target is recorded here. The product below is then zero, so the same
    // crossing is never added twice.
    if (pts[k].v == target) out.push_back(pts[k].f);
    if (k == 0) continue;
    const Point& a = pts[k - 1];
    const Point& b = pts[k];
    // Negative only when the two points lie strictly on opposite sides of the target.
    if ((a.v - target) * (b.v - target) < 0)
      out.push_back(a.f + (b.f - a.f) * (target - a.v) / (b.v - a.v));
  }
  return out;
}

// Keeps the crossing nearest to `from` strictly on the chosen side, so a crossing at `from` itself
// is never returned.
std::optional<double> ScanCrossing(const Trace& t, double from, double target,
                                   SearchDirection dir) {
  std::optional<double> best;
  for (double f : ScanCrossings(t, target)) {
    if (dir == kRight && f > from && (!best || f < *best)) best = f;
    if (dir == kLeft && f < from && (!best || f > *best)) best = f;
  }
  return best;
}

std::optional<std::size_t> ScanPeak(const Trace& t, std::size_t from, SearchDirection dir) {
  std::vector<Point> all = Sorted(t, false);
  // Walking left is scanned as walking right over the reversed order.
  if (dir == kLeft) std::reverse(all.begin(), all.end());
  // Runs of equal finite values in walking order, gaps left out.
  struct Run {
    double v;
    std::size_t first;
  };
  std::vector<Run> runs;
  std::optional<std::size_t> startRun;  // the run of the last finite point up to `from`
  for (const Point& p : all) {
    // A new run starts only when a finite value differs from the last run. Gaps neither start nor
    // break a run, so 5, NaN, 5 is one plateau.
    if (std::isfinite(p.v) && (runs.empty() || runs.back().v != p.v))
      runs.push_back({p.v, p.index});
    // When `from` is a gap, this keeps the run before it. When nothing finite comes before `from`,
    // it stays empty and candidates start at the first run.
    if (p.index == from && !runs.empty()) startRun = runs.size() - 1;
  }
  // Candidates begin after the start's own run, so a plateau holding the start is passed over.
  const std::size_t firstCandidate = startRun ? *startRun + 1 : 0;
  // Starting at 1 and stopping before the last run gives every candidate two neighbours, so the
  // first and last runs are never peaks.
  for (std::size_t r = std::max<std::size_t>(firstCandidate, 1); r + 1 < runs.size(); ++r)
    if (runs[r - 1].v < runs[r].v && runs[r + 1].v < runs[r].v) return runs[r].first;
  return std::nullopt;
}

// Random traces: few distinct values so that ties, plateaus and crossings exactly at points
// are common; some gaps; strictly rising frequencies, stored either way round.
Trace RandomTrace(std::mt19937& rng) {
  // At least one point, so the min/max element calls in RandomFrequency always have a point to
  // read.
  const int n = std::uniform_int_distribution<int>(1, 30)(rng);
  // One trace in four gets continuous values. The rest use integers 0 to 4, which makes ties and
  // plateaus common.
  const bool smooth = rng() % 4 == 0;
  Trace t;
  double f = std::uniform_real_distribution<double>(0, 10)(rng);
  for (int k = 0; k < n; ++k) {
    // Each step is at least 0.1, so frequencies rise strictly and there are no steps.
    f += std::uniform_real_distribution<double>(0.1, 2)(rng);
    t.f.push_back(f);
    double v = smooth ? std::uniform_real_distribution<double>(-5, 5)(rng)
                      : static_cast<double>(std::uniform_int_distribution<int>(0, 4)(rng));
    // About one value in seven becomes a gap.
    if (rng() % 7 == 0) v = kNaN;
    t.v.push_back(v);
  }
  return rng() % 2 ? Reversed(t) : t;
}

// A frequency to start from or read at: outside the trace, on a point, or anywhere inside.
double RandomFrequency(std::mt19937& rng, const Trace& t) {
  // Reading the extremes keeps the draw correct for both storage orders.
  const auto [lo, hi] = std::minmax_element(t.f.begin(), t.f.end());
  switch (rng() % 3) {
    case 0:
      // Exactly on a stored frequency, to test exact matches.
      return t.f[rng() % t.f.size()];
    case 1:
      // Up to 1 beyond either end, so reads and searches from outside the trace are covered too.
      return std::uniform_real_distribution<double>(*lo - 1, *hi + 1)(rng);
    default:
      return std::uniform_real_distribution<double>(*lo, *hi)(rng);
  }
}

// The tolerance is 1e-12 relative to the expected value, with 1 as the floor.
void ExpectNear(std::optional<double> got, std::optional<double> want) {
  ASSERT_EQ(got.has_value(), want.has_value()) << Show(got) << " vs " << Show(want);
  if (got) {
    EXPECT_NEAR(*got, *want, 1e-12 * std::max(1.0, std::fabs(*want)));
  }
}

TEST(MarkerSearch, EverySearchAgreesWithAScanOnRandomTraces) {
  // A fixed seed makes every round reproducible.
  std::mt19937 rng(31);
  for (int round = 0; round < 800; ++round) {
    const Trace t = RandomTrace(rng);
    SCOPED_TRACE(::testing::Message() << "round " << round);
    const TraceSpan span = t.Span();
    const std::vector<Point> finite = Sorted(t, true);

    const auto max = FindMaximum(span);
    const auto min = FindMinimum(span);
    // Extremes must exist exactly when some finite point exists.
    ASSERT_EQ(max.has_value(), !finite.empty());
    if (max) {
      Point scanMax = finite[0];
      Point scanMin = finite[0];
      for (const Point& p : finite) {
        // Strict comparisons over frequency order keep the lowest frequency on a tie, as the
        // searches must.
        if (p.v > scanMax.v) scanMax = p;
        if (p.v < scanMin.v) scanMin = p;
      }
      EXPECT_EQ(max->index, scanMax.index);
      EXPECT_EQ(min->index, scanMin.index);
    }

    for (int probe = 0; probe < 4; ++probe) {
      const double f = RandomFrequency(rng, t);
      ExpectNear(ValueAt(span, f), ScanValueAt(t, f));

      // Half the targets are integers 0 to 4, which often equal stored values and so test
      // crossings exactly at points.
      const double target = rng() % 2 ? static_cast<double>(rng() % 5)
                                      : std::uniform_real_distribution<double>(-1, 5)(rng);
      for (SearchDirection dir : {kLeft, kRight})
        ExpectNear(FindCrossing(span, f, target, dir), ScanCrossing(t, f, target, dir));

      // A stored index, possibly a gap, so the start-from-a-gap rules are tested as well.
      const std::size_t from = rng() % t.f.size();
      for (SearchDirection dir : {kLeft, kRight}) {
        const auto peak = FindNextPeak(span, from, dir);
        const auto want = ScanPeak(t, from, dir);
        EXPECT_EQ(peak ? std::optional<std::size_t>(peak->index) : std::nullopt, want)
            << "from " << from << (dir == kLeft ? " left" : " right");
      }

      // With n = 1.5, each edge must equal the nearest crossing of (reading at f) - 1.5 on that
      // side.
      const NdbBandwidth bw = FindBandwidth(span, f, 1.5);
      if (const auto reference = ScanValueAt(t, f)) {
        ExpectNear(bw.lower, ScanCrossing(t, f, *reference - 1.5, kLeft));
        ExpectNear(bw.upper, ScanCrossing(t, f, *reference - 1.5, kRight));
      } else {
        // An unreadable marker frequency must be reported with this exact text.
        EXPECT_EQ(bw.problem, "no data at the marker");
      }

      const double f2 = RandomFrequency(rng, t);
      const auto ripple = FindRipple(span, f, f2);
      const double lo = std::min(f, f2);
      const double hi = std::max(f, f2);
      std::vector<double> values;
      // Ends add their interpolated values only where they can be read.
      for (double end : {lo, hi})
        if (const auto v = ScanValueAt(t, end)) values.push_back(*v);
      for (const Point& p : finite)
        if (lo <= p.f && p.f <= hi) values.push_back(p.v);
      // A ripple needs both ends inside the stored frequency range, whatever the storage order.
      const bool inside = lo >= *std::min_element(t.f.begin(), t.f.end()) &&
                          hi <= *std::max_element(t.f.begin(), t.f.end());
      // The result must exist exactly when the range is inside the trace and some value was
      // collected.
      ASSERT_EQ(ripple.has_value(), inside && !values.empty());
      if (ripple) {
        const auto [vmin, vmax] = std::minmax_element(values.begin(), values.end());
        EXPECT_NEAR(ripple->minimum, *vmin, 1e-12);
        EXPECT_NEAR(ripple->maximum, *vmax, 1e-12);
      }
    }
  }
}

}  // namespace
}  // namespace quill
