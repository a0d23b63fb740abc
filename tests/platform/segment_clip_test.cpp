#include "platform/segment_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using quill::ClipSegment;
using quill::ClipSegmentParameters;
using quill::CutSegment;
using quill::Finite;
using quill::KPointF;
using quill::KRectF;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct ClipCase {
  const char* name;
  KRectF rect;
  KPointF a, b;
  bool kept;
  KPointF wantA, wantB;  // the cut ends when kept; otherwise a and b unchanged
};

const KRectF kBox{0.0, 0.0, 10.0, 10.0};
const KRectF kLimit{-1.0e6, -1.0e6, 1.0e6, 1.0e6};

// Every way a segment meets a box: wholly inside or outside, across each edge and in
// either direction, through and at a corner, lying on an edge, of zero length, with an
// end that is no number, and with ends far beyond the box.
const ClipCase kCases[] = {
    {"inside", kBox, {2, 3}, {8, 7}, true, {2, 3}, {8, 7}},
    {"outside left", kBox, {-5, 2}, {-1, 8}, false, {}, {}},
    {"outside below", kBox, {2, 11}, {8, 20}, false, {}, {}},
    {"misses the corner", kBox, {-5, 6}, {6, 20}, false, {}, {}},
    {"crosses left edge", kBox, {-5, 5}, {5, 5}, true, {0, 5}, {5, 5}},
    {"crosses right edge", kBox, {5, 5}, {15, 5}, true, {5, 5}, {10, 5}},
    {"crosses top edge", kBox, {5, -5}, {5, 5}, true, {5, 0}, {5, 5}},
    {"crosses bottom edge", kBox, {5, 5}, {5, 15}, true, {5, 5}, {5, 10}},
    {"through both sides", kBox, {-5, 5}, {15, 5}, true, {0, 5}, {10, 5}},
    {"through both sides backwards", kBox, {15, 5}, {-5, 5}, true, {10, 5}, {0, 5}},
    {"slanted across two edges", kBox, {-2, 4}, {6, 12}, true, {0, 6}, {4, 10}},
    {"corner to corner", kBox, {-5, -5}, {15, 15}, true, {0, 0}, {10, 10}},
    {"touches a corner only", kBox, {-5, 5}, {5, -5}, true, {0, 0}, {0, 0}},
    {"lies on an edge", kBox, {-5, 0}, {15, 0}, true, {0, 0}, {10, 0}},
    {"parallel outside", kBox, {-5, -1}, {15, -1}, false, {}, {}},
    {"zero length inside", kBox, {3, 3}, {3, 3}, true, {3, 3}, {3, 3}},
    {"zero length on an edge", kBox, {10, 3}, {10, 3}, true, {10, 3}, {10, 3}},
    {"zero length outside", kBox, {11, 3}, {11, 3}, false, {}, {}},
    {"NaN start", kBox, {kNaN, 5}, {5, 5}, false, {}, {}},
    {"NaN end", kBox, {5, 5}, {5, kNaN}, false, {}, {}},
    {"infinite end", kBox, {5, 5}, {kInf, 5}, false, {}, {}},
    // The box is far narrower than the precision of such ends: what is kept is the
    // crossing point, inside the box.
    {"huge ends across", kBox, {-1.0e300, 5}, {1.0e300, 5}, true, {0, 5}, {0, 5}},
    {"huge end outside", kBox, {11, 5}, {1.0e300, -1.0e300}, false, {}, {}},
    {"device limit crossed", kLimit, {0, 0}, {4.0e6, -2.0e6}, true, {0, 0}, {1.0e6, -0.5e6}},
    {"device limit from far away", kLimit, {-3.0e12, 0}, {0, 0}, true, {-1.0e6, 0}, {0, 0}},
};

bool Same(double x, double y) {
  return (std::isnan(x) && std::isnan(y)) || x == y;
}

