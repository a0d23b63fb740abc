#include "platform/polyline_decimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

using quill::DecimatePolyline;
using quill::KPointF;

struct ColumnSpan {
  double lo = INFINITY;
  double hi = -INFINITY;
};

std::map<double, ColumnSpan> Columns(const std::vector<KPointF>& pts) {
  std::map<double, ColumnSpan> cols;
  for (const KPointF& p : pts) {
    ColumnSpan& c = cols[std::floor(p.x)];
    c.lo = std::min(c.lo, p.y);
    c.hi = std::max(c.hi, p.y);
  }
  return cols;
}

// A noisy trace of 100,000 points over 1600 pixel columns, as a measured sweep gives.
std::vector<KPointF> DenseTrace() {
  std::vector<KPointF> pts;
  unsigned state = 12345;
  for (int i = 0; i < 100000; ++i) {
    state = state * 1103515245U + 12345U;
    const double noise = static_cast<double>((state >> 16) % 1000) / 50.0;
    pts.push_back({i * 0.016, 500 + 300 * std::sin(i * 1e-4) + noise});
  }
  return pts;
}

TEST(PolylineDecimation, KeepsWhatIsSeenOfADenseTrace) {
  const std::vector<KPointF> in = DenseTrace();
  std::vector<KPointF> out;
  DecimatePolyline(in, out);

  EXPECT_LE(out.size(), 4 * Columns(in).size());
  EXPECT_EQ(out.front(), in.front());
  EXPECT_EQ(out.back(), in.back());

  // Every kept point is an input point, in the input's order.
  std::size_t j = 0;
  for (const KPointF& p : out) {
    while (j < in.size() && !(in[j] == p))
      ++j;
    ASSERT_LT(j, in.size()) << "a point was invented or reordered";
  }

  // Each column spans the same rows as before.
  const auto before = Columns(in);
  const auto after = Columns(out);
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [col, span] : before) {
    EXPECT_EQ(after.at(col).lo, span.lo) << "column " << col;
    EXPECT_EQ(after.at(col).hi, span.hi) << "column " << col;
  }
}

TEST(PolylineDecimation, SparseAndBrokenLinesStayAsTheyAre) {
  std::vector<KPointF> out;
  const std::vector<KPointF> sparse = {{0, 0}, {3, 5}, {7, -2}, {7.5, 9}, {12, 1}};
  DecimatePolyline(sparse, out);
  EXPECT_EQ(out, sparse);

  // A gap (non-finite point) is kept so that the line stays broken there; the runs
  // on either side are reduced on their own.
  const std::vector<KPointF> broken = {{1.1, 0}, {1.2, 5},   {1.3, 1}, {1.4, 2},
                                       {1.5, 3}, {1.6, NAN}, {1.7, 4}, {1.8, 8}};
  DecimatePolyline(broken, out);
  ASSERT_EQ(out.size(), 6U);
  EXPECT_EQ(out[0], (KPointF{1.1, 0}));
  EXPECT_EQ(out[1], (KPointF{1.2, 5}));
  EXPECT_EQ(out[2], (KPointF{1.5, 3}));
  EXPECT_TRUE(std::isnan(out[3].y));
  EXPECT_EQ(out[4], (KPointF{1.7, 4}));
  EXPECT_EQ(out[5], (KPointF{1.8, 8}));

  DecimatePolyline({}, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
