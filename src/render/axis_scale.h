#pragma once
// Automatic axis scaling: nice linear limits and steps, logarithmic limits in whole
// decades, and the room the axis numbers need.

#include <cstdint>
#include <string>
#include <vector>

namespace quill {

/// A linear scale: limits, first and last tick (in units of 10^exponent) and the step.
struct KNiceScale {
  double low = 0.0;
  double high = 1.0;
  double firstTick = 0.0;
  double lastTick = 0.0;
  double mantissa = 1.0;  ///< 1, 2, 3, 4 or 5; negative for reversed limits
  int exponent = 0;
  double Step() const;
};

/// Nice limits and step for the range a ... b with at most maxDivs divisions. Each
/// limit is rounded outwards to a tick unless its keep flag is set.
KNiceScale NiceScale(double a, double b, int maxDivs, bool keepLow, bool keepHigh);
/// The step for the limits as they are.
double LinearStep(double minimum, double maximum);

/// A logarithmic scale in decades: exponents of the limits and decades per division.
struct KLogScale {
  double low = 0.0;
  double high = 1.0;
  int decadesPerDivision = 1;  ///< negative for reversed limits
};

KLogScale LogScale(double a, double b, int maxDivs, bool keep);
/// Whole-decade limits (as values, not exponents) around a ... b.
void LogLimits(double a, double b, double& logMinimum, double& logMaximum);
/// Decades per division for the limits as they are, at most 6.
int LogDivisions(double logMinimum, double logMaximum);

/// The ticks of a linear axis: every multiple of the step inside the limits, plus the
/// far limit itself when the last multiple stops more than 2 % of the span short.
std::vector<double> LinearTicks(double minimum, double maximum, double step);
/// The exponents of a logarithmic axis's ticks, every `decades` decades from the low limit.
std::vector<double> LogTickExponents(double logMinimum, double logMaximum, int decades);

/// An axis number: "%.6lg" (a tiny remainder of rounding reads as 0).
std::string FormatAxisNumber(double value, double step);
/// A decade: ".001" ... "10000" for whole exponents -4 ... 4, else "%.6lg" of 10^e.
std::string FormatDecade(double exponent);

/// Characters reserved for the numbers of an axis: the longest number + 2.
std::int32_t LabelWidth(double minimum, double maximum, double step, bool log);

}  // namespace quill
