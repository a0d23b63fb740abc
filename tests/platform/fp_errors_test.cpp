/*
 * Checks that quill::fp::Guarded runs a callable and turns a floating-point fault raised inside it
 * into a TEvalError whose text names the fault. Division by zero, invalid operation and overflow
 * each throw, while underflow and ordinary results pass through with the callable's value. The
 * last test checks that MathLibraryError keeps the function name and number alongside its message.
 */
#include "platform/fp_errors.h"

#include <gtest/gtest.h>

namespace {

// Results land in memory, as real computations store theirs; the compiler may not
// move the division past the flag test then.
volatile double g_sink = 0.0;

// Volatile operands keep the division at run time, inside the guard, instead of folding it at
// compile time.
double Divide(double a, double b) {
  volatile double va = a;
  volatile double vb = b;
  g_sink = va / vb;
  return g_sink;
}

TEST(FpErrors, DivisionByZeroInsideGuardIsEvalError) {
  try {
    quill::fp::Guarded([] { return Divide(1.0, 0.0); });
    FAIL() << "expected TEvalError";
  } catch (const TEvalError& e) {
    EXPECT_STREQ(e.what(), "Processor Error: float divide by zero");
  }
}

TEST(FpErrors, InvalidAndOverflowHaveTheirTexts) {
  EXPECT_THROW(
      {
        try {
          quill::fp::Guarded([] { return Divide(0.0, 0.0); });
        } catch (const TEvalError& e) {
          EXPECT_STREQ(e.what(), "Processor Error: float invalid operation");
          throw;
        }
      },
      TEvalError);
  EXPECT_THROW(
      {
        try {
          quill::fp::Guarded([] { return Divide(1e308, 1e-308); });
        } catch (const TEvalError& e) {
          EXPECT_STREQ(e.what(), "Processor Error: float overflow");
          throw;
        }
      },
      TEvalError);
}

TEST(FpErrors, UnderflowAndOrdinaryResultsPass) {
  EXPECT_NO_THROW(quill::fp::Guarded([] { return Divide(1e-308, 1e10); }));
  EXPECT_DOUBLE_EQ(quill::fp::Guarded([] { return Divide(3.0, 2.0); }), 1.5);
}

TEST(FpErrors, MathLibraryErrorTexts) {
  const auto e = quill::fp::MathLibraryError("log", 2);
  EXPECT_STREQ(e.what(), "Eval: math library fn \"log\" singularity error");
  EXPECT_EQ(e.Second(), "log");
  EXPECT_EQ(e.Number(), 2);
}

}  // namespace
