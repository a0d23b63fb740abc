/*
 * Checks the library's complex type. Division must stay finite for operands near the ends of the
 * double range, and division by zero must surface as a processor error through the floating-point
 * guard. It also pins arg at signed zeros, and covers modulus, norm, conjugate, polar form and the
 * round trip through std::complex.
 */
#include "netmath/complex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/fp_errors.h"
#include "test_matrices.h"

namespace {

using netmath_test::EvalErrorOf;
using netmath_test::Near;

TEST(Complex, DivisionNeverOverflowsInIntermediates) {
  struct Case {
    complex a, b, expected;
  };
  // In the first case a naive |b|^2 is 2e600, which overflows to infinity, yet the quotient must
  // come out as exactly 1.
  const Case cases[] = {
      {{1e300, 1e300}, {1e300, 1e300}, {1.0, 0.0}},
      {{1e300, -1e300}, {0.0, 1e300}, {-1.0, -1.0}},
      {{1e-300, 1e-300}, {1e-300, -1e-300}, {0.0, 1.0}},
      {{3.0, 4.0}, {1.0, 2.0}, {2.2, -0.4}},
      {{3.0, 4.0}, {2.0, 1.0}, {2.0, 1.0}},
  };
  for (const auto& c : cases) {
    const complex q = quill::fp::Guarded([&] { return c.a / c.b; });
    EXPECT_TRUE(Near(q, c.expected, 1e-15, 0)) << c.a.real() << " / " << c.b.real();
  }
}

TEST(Complex, DivisionByZeroRaisesTheDivisionFlag) {
  EXPECT_EQ(EvalErrorOf([] {
              // Making zero volatile keeps the division from being folded at compile time, so it
              // runs under the guard and raises the flag.
              volatile double zero = 0.0;
              quill::fp::Guarded([&] { return complex(1.0, 2.0) / complex(zero, -zero); });
            }),
            "Processor Error: float divide by zero");
}

TEST(Complex, PhaseOfZeroIsZeroWhateverTheSigns) {
  EXPECT_EQ(arg(complex(0.0, 0.0)), 0.0);
  // std::atan2(0, -0) is pi, so this arg must treat every signed zero specially and return 0.
  EXPECT_EQ(arg(complex(-0.0, 0.0)), 0.0);
  EXPECT_EQ(arg(complex(-0.0, -0.0)), 0.0);
  EXPECT_DOUBLE_EQ(arg(complex(-1.0, 0.0)), M_PI);
  EXPECT_DOUBLE_EQ(arg(complex(0.0, -2.0)), -M_PI / 2);
}

TEST(Complex, ModulusConjugateAndPolar) {
  const complex z(3.0, -4.0);
  EXPECT_EQ(abs(z), 5.0);
  EXPECT_EQ(norm(z), 25.0);
  EXPECT_EQ(conj(z), complex(3.0, 4.0));
  EXPECT_EQ(complex(2.5), complex(2.5, 0.0));
  EXPECT_TRUE(Near(polar(2.0, M_PI / 2), complex(0.0, 2.0), 1e-15, 1e-15));
  EXPECT_EQ(complex(z.ToStd()), z);
}

}  // namespace
