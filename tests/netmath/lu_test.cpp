/*
 * Exercises LU decomposition, solving and inversion of KComplexMatrix and KRealMatrix. Inverses
 * are checked by multiplying back to the identity, and Solve by a right-hand side built from a
 * known x. Failures are checked by the TEvalError text that EvalErrorOf captures. The expectations
 * pin down which row becomes the pivot, the inclusive 1e-60 bound for near-zero pivots, and that
 * Invert leaves no decomposition state behind.
 */
#include <gtest/gtest.h>

#include <random>

#include "netmath/complex_matrix.h"
#include "netmath/real_matrix.h"
#include "test_matrices.h"

namespace {

using netmath_test::EvalErrorOf;
using netmath_test::MatricesIdentical;
using netmath_test::MatricesNear;
using netmath_test::Near;
using netmath_test::RandomS;
using netmath_test::Square;

// Fill(0.0) clears every entry first, so the loop only has to set the 1-based diagonal.
KComplexMatrix Identity(unsigned n) {
  KComplexMatrix m(n, n);
  m.Fill(0.0);
  for (unsigned i = 1; i <= n; ++i)
    m(i, i) = 1.0;
  return m;
}

TEST(Lu, InvertsOneByOneAndIdentity) {
  KComplexMatrix a = Square({{complex(3.0, -4.0)}});
  a.Invert();
  EXPECT_EQ(a(1, 1), 1.0 / complex(3.0, -4.0));
  // Once inverted, the matrix holds the inverse rather than LU factors, so it reports no
  // decomposition and an empty permutation.
  EXPECT_FALSE(a.IsDecomposed());
  EXPECT_EQ(a.Permutation().Length(), 0U);

  KComplexMatrix i4 = Identity(4);
  i4.Invert();
  EXPECT_TRUE(MatricesIdentical(i4, Identity(4)));
}

TEST(Lu, InverseTimesMatrixIsIdentity) {
  std::mt19937_64 rng(5);
  for (unsigned n = 1; n <= 8; ++n) {
    // RandomS keeps every entry's modulus below 0.9/sqrt(n), which keeps the product's rounding
    // small enough for the 1e-13 bound.
    const KComplexMatrix a = RandomS(n, rng);
    KComplexMatrix inverse(a);
    inverse.Invert();
    KComplexMatrix product(n, n);
    Multiply(a, inverse, product);
    // The relative tolerance is 0 and the floor is 1e-13, because the off-diagonal targets are
    // exact zeros and a relative bound on zero allows nothing.
    EXPECT_TRUE(MatricesNear(product, Identity(n), 0.0, 1e-13)) << n;
  }
}

TEST(Lu, SolveUsesThePermutationAndLeadingZeros) {
  std::mt19937_64 rng(9);
  for (unsigned n = 1; n <= 6; ++n) {
    const KComplexMatrix a = RandomS(n, rng);
    KComplexVector x(n);
    // x is zero except its last entry, so b is (0.5 - 2i) times the last column of a.
    for (unsigned i = 1; i <= n; ++i)
      x[i] = i < n ? complex(0.0) : complex(0.5, -2.0);
    KComplexVector b(n);
    for (unsigned i = 1; i <= n; ++i) {
      b[i] = 0.0;
      for (unsigned k = 1; k <= n; ++k)
        b[i] += a(i, k) * x[k];
    }
    KComplexMatrix lu(a);
    lu.Decompose();
    ASSERT_TRUE(lu.IsDecomposed());
    KComplexMatrix copy(lu);  // a copy carries the decomposition with it
    // Solve overwrites b in place with the solution, using the factors and permutation held by the
    // copy.
    copy.Solve(b);
    for (unsigned i = 1; i <= n; ++i)
      EXPECT_TRUE(Near(b[i], x[i], 1e-13, 1e-14)) << n;
  }
}

TEST(Lu, SingularAndNearlySingularCases) {
  struct Case {
    const char* what;
    KComplexMatrix m;
    const char* error;
  };
  // Exact zero pivots report "Singular matrix". A pivot of modulus 1e-60 or less is "Nearly
  // singular", and 2e-60 passes, so the bound is inclusive. In the last case, whichever row pivots
  // first, the remaining pivot is ±1e-61i, of modulus 1e-61.
  const Case cases[] = {
      {"all-zero row", Square({{1.0, 2.0}, {0.0, 0.0}}), "Singular matrix"},
      {"zero first column", Square({{0.0, 1.0}, {0.0, 2.0}}), "Singular matrix"},
      {"dependent rows", Square({{1.0, 2.0}, {2.0, 4.0}}), "Singular matrix"},
      {"pivot 1e-61", Square({{1e-61}}), "Nearly singular matrix"},
      {"pivot exactly 1e-60", Square({{complex(0.0, 1e-60)}}), "Nearly singular matrix"},
      {"pivot 2e-60", Square({{2e-60}}), ""},
      {"second pivot 1e-61", Square({{1.0, 1.0}, {1.0, complex(1.0, 1e-61)}}),
       "Nearly singular matrix"},
  };
  for (const auto& c : cases) {
    KComplexMatrix m(c.m);
    // Decompose and Invert must fail with the same message in each case, and an empty expected
    // string means nothing was thrown.
    EXPECT_EQ(EvalErrorOf([&] { m.Decompose(); }), c.error) << c.what;
    KComplexMatrix inv(c.m);
    EXPECT_EQ(EvalErrorOf([&] { inv.Invert(); }), c.error) << c.what;
  }
}

TEST(Lu, ZeroRowFailsInScalingZeroColumnAtThePivot) {
  // Tolerant decomposition replaces a zero pivot but cannot scale an all-zero row, which
  // tells the two failure points apart.
  KComplexMatrix zero_row = Square({{1.0, 2.0}, {0.0, 0.0}});
  // Even in tolerant mode the zero row fails, and the matrix is left untouched, so that check
  // happens before any elimination.
  EXPECT_EQ(EvalErrorOf([&] { zero_row.Decompose(true); }), "Singular matrix");
  EXPECT_TRUE(MatricesIdentical(zero_row, Square({{1.0, 2.0}, {0.0, 0.0}})));

  KComplexMatrix zero_column = Square({{0.0, 1.0}, {0.0, 2.0}});
  EXPECT_EQ(EvalErrorOf([&] { zero_column.Decompose(false); }), "Singular matrix");
  // Both candidates were 0: the last row was taken as pivot before the test failed.
  EXPECT_EQ(zero_column.Permutation()[1], 2);

  KComplexMatrix tolerant = Square({{0.0, 1.0}, {0.0, 2.0}});
  EXPECT_EQ(EvalErrorOf([&] { tolerant.Decompose(true); }), "");
  // The replacement pivot is 1e-60, the same value the near-singular bound uses.
  EXPECT_EQ(tolerant(1, 1), complex(1e-60));
}

TEST(Lu, EqualScaledCandidatesTakeTheLastRow) {
  // Row 1 scaled by 1/1 and row 2 by 1/2 give the same first-column candidate 1.
  KComplexMatrix m = Square({{1.0, 1.0}, {2.0, 1.0}});
  m.Decompose();
  // The tie goes to the later row, so step 1 swaps rows 1 and 2 and step 2 keeps row 2. That
  // single swap gives parity -1.
  EXPECT_EQ(m.Permutation()[1], 2);
  EXPECT_EQ(m.Permutation()[2], 2);
  EXPECT_EQ(m.Parity(), -1);
  KComplexVector b(2);
  b[1] = 3.0;  // x = (1, 2): 1 + 2 = 3, 2 + 2 = 4
  b[2] = 4.0;
  m.Solve(b);
  // The relative tolerance is 1e-15 with no floor, since neither expected value is zero.
  EXPECT_TRUE(Near(b[1], 1.0, 1e-15, 0));
  EXPECT_TRUE(Near(b[2], 2.0, 1e-15, 0));
}

TEST(Lu, RealMatrixDecomposesAndInverts) {
  KRealMatrix m(2, 2);
  m(1, 1) = 4.0;
  m(1, 2) = 7.0;
  m(2, 1) = 2.0;
  m(2, 2) = 6.0;
  m.Invert();
  // For [[4,7],[2,6]] the determinant is 24 - 14 = 10, so the inverse is [[6,-7],[-2,4]]/10.
  EXPECT_DOUBLE_EQ(m(1, 1), 0.6);
  EXPECT_DOUBLE_EQ(m(1, 2), -0.7);
  EXPECT_DOUBLE_EQ(m(2, 1), -0.2);
  EXPECT_DOUBLE_EQ(m(2, 2), 0.4);
  KRealMatrix singular(2, 2);
  singular.Fill(1.0);
  // Rows of all ones are dependent, so elimination leaves an exact zero pivot.
  EXPECT_EQ(EvalErrorOf([&] { singular.Invert(); }), "Singular matrix");
}

}  // namespace
