// Every point is stored as S at 50 ohm whatever the file holds; expected values follow
// from the textbook formulas for one-port and decoupled two-port networks.
#include <gtest/gtest.h>

#include <complex>
#include <string>

#include "reader_test_util.h"

namespace {

using quill::test::ReadTouchstone;
using C = std::complex<double>;

double Gamma(double z) {
  return (z - 50.0) / (z + 50.0);
}

TEST(StoredAsS50, EveryKindAndImpedance) {
  struct Case {
    const char* text;
    C s11;
    C s22;
  };
  const Case cases[] = {
      // Y = 0.04 / 25 S
      {"# Hz Y RI R 25\n1 0.04 0\n", C(Gamma(625.0), 0), {}},
      {"# Hz Z RI R 50\n1 2 0\n", C(Gamma(100.0), 0), {}},  // Z = 2 * 50
      {"# Hz S RI R 75\n1 0 0\n", C(Gamma(75.0), 0), {}},   // matched to 75 ohm
      {"# Hz S RI R 50\n1 0.3 -0.2\n", C(0.3, -0.2), {}},   // unchanged
      {"# Hz S MA R 100\n1 0.3333333333333333 0\n", C(Gamma(200.0), 0), {}},
      // h11 = 2 * 50 ohm, h22 = 0.5 / 50 S, no coupling
      {"# Hz H RI R 50\n1 2 0 0 0 0 0 0.5 0\n", C(1.0 / 3, 0), C(1.0 / 3, 0)},
      // g11 = 0.5 / 50 S, g22 = 2 * 50 ohm
      {"# Hz G RI R 50\n1 0.5 0 0 0 0 0 2 0\n", C(1.0 / 3, 0), C(1.0 / 3, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto r = ReadTouchstone(c.text);
    ASSERT_TRUE(r.ok()) << r.error;
    const C* s = r.reader->ElementsAt(1);
    EXPECT_NEAR(std::abs(s[0] - c.s11), 0.0, 1e-14) << s[0];
    if (r.reader->PortCount() == 2) {
      EXPECT_NEAR(std::abs(s[3] - c.s22), 0.0, 1e-14) << s[3];
      EXPECT_NEAR(std::abs(s[1]), 0.0, 1e-14);
    }
  }
  EXPECT_NEAR(Gamma(625.0), 0.8518518518518519, 1e-15);
}

TEST(StoredAsS50, RenormalisedTwoPortKeepsReciprocityAndGoesBack) {
  // A reciprocal two-port at 75 ohm read from the file and stored at 50 ohm: still
  // reciprocal, and renormalising it by hand back to 75 ohm gives the file's numbers.
  const auto r = ReadTouchstone("# Hz S RI R 75\n1 0.1 0.2 0.7 -0.1 0.7 -0.1 0.05 -0.3\n");
  ASSERT_TRUE(r.ok()) << r.error;
  const C* s = r.reader->ElementsAt(1);
  EXPECT_NEAR(std::abs(s[1] - s[2]), 0.0, 1e-15);
  // back to 75 ohm: S' = (S - G)(I - G S)^-1 with G = gamma I, gamma = (75-50)/(75+50)
  const double g = 0.2;
  const C a = s[0] - g, b = s[1], c = s[2], d = s[3] - g;
  const C e = 1.0 - g * s[0], f = -g * s[1], h = -g * s[2], k = 1.0 - g * s[3];
  const C det = e * k - f * h;
  const C i11 = k / det, i12 = -f / det, i21 = -h / det, i22 = e / det;
  EXPECT_NEAR(std::abs(a * i11 + b * i21 - C(0.1, 0.2)), 0.0, 1e-14);
  EXPECT_NEAR(std::abs(c * i11 + d * i21 - C(0.7, -0.1)), 0.0, 1e-14);
  EXPECT_NEAR(std::abs(a * i12 + b * i22 - C(0.7, -0.1)), 0.0, 1e-14);
  EXPECT_NEAR(std::abs(c * i12 + d * i22 - C(0.05, -0.3)), 0.0, 1e-14);
}

TEST(StoredAsS50, ConversionErrors) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"# Hz H RI\n1 1 0\n", "H-parameters are supported for 2-ports only"},
      {"# Hz G RI\n1 1 0 1 0 1 0\n 1 0 1 0 1 0\n 1 0 1 0 1 0\n",
       "G-parameters are supported for 2-ports only"},
      {"# Hz Y RI\n1 -1 0\n", "Singular matrix"},  // I + 50 Y = 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadTouchstone(c.text).error, c.message);
  }
}

}  // namespace