TEST(SegmentClip, TableOfCases) {
  for (const ClipCase& c : kCases) {
    SCOPED_TRACE(c.name);
    KPointF a = c.a;
    KPointF b = c.b;
    ASSERT_EQ(ClipSegment(a, b, c.rect), c.kept);
    const KPointF wantA = c.kept ? c.wantA : c.a;
    const KPointF wantB = c.kept ? c.wantB : c.b;
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(c.rect.right));
    if (c.kept) {
      EXPECT_NEAR(a.x, wantA.x, tolerance);
      EXPECT_NEAR(a.y, wantA.y, tolerance);
      EXPECT_NEAR(b.x, wantB.x, tolerance);
      EXPECT_NEAR(b.y, wantB.y, tolerance);
      // What is kept lies within the box, edges included.
      for (const KPointF p : {a, b}) {
        EXPECT_GE(p.x, c.rect.left - tolerance);
        EXPECT_LE(p.x, c.rect.right + tolerance);
        EXPECT_GE(p.y, c.rect.top - tolerance);
        EXPECT_LE(p.y, c.rect.bottom + tolerance);
      }
    } else {
      EXPECT_TRUE(Same(a.x, wantA.x) && Same(a.y, wantA.y));
      EXPECT_TRUE(Same(b.x, wantB.x) && Same(b.y, wantB.y));
    }
  }
}

// An end already inside is kept to the bit, so consecutive cut segments still join
// into one line.
TEST(SegmentClip, EndsInsideStayExact) {
  KPointF a{0.1, 0.7};
  KPointF b{25.3, 0.2};
  ASSERT_TRUE(ClipSegment(a, b, kBox));
  EXPECT_EQ(a, (KPointF{0.1, 0.7}));
  EXPECT_EQ(b.x, 10.0);

  KPointF c{-4.9, 0.3};
  KPointF d{9.9, 9.7};
  ASSERT_TRUE(ClipSegment(c, d, kBox));
  EXPECT_EQ(d, (KPointF{9.9, 9.7}));
  EXPECT_EQ(c.x, 0.0);
}

// The draw layer cuts to a rectangle and then to a circle on the same parameter range:
// the rectangle only ever narrows what an earlier cut left.
TEST(SegmentClip, ParametersNarrowAnEarlierRange) {
  const KPointF a{-10, 5};
  const KPointF b{30, 5};  // the box spans t = 0.25 ... 0.5

  double t0 = 0.0;
  double t1 = 1.0;
  ASSERT_TRUE(ClipSegmentParameters(a, b, kBox, t0, t1));
  EXPECT_DOUBLE_EQ(t0, 0.25);
  EXPECT_DOUBLE_EQ(t1, 0.5);

  t0 = 0.3;
  t1 = 0.9;
  ASSERT_TRUE(ClipSegmentParameters(a, b, kBox, t0, t1));
  EXPECT_DOUBLE_EQ(t0, 0.3);
  EXPECT_DOUBLE_EQ(t1, 0.5);

  t0 = 0.6;
  t1 = 1.0;
  EXPECT_FALSE(ClipSegmentParameters(a, b, kBox, t0, t1));

  t0 = 0.0;
  t1 = 0.2;
  EXPECT_FALSE(ClipSegmentParameters(a, b, kBox, t0, t1));

  KPointF ca = a;
  KPointF cb = b;
  CutSegment(ca, cb, 0.25, 0.5);
  EXPECT_EQ(ca, (KPointF{0, 5}));
  EXPECT_EQ(cb, (KPointF{10, 5}));
  CutSegment(ca, cb, 0.0, 1.0);
  EXPECT_EQ(ca, (KPointF{0, 5}));
  EXPECT_EQ(cb, (KPointF{10, 5}));
}

TEST(SegmentClip, FiniteNeedsBothCoordinates) {
  EXPECT_TRUE(Finite({0.0, -1.0e308}));
  EXPECT_FALSE(Finite({kNaN, 0.0}));
  EXPECT_FALSE(Finite({0.0, kNaN}));
  EXPECT_FALSE(Finite({-kInf, 0.0}));
  EXPECT_FALSE(Finite({0.0, kInf}));
}

}  // namespace
