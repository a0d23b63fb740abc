/*
 * Exercises the one-based vector and matrix containers. It covers resize and deep-copy semantics,
 * and how the LU state travels through resize, copy, move and assignment. That state is the
 * decomposed flag, parity and permutation. Other tests check that one- and two-port matrices never
 * touch the heap, and that scaling, multiplication and mixed real/complex operators give exact
 * results. Operands of mismatched size must throw std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "netmath/complex_matrix.h"
#include "netmath/matrix_ops.h"
#include "netmath/real_matrix.h"
#include "netmath/s_matrix.h"
#include "netmath/vector_ops.h"
#include "support/allocation_probe.h"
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
  // Assigning through a pointer makes this a self-assignment, and the contents must survive it.
  const KComplexVector* self = &v;
  v = *self;
  EXPECT_EQ(v[3], complex(7.0));

  KComplexVector w(3);
  w = v;
  v[1] = 0.0;  // copies are deep
  EXPECT_EQ(w[1], complex(1.0, 2.0));

  // A zero length holds no storage, so Data() is null both after shrinking and at construction.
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
  // Keeping the shape keeps both the elements and the decomposition. Any other shape clears the
  // flag, sets parity to 0 and empties the permutation.
  m.Resize(2, 2);
  EXPECT_TRUE(m.IsDecomposed());
  EXPECT_TRUE(MatricesIdentical(m, lu));
  m.Resize(3, 2);
  EXPECT_FALSE(m.IsDecomposed());
  EXPECT_EQ(m.Parity(), 0);
  EXPECT_EQ(m.Permutation().Length(), 0U);
  EXPECT_EQ(m.Rows(), 3U);
  // A matrix with zero rows holds no row table.
  m.Resize(0, 5);
  EXPECT_EQ(m.RowTable(), nullptr);
}

TEST(Containers, AssignCopiesTheDecompositionState) {
  KComplexMatrix decomposed = Square({{1.0, 1.0}, {2.0, 1.0}});
  decomposed.Decompose();
  KComplexMatrix plain = Square({{9.0, 9.0}, {9.0, 9.0}});
  // Assignment copies the flag, parity and permutation as well as the elements.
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

TEST(Containers, PivotedRowsSurviveCopyAndMove) {
  // Two ports keep their elements inside the object, three use the heap: a move must
  // carry the pivoted row order in both cases, and a copy must own its elements.
  for (const KComplexMatrix& source :
       {Square({{1.0, 1.0}, {2.0, 1.0}}),
        Square({{0.5, 1.0, 0.5}, {2.0, 1.0, 0.0}, {4.0, complex(0.0, 1.0), 8.0}})}) {
    SCOPED_TRACE(source.Rows());
    KComplexMatrix m = source;
    // Partial pivoting picks the largest first-column entry. That is 2 in row 2 of the two-port
    // matrix and 4 in row 3 of the three-port one, so row 1 always moves.
    m.Decompose();  // exchanges rows in the row table
    ASSERT_NE(m.Permutation()[1], 1);
    KComplexMatrix copy(m);
    KComplexMatrix moved(std::move(copy));
    // The moved-from matrix is left empty, with no rows and a null row table.
    EXPECT_EQ(copy.Rows(), 0U);
    EXPECT_EQ(copy.RowTable(), nullptr);
    KComplexMatrix assigned = Square({{9.0}});
    assigned = std::move(moved);
    EXPECT_TRUE(MatricesIdentical(assigned, m));
    EXPECT_TRUE(assigned.IsDecomposed());
    assigned(1, 1) = 42.0;  // the copy's elements are its own
    EXPECT_NE(m(1, 1), complex(42.0));

    KComplexVector b(source.Rows());
    b.Fill(1.0);
    KComplexVector x(std::move(b));
    // This restores the value overwritten above, then solves with the pivoted LU in place.
    // Checking source * x against the all-ones b (moved into x) proves that the row order
    // survived.
    assigned(1, 1) = m(1, 1);
    assigned.Solve(x);
    const KComplexVector ax = source * x;
    for (unsigned i = 1; i <= source.Rows(); ++i)
      EXPECT_NEAR(abs(ax[i] - 1.0), 0.0, 1e-12);
  }
}

TEST(Containers, MatricesOfUpToTwoPortsUseNoHeap) {
  // A sweep holds one matrix per frequency point: building, copying, solving and dropping
  // one- and two-port matrices must not touch the heap. Larger ones may.
  for (const unsigned ports : {1U, 2U, 3U}) {
    SCOPED_TRACE(ports);
    // The probe counts allocations made while it exists, so everything built in the inner block is
    // measured.
    quill::testing::AllocationProbe probe;
    {
      SMatrix s(ports);
      for (unsigned i = 1; i <= ports; ++i)
        s(i, i) = complex(2.0, 1.0);
      std::vector<SMatrix> sweep;
      // Reserving up front means the two push_backs never reallocate. For up to two ports this
      // reservation is then the only allocation.
      sweep.reserve(4);
      sweep.push_back(s);
      sweep.push_back(std::move(s));
      sweep.back().Invert();
      sweep.front().Decompose();
      KComplexVector b(ports);
      b.Fill(1.0);
      sweep.front().Solve(b);
      sweep[1] = sweep[0];
    }
    if (ports <= 2)
      EXPECT_EQ(probe.Count(), 1U);  // the sweep's own array
    else
      EXPECT_GT(probe.Count(), 1U);
  }
}

TEST(Containers, ScaleDivideMultiply) {
  KComplexMatrix m = Square({{complex(1.0, -1.0), 2.0}, {0.0, complex(0.0, 4.0)}});
  // Tracing element (1,1): (1-i)*2 = 2-2i, then /4 gives 0.5-0.5i, then *i gives 0.5+0.5i. Element
  // (2,2) goes 4i, 8i, 2i, -2.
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
  // Row 1 of a*b is 1*i+2*1 = 2+i and 0+2 = 2. Row 2 is 3i+4 and 4.
  Multiply(a, b, r);
  EXPECT_TRUE(MatricesIdentical(r, Square({{complex(2.0, 1.0), 2.0}, {complex(4.0, 3.0), 4.0}})));
  EXPECT_TRUE(MatricesIdentical(a * b, r));
  KComplexMatrix wrong(3, 3);
  EXPECT_THROW(Multiply(a, wrong, r), std::invalid_argument);
  // An output that aliases an input is refused just like a size mismatch.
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
  // The products are 1*1+2*(-1) = -1 and 3*1+4*(-1) = -1.
  const KComplexVector ax = a * x;
  EXPECT_EQ(ax[1], complex(-1.0));
  EXPECT_EQ(ax[2], complex(-1.0));
  // Each element works out as -2 + (-1) - (-0.5) = -2.5.
  const KComplexVector scaled = ax * 2.0f + ax - ax / 2.0;
  EXPECT_EQ(scaled[1], complex(-2.5));
  // Vector times vector multiplies element by element, so element 2 is (-1)*(-1) = 1.
  const KComplexVector product = ax * x;
  EXPECT_EQ(product[2], complex(1.0));
  KComplexVector longer(3);
  // Adding vectors of different lengths throws.
  EXPECT_THROW((void)(ax + longer), std::invalid_argument);
}

}  // namespace
