/*
 * Checks TOutputData, a 1-based table of X values and value columns with a data kind and a 50 ohm
 * reference impedance; ReflectionAt turns one row into a reflection coefficient according to that
 * kind.
 */
#include "measure/output_data.h"

#include <gtest/gtest.h>

TEST(OutputData, ReflectionAtMapsByDataKind) {
  struct Case {
    int32_t kind;
    double re, im;
    complex expected;
  };
  // Impedance maps through (Z - 50) / (Z + 50), so 50 gives 0 and 0 gives -1; an admittance of
  // 0.02 is 50 ohms, and 0 is an open that gives 1.
  const Case cases[] = {
      {TOutputData::kImpedance, 50, 0, {0, 0}},
      {TOutputData::kAdmittance, 0.02, 0, {0, 0}},
      {TOutputData::kReflection, 0.3, -0.4, {0.3, -0.4}},
      {TOutputData::kNone, 0.3, -0.4, {0.3, -0.4}},
      {TOutputData::kImpedance, 0, 0, {-1, 0}},  // short circuit
      {TOutputData::kAdmittance, 0, 0, {1, 0}},  // open circuit
      {TOutputData::kImpedance, 0, 50, {0, 1}},  // (j50 - 50)/(j50 + 50) = j
  };
  for (const auto& c : cases) {
    // One point, with the real and imaginary parts in columns 1 and 2.
    TOutputData d(1, 2);
    d.SetDataKind(c.kind);
    d.SetX(1, 1e9);
    d.SetValue(1, c.re, 1);
    d.SetValue(1, c.im, 2);
    EXPECT_NEAR(abs(d.ReflectionAt(1) - c.expected), 0.0, 1e-15) << c.kind << " " << c.re;
  }
}

TEST(OutputData, ShapeAndBounds) {
  TOutputData d(3, 1);
  EXPECT_EQ(d.PointCount(), 3);
  EXPECT_EQ(d.ValueColumnCount(), 1);
  EXPECT_EQ(d.DataKind(), 0);
  EXPECT_EQ(d.RefImpedance(), 50.0);
  d.SetValue(2, 0.5, 1);
  EXPECT_EQ(d.ReflectionAt(2), complex(0.5, 0.0));  // one column reads as real
  // Row 4 of 3, column 2 of 1 and row 0 throw out_of_range; a negative point count throws
  // invalid_argument, while 0 is accepted.
  EXPECT_THROW(d.Value(4, 1), std::out_of_range);
  EXPECT_THROW(d.Value(1, 2), std::out_of_range);
  EXPECT_THROW(d.SetX(0, 1.0), std::out_of_range);
  EXPECT_THROW(TOutputData(-1, 1), std::invalid_argument);
  EXPECT_EQ(TOutputData(0, 2).PointCount(), 0);
}
