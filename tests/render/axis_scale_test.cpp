// Automatic axis scaling: nice linear limits and steps, decade limits, label widths.

#include <gtest/gtest.h>

#include "render/axis_scale.h"

namespace quill {
namespace {

struct LinearCase {
  double a, b;
  double low, high, step;
};

TEST(AxisScale, NiceScaleRoundsOutwardsToNiceSteps) {
  // Reversed limits such as 9.3 .. 0 are expected to stay reversed, with a negative step of -2;
  // equal limits 3 .. 3 are expected to widen to 2.98 .. 3.02.
  const LinearCase cases[] = {
      {0, 9.3, 0, 10, 2},       {-45.2, -3.1, -50, 0, 10}, {0.5, 0.52, 0.5, 0.52, 0.005},
      {3, 3, 2.98, 3.02, 0.01}, {1, 10, 0, 10, 2},         {0, 0.95, 0, 1, 0.2},
      {0, 2.2, 0, 2.5, 0.5},    {0, 3.7, 0, 4, 1},         {9.3, 0, 10, 0, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
    const KNiceScale s = NiceScale(c.a, c.b, 5, false, false);
    // A tolerance, not equality, because steps like 0.005 and 0.01 have no exact binary double.
    EXPECT_NEAR(s.low, c.low, 1e-12);
    EXPECT_NEAR(s.high, c.high, 1e-12);
    EXPECT_NEAR(s.Step(), c.step, 1e-12);
  }
}

TEST(AxisScale, LogScaleInWholeDecades) {
  struct Case {
    double a, b, low, high;
    int k;
  };
  // The limits are decade exponents: 1e-3 .. 1e2 gives -3 .. 2. A lower bound of 0 is expected to
  // give -40 with 10 decades per division.
  const Case cases[] = {
      {1e-3, 1e2, -3, 2, 1}, {1e-12, 1e12, -15, 15, 5}, {2, 700, 0, 3, 1}, {0, 10, -40, 10, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
    const KLogScale s = LogScale(c.a, c.b, 5, false);
    EXPECT_DOUBLE_EQ(s.low, c.low);
    EXPECT_DOUBLE_EQ(s.high, c.high);
    EXPECT_EQ(s.decadesPerDivision, c.k);
  }
}

TEST(AxisScale, TicksAndLabels) {
  EXPECT_EQ(LinearTicks(0, 10, 2), (std::vector<double>{0, 2, 4, 6, 8, 10}));
  // The last multiple stops 5 % short: the maximum gets its own tick.
  EXPECT_EQ(LinearTicks(0, 9.5, 2), (std::vector<double>{0, 2, 4, 6, 8, 9.5}));
  // A descending range with a negative step is expected to give descending ticks.
  EXPECT_EQ(LinearTicks(10, 0, -5), (std::vector<double>{10, 5, 0}));
  EXPECT_EQ(FormatDecade(-3), ".001");
  EXPECT_EQ(FormatDecade(6), "1e+06");
  // 0.1 + 0.2 - 0.3 is about 5.55e-17 in doubles, not zero, yet at step 0.1 it must print "0".
  EXPECT_EQ(FormatAxisNumber(0.1 + 0.2 - 0.3, 0.1), "0");
  EXPECT_EQ(LabelWidth(-50, 0, 10, false), 5);  // "-50" + 2
  EXPECT_EQ(LabelWidth(-3, 2, 1, true), 6);     // ".001" + 2
}

}  // namespace
}  // namespace quill
