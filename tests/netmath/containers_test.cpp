#include <gtest/gtest.h>

#include <stdexcept>

#include "netmath/complex_matrix.h"
#include "netmath/matrix_ops.h"
#include "netmath/real_matrix.h"
#include "netmath/vector_ops.h"
#include "test_matrices.h"

namespace {

using netmath_test::MatricesIdentical;
using netmath_test::Square;

TEST(Containers, VectorsAreOneBasedWithResizeAndAssign) {
  KComplexVector v(3);
  EXPECT_EQ(v.Length(), 3U);
  v.Fill(complex(1.0, 2.0));
  v[3] = 7.0;
  v.Resize(3);  // same length: contents kept
  EXPECT_EQ(v[1], complex(1.0, 2.0));
  EXPECT_EQ(v[3], complex(7.0));
  const KComplexVector* self = &v;
  v = *self;
  EXPECT_EQ(v[3], complex(7.0));

  KComplexVector w(3);
  w = v;
  v[1] = 0.0;  // copies are deep
  EXPECT_EQ(w[1], complex(1.0, 2.0));

  v.Resize(0);
  EXPECT_EQ(v.Length(), 0U);
  EXPECT_EQ(v.Data(), nullptr);
  KRealVector empty(0);
  EXPECT_EQ(empty.Data(), nullptr);
}

TEST(Containers, MatrixResizeKeepsOrDropsElementsAndDecomposition) {
  KComplexMatrix m = Square({{1.0, 2.0}, {3.0, 5.0}});
  m.Decompose();
  const KComplexMatrix lu(m);
  m.Resize(2, 2);
  EXPECT_TRUE(m.IsDecomposed());
  EXPECT_TRUE(MatricesIdentical(m, lu));
  m.Resize(3, 2);
  EXPECT_FALSE(m.IsDecomposed());
  EXPECT_EQ(m.Parity(), 0);
  EXPECT_EQ(m.Permutation().Length(), 0U);
  EXPECT_EQ(m.Rows(), 3U);
  m.Resize(0, 5);
  EXPECT_EQ(m.RowTable(), nullptr);
}

TEST(Containers, AssignCopiesTheDecompositionState) {
  KComplexMatrix decomposed = Square({{1.0, 1.0}, {2.0, 1.0}});
  decomposed.Decompose();
  KComplexMatrix plain = Square({{9.0, 9.0}, {9.0, 9.0}});
  plain = decomposed;
  EXPECT_TRUE(plain.IsDecomposed());
  EXPECT_EQ(plain.Parity(), decomposed.Parity());
  ASSERT_EQ(plain.Permutation().Length(), 2U);
  EXPECT_EQ(plain.Permutation()[1], decomposed.Permutation()[1]);
  EXPECT_TRUE(MatricesIdentical(plain, decomposed));

  // And back: a plain matrix assigned over a decomposed one clears its state.
  decomposed = Square({{1.0, 0.0}, {0.0, 1.0}});
  EXPECT_FALSE(decomposed.IsDecomposed());
  EXPECT_EQ(decomposed.Permutation().Length(), 0U);
}

TEST(Containers, PivotedRowsCopyAsAddressed) {
  KComplexMatrix m = Square({{1.0, 1.0}, {2.0, 1.0}});
  m.Decompose();  // exchanges the rows in the row table
  KComplexMatrix copy(m);
  KComplexMatrix moved(std::move(copy));
  for (unsigned i = 1; i <= 2; ++i) {
    for (unsigned j = 1; j <= 2; ++j)
      EXPECT_EQ(moved(i, j), m(i, j));
  }
}

TEST(Containers, ScaleDivideMultiply) {
  KComplexMatrix m = Square({{complex(1.0, -1.0), 2.0}, {0.0, complex(0.0, 4.0)}});
  m.ScaleBy(2.0);
  EXPECT_EQ(m(1, 1), complex(2.0, -2.0));
  m.DivideBy(4.0);
  EXPECT_EQ(m(2, 2), complex(0.0, 2.0));
  m.ScaleBy(complex(0.0, 1.0));
  EXPECT_EQ(m(1, 1), complex(0.5, 0.5));
  EXPECT_EQ(m(2, 2), complex(-2.0, 0.0));

  const KComplexMatrix a = Square({{1.0, 2.0}, {3.0, 4.0}});
  const KComplexMatrix b = Square({{complex(0.0, 1.0), 0.0}, {1.0, 1.0}});
  KComplexMatrix r(2, 2);
  Multiply(a, b, r);
  EXPECT_TRUE(MatricesIdentical(r, Square({{complex(2.0, 1.0), 2.0}, {complex(4.0, 3.0), 4.0}})));
  EXPECT_TRUE(MatricesIdentical(a * b, r));
  KComplexMatrix wrong(3, 3);
  EXPECT_THROW(Multiply(a, wrong, r), std::invalid_argument);
  EXPECT_THROW(Multiply(a, b, const_cast<KComplexMatrix&>(a)), std::invalid_argument);
}

TEST(Containers, MixedOperators) {
  const KComplexMatrix a = Square({{1.0, 2.0}, {3.0, 4.0}});
  KRealMatrix d(2, 2);
  d.Fill(1.0);
  EXPECT_TRUE(MatricesIdentical(a + d, Square({{2.0, 3.0}, {4.0, 5.0}})));
  EXPECT_TRUE(MatricesIdentical(a - a, Square({{0.0, 0.0}, {0.0, 0.0}})));
  EXPECT_TRUE(MatricesIdentical(-a * 2.0, Square({{-2.0, -4.0}, {-6.0, -8.0}})));
  EXPECT_TRUE(MatricesIdentical(a / complex(0.0, 1.0) * complex(0.0, 1.0), a));

  KRealVector x(2);
  x[1] = 1.0;
  x[2] = -1.0;
  const KComplexVector ax = a * x;
  EXPECT_EQ(ax[1], complex(-1.0));
  EXPECT_EQ(ax[2], complex(-1.0));
  const KComplexVector scaled = ax * 2.0f + ax - ax / 2.0;
  EXPECT_EQ(scaled[1], complex(-2.5));
  const KComplexVector product = ax * x;
  EXPECT_EQ(product[2], complex(1.0));
  KComplexVector longer(3);
  EXPECT_THROW((void)(ax + longer), std::invalid_argument);
}

}  // namespace
