#include "netmath/gain_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/fp_errors.h"
#include "test_matrices.h"

namespace {

using netmath_test::EvalErrorOf;
using netmath_test::Square;

KComplexMatrix TwoPort(complex s11, complex s12, complex s21, complex s22) {
  return Square({{s11, s12}, {s21, s22}});
}

TEST(GainFigures, DocumentedCases) {
  struct Case {
    const char* what;
    KComplexMatrix s;
    double gmax, k, b1, msg;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"unilateral", TwoPort(0.0, 0.0, 10.0, 0.0), 100.0, nan, 1.0, 1e101},
      {"K = 2.6", TwoPort(0.0, 0.1, 2.0, 0.0), 4.0, 2.6, 0.96, 20.0},
      {"K = 1 is not above 1", TwoPort(0.0, 0.5, 2.0, 0.0), 4.0, 1.0, 0.0, 4.0},
      {"no transmission", TwoPort(0.0, 0.3, 0.0, 0.0), 0.0, nan, 1.0, 0.0},
      {"potentially unstable", TwoPort(0.9, 0.2, 3.0, 0.9), 15.0, (1 - 1.62 + 0.0441) / 1.2,
       1 + 0.81 - 0.81 - 0.0441, 15.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(GMax(c.s), c.gmax, 1e-12 * c.gmax) << c.what;
    EXPECT_NEAR(StabilityB1(c.s), c.b1, 1e-15) << c.what;
    EXPECT_NEAR(MSG(c.s), c.msg, 1e-12 * c.msg) << c.what;
    if (!std::isnan(c.k)) {
      EXPECT_NEAR(StabilityK(c.s), c.k, 1e-14) << c.what;
    }
  }
}

TEST(GainFigures, KWithoutTransmissionIsADivisionError) {
  const std::string divide = "Processor Error: float divide by zero";
  EXPECT_EQ(EvalErrorOf([] {
              quill::fp::Guarded([] { return StabilityK(TwoPort(0.0, 0.0, 10.0, 0.0)); });
            }),
            divide);
  // A unilateral device with a fully reflecting port divides by 1 - |S11|^2 = 0.
  EXPECT_EQ(
      EvalErrorOf([] { quill::fp::Guarded([] { return GMax(TwoPort(1.0, 0.0, 2.0, 0.5)); }); }),
      divide);
}

TEST(GainFigures, LargeKBranchesAndLimit) {
  // S11 = S22 = 0, S21 = 1: K = (1 + |S12|^2) / (2 |S12|), so |S12| = 1e-8 gives about 5e7.
  const KComplexMatrix huge = TwoPort(0.0, 1e-8, 1.0, 0.0);
  const double k = (1.0 + 1e-16) / (2.0 * 1e-8);
  EXPECT_DOUBLE_EQ(GMax(huge), 1e8 * 0.5 / k);
  EXPECT_EQ(StabilityK(huge), 1000.0);
  // |S12| = 2e-4: K is about 2500, reported as 1000, while GMax uses the unlimited value.
  const KComplexMatrix large = TwoPort(0.0, 2e-4, 1.0, 0.0);
  EXPECT_EQ(StabilityK(large), 1000.0);
  // A matched lossless through with S12 = x, S21 = 1 has K = (x + 1/x) / 2 and a maximum
  // gain of exactly 1 for every x; K - sqrt(K^2 - 1) must not cancel on the way.
  for (double x : {0.5, 1e-2, 2e-4, 1e-6}) {
    EXPECT_NEAR(GMax(TwoPort(0.0, x, 1.0, 0.0)), 1.0, 1e-14) << x;
  }
}

TEST(GainFigures, Vswr) {
  struct Case {
    complex s11;
    double vswr;
  };
  const Case cases[] = {{0.5, 3.0},
                        {complex(0.0, -0.5), 3.0},
                        {0.0, 1.0},
                        {1.0, 1e15},
                        {complex(0.0, 1.0), 1e15},
                        {1.2, -11.0},
                        {1.0 + 1e-16, 1e15},
                        {1.0 + 4e-15, (2.0 + 4e-15) / (1.0 - (1.0 + 4e-15))}};
  for (const auto& c : cases) {
    KComplexMatrix s = TwoPort(0.3, 0.0, 0.0, c.s11);
    EXPECT_NEAR(VSWR(s, 2), c.vswr, 1e-9 * std::fabs(c.vswr)) << c.s11.real();
  }
  EXPECT_EQ(VSWR(Square({{0.5}}), 1), 3.0);
}

}  // namespace
