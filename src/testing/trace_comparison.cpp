/*
 * Measures how far a current trace lies from a reference trace. RelativeError gives a percent
 * difference for one pair of values. CompareTraces applies it at every frequency point and value
 * column and keeps the largest error, its point and a reason. TracesMatch decides separately
 * whether the two traces stand for the same measurement.
 */
#include "testing/trace_comparison.h"

#include <cmath>

namespace quill {

namespace {
// Magnitudes at or below this count as zero, so they are never used as a divisor.
constexpr double kTiny = 1e-100;
// The percent error reported when the traces cannot be compared point by point.
constexpr double kIncomparable = 1000.0;
}  // namespace

double RelativeError(double a, double b) {
  // A value that turned into NaN or infinity must fail the comparison, not slip past it
  // because every comparison with NaN is false.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0.0 : HUGE_VAL;
  // Equal values, equal infinities included, give zero before the infinity test below.
  if (a == b) return 0.0;
  if (std::isinf(a) || std::isinf(b)) return HUGE_VAL;
  // Example: a = 2 and b = 1.5 give |0.5 / 2| * 100 = 25 %; when a is about zero, b divides
  // instead, and both about zero count as equal.
  if (std::fabs(a) > kTiny) return std::fabs((a - b) / a) * 100.0;
  if (std::fabs(b) > kTiny) return std::fabs((a - b) / b) * 100.0;
  return 0.0;
}

KTraceError CompareTraces(const KGridTraceBuffer& t, const KGridTraceBuffer& u) {
  // Two traces both in error count as agreeing: zero error and an empty reason.
  if (t.inError && u.inError) return {};
  if (t.inError || u.inError) return {kIncomparable, 0, "One of the measurements is in error"};
  if (t.PointCount() != u.PointCount())
    return {kIncomparable, 0, "Number of frequency points do not match"};
  if (t.ValueColumnCount() != u.ValueColumnCount())
    return {kIncomparable, 0, "Number of data points per frequncy point do not match"};
  KTraceError worst;
  const auto consider = [&worst](double e, std::int32_t k, const char* reason) {
    // Strict greater-than keeps the first point where the largest error occurs, and a zero error
    // never replaces the default result.
    if (e > worst.error) {
      worst.error = e;
      worst.index = k;
      worst.reason = reason;
    }
  };
  // Points and value columns are numbered from 1.
  for (std::int32_t k = 1; k <= t.PointCount(); ++k) {
    consider(RelativeError(t.X(k), u.X(k)), k, "the frequency point is different");
    for (std::int32_t c = 1; c <= t.ValueColumnCount(); ++c) {
      consider(RelativeError(t.Value(k, c), u.Value(k, c)), k,
               c == 1 ? "the first data point is different" : "the second data point is different");
    }
  }
  return worst;
}

bool TracesMatch(const KGridTraceBuffer& t, const KGridTraceBuffer& u, bool compareSources) {
  // The value format is only compared when neither trace is in error.
  return (!compareSources || t.sourceName == u.sourceName) && t.label == u.label &&
         (t.valueFormat == u.valueFormat || t.inError || u.inError);
}

}  // namespace quill
