#include "netmath/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "netmath/matrix_ops.h"
#include "netmath/s_matrix.h"
#include "platform/fp_errors.h"
#include "test_matrices.h"

namespace {

using netmath_test::EvalErrorOf;
using netmath_test::MatricesIdentical;
using netmath_test::MatricesNear;
using netmath_test::Near;
using netmath_test::RandomS;
using netmath_test::Square;

const complex k50 = kReferenceImpedance50;

KComplexMatrix One(const complex& x) {
  return Square({{x}});
}

TEST(Conversions, OnePortValues) {
  struct Case {
    const char* what;
    void (*convert)(const KComplexMatrix&, KComplexMatrix&);
    complex in;
    complex expected;
  };
  const Case cases[] = {
      {"Y = 0.02 S is matched", [](auto& a, auto& b) { YToS(a, b, k50); }, 0.02, 0.0},
      {"Y = 0 is open", [](auto& a, auto& b) { YToS(a, b, k50); }, 0.0, 1.0},
      {"Z = 0 is short", [](auto& a, auto& b) { ZToS(a, b, k50); }, 0.0, -1.0},
      {"Z = 50 is matched", [](auto& a, auto& b) { ZToS(a, b, k50); }, 50.0, 0.0},
      {"S = 0 is 0.02 S", [](auto& a, auto& b) { SToY(a, k50, b); }, 0.0, 0.02},
      {"S = 1 is open", [](auto& a, auto& b) { SToY(a, k50, b); }, 1.0, 0.0},
      {"Y = 0.01 at 100 ohm", [](auto& a, auto& b) { YToS(a, b, complex(100.0)); }, 0.01, 0.0},
      {"Z = 25 at 25 ohm", [](auto& a, auto& b) { ZToS(a, b, complex(25.0)); }, 25.0, 0.0},
      {"S = 0 from 75 to 50 ohm", [](auto& a, auto& b) { RenormalizeS(a, complex(75.0), k50, b); },
       0.0, 0.2},
      {"S = 0.2 from 50 to 75 ohm",
       [](auto& a, auto& b) { RenormalizeS(a, k50, complex(75.0), b); }, 0.2, 0.0},
      {"50 to 50 is a copy", [](auto& a, auto& b) { RenormalizeS(a, k50, k50, b); },
       complex(0.3, -0.4), complex(0.3, -0.4)},
  };
  for (const auto& c : cases) {
    KComplexMatrix out;
    c.convert(One(c.in), out);
    ASSERT_EQ(out.Rows(), 1U) << c.what;
    EXPECT_TRUE(Near(out(1, 1), c.expected, 1e-15, 1e-16)) << c.what;
  }
}

TEST(Conversions, SingularInputsThrowTheMatrixMessage) {
  KComplexMatrix out;
  EXPECT_EQ(EvalErrorOf([&] { SToY(One(-1.0), k50, out); }), "Singular matrix");
  EXPECT_EQ(EvalErrorOf([&] {
              SToY(Square({{-1.0, 0.0}, {0.0, 0.5}}), k50, out);
            }),
            "Singular matrix");
  EXPECT_EQ(EvalErrorOf([&] { YToZ(Square({{0.1, 0.1}, {0.1, 0.1}}), out); }), "Singular matrix");
  EXPECT_EQ(EvalErrorOf([&] { YToS(One(-0.02), out, k50); }), "Singular matrix");
  EXPECT_EQ(EvalErrorOf([&] { ZToS(One(-50.0), out, k50); }), "Singular matrix");
  EXPECT_EQ(EvalErrorOf([&] { GToS(Square({{1.0, 2.0}, {2.0, 4.0}}), out); }), "Singular matrix");
  // Gamma = -0.2 from 75 ohm: I - Gamma S is singular for S = -5.
  EXPECT_EQ(EvalErrorOf([&] { RenormalizeS(One(-5.0), complex(75.0), k50, out); }),
            "Singular matrix");
  // A tiny nonzero pivot: S = -1 + 1e-62 gives I + S of modulus 1e-62.
  EXPECT_EQ(EvalErrorOf([&] { SToY(One(complex(-1.0, 1e-62)), k50, out); }),
            "Nearly singular matrix");
}

TEST(Conversions, HybridToS) {
  KComplexMatrix s;
  HToS(Square({{50.0, 0.0}, {0.0, 0.02}}), s);
  EXPECT_TRUE(MatricesNear(s, Square({{0.0, 0.0}, {0.0, 0.0}}), 0.0, 1e-16));

  // A series 25 ohm resistor: h = [[25, 1], [-1, 0]]; S11 = S22 = 25/125, S21 = S12 = 100/125.
  HToS(Square({{25.0, 1.0}, {-1.0, 0.0}}), s);
  EXPECT_TRUE(MatricesNear(s, Square({{0.2, 0.8}, {0.8, 0.2}}), 1e-15, 1e-16));

  // g is the inverse of h: the same resistor in g form gives the same S.
  KComplexMatrix g = Square({{25.0, 1.0}, {-1.0, 0.0}});
  g.Invert();
  KComplexMatrix s_from_g;
  GToS(g, s_from_g);
  EXPECT_TRUE(MatricesNear(s_from_g, s, 1e-15, 1e-16));
}

TEST(Conversions, ClosedFormsFromY) {
  // The same series 25 ohm resistor as an admittance matrix.
  const KComplexMatrix y = Square({{0.04, -0.04}, {-0.04, 0.04}});
  EXPECT_TRUE(Near(YToH(y, 1, 1), 25.0, 1e-15, 0));
  EXPECT_TRUE(Near(YToH(y, 1, 2), 1.0, 1e-15, 0));
  EXPECT_TRUE(Near(YToH(y, 2, 1), -1.0, 1e-15, 0));
  EXPECT_TRUE(Near(YToH(y, 2, 2), 0.0, 0, 1e-18));
  EXPECT_TRUE(Near(YToABCD(y, 1, 1), 1.0, 1e-15, 0));
  EXPECT_TRUE(Near(YToABCD(y, 1, 2), 25.0, 1e-15, 0));
  EXPECT_TRUE(Near(YToABCD(y, 2, 1), 0.0, 0, 1e-18));
  EXPECT_TRUE(Near(YToABCD(y, 2, 2), 1.0, 1e-15, 0));

  // A shunt-series-shunt network with a nonsingular Y: every closed form equals the
  // element of the matrix computed by inversion.
  const KComplexMatrix yn = Square({{complex(0.03, 0.01), complex(-0.01, 0.002)},
                                    {complex(0.05, -0.02), complex(0.02, -0.004)}});
  KComplexMatrix z;
  YToZ(yn, z);
  const complex detz = z(1, 1) * z(2, 2) - z(1, 2) * z(2, 1);
  // h from Z: h11 = det Z / z22, h12 = z12 / z22, h21 = -z21 / z22, h22 = 1 / z22.
  EXPECT_TRUE(Near(YToH(yn, 1, 1), detz / z(2, 2), 1e-13, 0));
  EXPECT_TRUE(Near(YToH(yn, 1, 2), z(1, 2) / z(2, 2), 1e-13, 0));
  EXPECT_TRUE(Near(YToH(yn, 2, 1), -z(2, 1) / z(2, 2), 1e-13, 0));
  EXPECT_TRUE(Near(YToH(yn, 2, 2), 1.0 / z(2, 2), 1e-13, 0));
  // g from Z: g11 = 1 / z11, g12 = -z12 / z11, g21 = z21 / z11, g22 = det Z / z11.
  EXPECT_TRUE(Near(YToG(yn, 1, 1), 1.0 / z(1, 1), 1e-13, 0));
  EXPECT_TRUE(Near(YToG(yn, 1, 2), -z(1, 2) / z(1, 1), 1e-13, 0));
  EXPECT_TRUE(Near(YToG(yn, 2, 1), z(2, 1) / z(1, 1), 1e-13, 0));
  EXPECT_TRUE(Near(YToG(yn, 2, 2), detz / z(1, 1), 1e-13, 0));
  // ABCD from Z: A = z11 / z21, B = det Z / z21, C = 1 / z21, D = z22 / z21.
  EXPECT_TRUE(Near(YToABCD(yn, 1, 1), z(1, 1) / z(2, 1), 1e-13, 0));
  EXPECT_TRUE(Near(YToABCD(yn, 1, 2), detz / z(2, 1), 1e-13, 0));
  EXPECT_TRUE(Near(YToABCD(yn, 2, 1), 1.0 / z(2, 1), 1e-13, 0));
  EXPECT_TRUE(Near(YToABCD(yn, 2, 2), z(2, 2) / z(2, 1), 1e-13, 0));
}

TEST(Conversions, ClosedFormsDivideByZeroAsProcessorError) {
  const KComplexMatrix no_y11 = Square({{0.0, 0.1}, {0.2, 0.3}});
  const KComplexMatrix no_y21 = Square({{0.1, 0.1}, {0.0, 0.3}});
  const KComplexMatrix no_y22 = Square({{0.1, 0.1}, {0.2, 0.0}});
  const std::string kDivide = "Processor Error: float divide by zero";
  for (unsigned i = 1; i <= 2; ++i) {
    for (unsigned j = 1; j <= 2; ++j) {
      EXPECT_EQ(EvalErrorOf([&] { quill::fp::Guarded([&] { return YToH(no_y11, i, j); }); }),
                kDivide);
      EXPECT_EQ(EvalErrorOf([&] { quill::fp::Guarded([&] { return YToG(no_y22, i, j); }); }),
                kDivide);
      EXPECT_EQ(EvalErrorOf([&] { quill::fp::Guarded([&] { return YToABCD(no_y21, i, j); }); }),
                kDivide);
    }
  }
  // h = [[-50, 0], [0, -0.02]] makes the determinant of HToS zero.
  KComplexMatrix s;
  EXPECT_EQ(EvalErrorOf([&] {
              quill::fp::Guarded([&] { HToS(Square({{-50.0, 0.0}, {0.0, 0.0}}), s); });
            }),
            kDivide);
}

TEST(Conversions, RenormalizeTwoPortWithoutTransmissionActsPerPort) {
  const KComplexMatrix s = Square({{complex(0.3, 0.1), 0.0}, {0.0, complex(-0.2, 0.5)}});
  KComplexMatrix out;
  RenormalizeS(s, complex(75.0), k50, out);
  for (unsigned p = 1; p <= 2; ++p) {
    KComplexMatrix one;
    RenormalizeS(One(s(p, p)), complex(75.0), k50, one);
    EXPECT_TRUE(Near(out(p, p), one(1, 1), 1e-15, 1e-16));
  }
  EXPECT_EQ(out(1, 2), complex(0.0));
  EXPECT_EQ(out(2, 1), complex(0.0));

  // The textbook form for a real R on every port: (S - G I)(I - G S)^-1, G = (50 - R)/(50 + R).
  const double gamma = (50.0 - 75.0) / (50.0 + 75.0);
  EXPECT_TRUE(Near(out(1, 1), (s(1, 1) - gamma) / (1.0 - gamma * s(1, 1)), 1e-15, 1e-16));
}

TEST(Conversions, RenormalizeSameVectorOrNoneIsACopy) {
  std::mt19937_64 rng(7);
  const KComplexMatrix s = RandomS(3, rng);
  KComplexVector z(3);
  z.Fill(complex(75.0));
  KComplexMatrix out;
  RenormalizeS(s, &z, &z, out);
  EXPECT_TRUE(MatricesIdentical(out, s));
  RenormalizeS(s, nullptr, nullptr, out);
  EXPECT_TRUE(MatricesIdentical(out, s));
}

TEST(Conversions, OutputMayBeTheInput) {
  std::mt19937_64 rng(11);
  const KComplexMatrix s = RandomS(3, rng);
  KComplexMatrix expected;
  SToY(s, k50, expected);
  KComplexMatrix inplace(s);
  SToY(inplace, k50, inplace);
  EXPECT_TRUE(MatricesIdentical(inplace, expected));
}

// The conversions run on allocation-free work matrices (a closed-form inverse for two
// ports, reciprocal back substitution above). They must fail exactly where the matrix
// classes fail and agree with them up to rounding, at every size (including the
// heap-backed sizes above eight ports).
TEST(Conversions, WorkPathAgreesWithMatrixClassPath) {
  std::mt19937_64 rng(3);
  for (unsigned n = 1; n <= 11; ++n) {
    const KComplexMatrix s = RandomS(n, rng);
    KComplexMatrix a(n, n);
    KComplexMatrix b(n, n);
    for (unsigned i = 1; i <= n; ++i) {
      for (unsigned j = 1; j <= n; ++j) {
        a(i, j) = -s(i, j);
        b(i, j) = k50 * s(i, j);
      }
      a(i, i) += 1.0;
      b(i, i) += conj(k50);
    }
    b.Invert();
    KComplexMatrix expected(n, n);
    Multiply(a, b, expected);
    KComplexMatrix y;
    SToY(s, k50, y);
    EXPECT_TRUE(MatricesNear(y, expected, 1e-13, 1e-16)) << n << " ports";

    KComplexMatrix z;
    YToZ(y, z);
    KComplexMatrix inverse(y);
    inverse.Invert();
    EXPECT_TRUE(MatricesNear(z, inverse, 1e-13, 1e-13)) << n << " ports";

    // An ideal short on the last port: both paths refuse it with the same message.
    KComplexMatrix shorted(s);
    for (unsigned j = 1; j <= n; ++j)
      shorted(n, j) = 0.0;
    shorted(n, n) = -1.0;
    KComplexMatrix direct(shorted);
    direct.ScaleBy(k50);
    for (unsigned i = 1; i <= n; ++i)
      direct(i, i) += conj(k50);
    const std::string expected_error = EvalErrorOf([&] { direct.Invert(); });
    EXPECT_EQ(expected_error, "Singular matrix") << n << " ports";
    EXPECT_EQ(EvalErrorOf([&] { SToY(shorted, k50, y); }), expected_error) << n << " ports";
  }
}

// The inverse behind every conversion (here YToZ) against the matrix classes' Invert on
// the matrices where the factorisation's decisions matter.
TEST(Conversions, FastInverseFailsWhereInvertFails) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const KComplexMatrix cases[] = {
      Square({{0.0, 0.0}, {1.0, 2.0}}),                  // zero first row
      Square({{1.0, 2.0}, {0.0, 0.0}}),                  // zero second row
      Square({{0.0, 1.0}, {0.0, 2.0}}),                  // zero first column
      Square({{1.0, 2.0}, {2.0, 4.0}}),                  // dependent rows
      Square({{1.0, 1.0}, {2.0, 1.0}}),                  // equal scaled candidates
      Square({{2.0, 1.0}, {1.0, 1.0}}),                  // no exchange
      Square({{1e-61, 0.0}, {0.0, 1.0}}),                // first pivot 1e-61
      Square({{1e-60, 0.0}, {0.0, 1.0}}),                // first pivot exactly 1e-60
      Square({{2e-60, 0.0}, {0.0, 1.0}}),                // first pivot 2e-60
      Square({{1.0, 1.0}, {1.0, complex(1.0, 1e-61)}}),  // second pivot 1e-61
      Square({{1.0, 1.0}, {1.0, complex(1.0, 1e-60)}}),  // second pivot 1e-60
      Square({{1.0, 1.0}, {1.0, complex(1.0, 4e-60)}}),  // second pivot 4e-60
      Square({{1e-170, 1e-170}, {1.0, 2.0}}),            // squared moduli underflow
      Square({{1e200, 1.0}, {1.0, 1e200}}),              // squared moduli overflow
      Square({{nan, 1.0}, {1.0, 1.0}}),                  // NaN candidate
      Square({{nan, 1.0}, {nan, 1.0}}),                  // every candidate NaN
      Square({{inf, 1.0}, {1.0, 1.0}}),                  // infinite element
      Square({{complex(0.0, 3.0), 1.0}, {complex(0.0, -3.0), 2.0}}),
  };
  for (const auto& m : cases) {
    KComplexMatrix reference(m);
    const std::string expected = EvalErrorOf([&] { reference.Invert(); });
    KComplexMatrix fast;
    EXPECT_EQ(EvalErrorOf([&] { YToZ(m, fast); }), expected)
        << m(1, 1).real() << " " << m(2, 2).imag();
    if (!expected.empty()) continue;
    for (unsigned i = 1; i <= 2; ++i) {
      for (unsigned j = 1; j <= 2; ++j) {
        const complex x = fast(i, j);
        const complex r = reference(i, j);
        if (std::isfinite(r.real()) && std::isfinite(r.imag())) {
          EXPECT_TRUE(Near(x, r, 1e-14, 1e-300)) << i << j;
        } else {
          EXPECT_FALSE(std::isfinite(x.real()) && std::isfinite(x.imag())) << i << j;
        }
      }
    }
  }
  // Three ports run the general kernel with reciprocal substitution.
  const KComplexMatrix three[] = {
      Square({{1.0, 2.0, 3.0}, {2.0, 4.0, 6.0}, {1.0, 0.0, 1.0}}),
      Square({{0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, {1e-61, 0.0, 0.0}}),
      Square({{0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, {2e-60, 0.0, 0.0}}),
  };
  for (const auto& m : three) {
    KComplexMatrix reference(m);
    const std::string expected = EvalErrorOf([&] { reference.Invert(); });
    KComplexMatrix fast;
    EXPECT_EQ(EvalErrorOf([&] { YToZ(m, fast); }), expected);
  }
}

class ConversionInvariants : public ::testing::TestWithParam<unsigned> {};

TEST_P(ConversionInvariants, RoundTripsAndReciprocity) {
  const unsigned n = GetParam();
  std::mt19937_64 rng(100 + n);
  KComplexVector from(n);
  KComplexVector to(n);
  KComplexVector complex_from(n);
  for (unsigned i = 1; i <= n; ++i) {
    from[i] = complex(20.0 + 15.0 * i);
    to[i] = complex(110.0 - 10.0 * i);
    complex_from[i] = complex(30.0 + 5.0 * i, 10.0 - 7.0 * i);
  }
  for (int trial = 0; trial < 20; ++trial) {
    const KComplexMatrix s = RandomS(n, rng);
    KComplexMatrix y;
    SToY(s, k50, y);
    KComplexMatrix back;
    YToS(y, back, k50);
    EXPECT_TRUE(MatricesNear(back, s, 1e-12, 1e-13)) << "SToY then YToS";

    KComplexMatrix z;
    YToZ(y, z);
    ZToS(z, back, k50);
    EXPECT_TRUE(MatricesNear(back, s, 1e-12, 1e-13)) << "ZToS of the inverse of Y";

    KComplexMatrix there;
    RenormalizeS(s, &from, &to, there);
    RenormalizeS(there, &to, &from, back);
    EXPECT_TRUE(MatricesNear(back, s, 1e-12, 1e-13)) << "renormalise there and back";
    RenormalizeS(s, &complex_from, nullptr, there);
    RenormalizeS(there, nullptr, &complex_from, back);
    EXPECT_TRUE(MatricesNear(back, s, 1e-12, 1e-13)) << "complex impedances there and back";

    // Renormalising equals converting through Z with the per-port impedances.
    KComplexMatrix via_z;
    ZToS(z, via_z, to);
    RenormalizeS(s, nullptr, &to, there);
    EXPECT_TRUE(MatricesNear(there, via_z, 1e-12, 1e-13)) << "renormalise vs Z";

    const KComplexMatrix r = RandomS(n, rng, true);
    KComplexMatrix ry;
    SToY(r, k50, ry);
    KComplexMatrix rz;
    YToZ(ry, rz);
    KComplexMatrix rs;
    RenormalizeS(r, &from, &to, rs);
    for (unsigned i = 1; i <= n; ++i) {
      for (unsigned j = i + 1; j <= n; ++j) {
        EXPECT_TRUE(Near(ry(i, j), ry(j, i), 1e-12, 1e-15)) << "Y reciprocal";
        EXPECT_TRUE(Near(rz(i, j), rz(j, i), 1e-12, 1e-12)) << "Z reciprocal";
        EXPECT_TRUE(Near(rs(i, j), rs(j, i), 1e-12, 1e-15)) << "renormalised S reciprocal";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ports, ConversionInvariants, ::testing::Range(1U, 9U));

TEST(Conversions, SMatrixKeepsOneImpedancePerPort) {
  SMatrix s(2, complex(75.0));
  EXPECT_EQ(s.ReferenceImpedance(2), complex(75.0));
  SMatrix copy(s);
  copy.SetReferenceImpedance(1, complex(25.0));
  EXPECT_EQ(s.ReferenceImpedance(1), complex(75.0));
  KComplexMatrix& base = s;
  base.Resize(3, 3);
  ASSERT_EQ(s.ReferenceImpedance().Length(), 3U);
  EXPECT_EQ(s.ReferenceImpedance(3), k50);
}

}  // namespace
