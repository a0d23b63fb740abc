/*
 * Computes automatic axis scales. NiceScale picks a decade with FindUnits, then a step mantissa of
 * 1, 2, 5, 4 or 3 giving between maxDivs/2 and maxDivs divisions; a mantissa of 10 is promoted to
 * the next decade. It rounds each limit out to a tick unless that limit is kept. LogScale does the
 * same in whole decades. LinearTicks and LogTickExponents list the tick positions,
 * FormatAxisNumber and FormatDecade write the labels, and LabelWidth combines the two to size the
 * label space.
 */
#include "render/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quill {

namespace {

double Pow10(int e) {
  return std::pow(10.0, e);
}

// The decade exponent of a span and the tick index range it gives, widened until the
// range holds at most 10 x maxDivs units.
struct Units {
  int e = 0;
  double p = 1.0;
  double i0 = 0.0;
  double i1 = 0.0;
};

// Starts two decades below the span's order of magnitude and raises the exponent until the span
// covers at most 10 x maxDivs units. For example, lo 0, hi 7, maxDivs 5 starts at e = -2 with i1 =
// 700, then e = -1 with i1 = 70, and stops at e = 0 with i1 = 7. The guard caps the search at 700
// steps.
Units FindUnits(double lo, double hi, int maxDivs) {
  Units u;
  u.e = static_cast<int>(std::trunc(std::log10(hi - lo))) - 2;
  for (int guard = 0; guard < 700; ++guard) {
    u.p = Pow10(u.e);
    u.i0 = std::trunc(lo / u.p);
    // Rounds up, so that i1 * p reaches hi. The next line adds a unit when it still falls short.
    u.i1 = std::trunc(hi / u.p + 0.999);
    if (u.i1 * u.p < hi) u.i1 += 1.0;
    if (u.i1 - u.i0 <= 10.0 * maxDivs) break;
    ++u.e;
  }
  return u;
}

// The test is exact, which works because both operands are whole numbers produced by trunc.
bool IsMultiple(double i, double t) {
  return std::fmod(i, t) == 0.0;
}

}  // namespace

double KNiceScale::Step() const {
  return mantissa * Pow10(exponent);
}

KNiceScale NiceScale(double a, double b, int maxDivs, bool keepLow, bool keepHigh) {
  maxDivs = std::max(maxDivs, 1);
  // At most maxDivs and at least half of it, with both kept at 1 or more.
  const int minDivs = std::max(1, maxDivs / 2);
  double lo = std::min(a, b);
  double hi = std::max(a, b);
  const bool reversed = a > b;
  double m = std::max(std::fabs(lo), std::fabs(hi));
  // When both limits are 0, the magnitude is treated as 10.
  if (m == 0.0) m = 10.0;
  // A span under 0.5 % of the largest magnitude is widened on each side. For example, a = b = 3
  // gives lo 2.985 and hi 3.015.
  if ((hi - lo) / m < 0.005) {
    lo -= 0.005 * m;
    hi += 0.005 * m;
  }
  Units u = FindUnits(lo, hi, maxDivs);
  const double span = u.i1 - u.i0;
  double taken = 0.0;
  double remembered = 0.0;
  // The first t that fits the division count and divides both i0 and i1 wins. Otherwise the first
  // t that fits is remembered, and 10 is used if none fits. For 0 ... 7 with maxDivs 5, t = 1
  // gives 7 divisions, too many. t = 2 gives 4 divisions but 7 is odd, so 2 is remembered. No
  // later t both fits and divides, so the mantissa is 2.
  for (double t : {1.0, 2.0, 5.0, 4.0, 3.0, 10.0}) {
    const double d = std::trunc(span / t + 0.999);
    if (d >= minDivs && d <= maxDivs) {
      if (IsMultiple(u.i0, t) && IsMultiple(u.i1, t)) {
        taken = t;
        break;
      }
      if (remembered == 0.0) remembered = t;
    }
  }
  double mant = taken != 0.0 ? taken : (remembered != 0.0 ? remembered : 10.0);
  int e = u.e;
  double p = u.p;
  if (mant == 10.0) {
    mant = 1.0;
    ++e;
    p *= 10.0;
  }
  const double step = mant * p;
  // lt is the first tick at or above lo and ht the last at or below hi, both in units of p. For 0
  // ... 7 with step 2, lt = 0, ht = 6 and n = 3.
  double lt = std::trunc(lo / step) * mant;
  if (lt * p < lo) lt += mant;
  double ht = std::trunc(hi / step) * mant;
  if (ht * p > hi) ht -= mant;
  const double n = std::trunc((ht - lt) / mant);
  if (!(keepLow && keepHigh)) {
    // The low limit is moved out to a tick when it is not kept, when there is less than one
    // division, or when it lies more than 0.8 step inside the first tick.
    if (!keepLow || n < 1 || (lt - lo / p) / mant > 0.8) {
      if (lt - lo / p > 0.001) lt -= mant;
      lo = lt * p;
    }
    if (!keepLow || n < 1 || (hi / p - ht) / mant > 0.8) {
      // When hi sticks out more than 0.001 units past ht, one more step is added; hi is then
      // snapped to that tick. For 0 ... 7 this gives ht = 8, so the result is 0 ... 8 with ticks
      // every 2.
      if (hi / p - ht > 0.001) ht += mant;
      hi = ht * p;
    }
  }
  KNiceScale s;
  s.low = lo;
  s.high = hi;
  s.firstTick = lt;
  s.lastTick = ht;
  s.mantissa = mant;
  s.exponent = e;
  // Reversed input swaps the limits and the ticks and makes the mantissa negative, so Step() is
  // negative.
  if (reversed) {
    s.mantissa = -mant;
    std::swap(s.low, s.high);
    std::swap(s.firstTick, s.lastTick);
  }
  return s;
}

double LinearStep(double minimum, double maximum) {
  // Both limits are kept, so only the step matters, with at most 5 divisions.
  return NiceScale(minimum, maximum, 5, true, true).Step();
}

KLogScale LogScale(double a, double b, int maxDivs, bool keep) {
  const double lo = std::min(a, b);
  const double hi = std::max(a, b);
  // Very small, zero or negative limits are raised before taking the logarithm, so L and H stay
  // finite.
  const double L = std::log10(lo <= 1e-38 ? 1e-38 : lo);
  const double H = std::log10(hi <= 1e-36 ? 1e-36 : hi);
  double span = H - L;
  // A span of 0.01 decade or less is treated as one decade.
  if (span <= 0.01) span = 1.0;
  int k = 80;
  // Takes the first decades-per-division value giving at most maxDivs divisions, or 80 if none
  // does. For example, a span of 5 decades with maxDivs 5 takes k = 1.
  for (int c : {1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 60, 70, 80}) {
    if (std::trunc(span / c + 0.999) <= maxDivs) {
      k = c;
      break;
    }
  }
  KLogScale s;
  s.decadesPerDivision = k;
  if (keep) {
    s.low = L;
    s.high = H;
  } else {
    // Rounds each limit out to a multiple of k, ignoring overshoots under 0.1 % of the span, and
    // caps high at 38.
    double low = std::trunc(L / k) * k;
    if ((low - L) / span > 0.001) low -= k;
    double high = std::trunc(H / k) * k;
    if ((H - high) / span > 0.001) high += k;
    while (high > 38)
      high -= 1;
    s.low = low;
    s.high = high;
  }
  if (a > b) {
    std::swap(s.low, s.high);
    s.decadesPerDivision = -k;
  }
  return s;
}

void LogLimits(double a, double b, double& logMinimum, double& logMaximum) {
  // For example, a = 0.002 and b = 300 give L of about -2.70 and H of about 2.48. k = 1 would need
  // 6 divisions, so k = 2, and the limits round out to -4 and 4, giving 1e-4 and 1e4.
  const KLogScale s = LogScale(a, b, 5, false);
  logMinimum = std::pow(10.0, s.low);
  logMaximum = std::pow(10.0, s.high);
}

int LogDivisions(double logMinimum, double logMaximum) {
  const int k = LogScale(logMinimum, logMaximum, 5, true).decadesPerDivision;
  // The sign for reversed limits survives the clamp.
  return std::clamp(k, -6, 6);
}

std::vector<double> LinearTicks(double minimum, double maximum, double step) {
  std::vector<double> ticks;
  const double lo = std::min(minimum, maximum);
  const double hi = std::max(minimum, maximum);
  const double s = std::fabs(step);
  // The result is empty for a zero or non-finite step, an empty span, or more than 1000 steps
  // across the span.
  if (!(s > 0.0) || !std::isfinite(s) || !(hi > lo) || (hi - lo) / s > 1000.0) return ticks;
  // The tolerance lets a limit that is a multiple of the step, up to rounding, keep its tick.
  const double tol = s * 1e-9;
  const double first = std::ceil((lo - tol) / s);
  const double last = std::floor((hi + tol) / s);
  for (double i = first; i <= last; i += 1.0) {
    double v = i * s;
    // Rounding noise such as 1e-17 is snapped to exactly 0.
    if (std::fabs(v) < tol) v = 0.0;
    ticks.push_back(v);
  }
  // For example, 0 ... 7 with step 2 gives ticks 0, 2, 4 and 6; 6 stops 14 % short of 7, so 7 is
  // appended.
  if (ticks.empty() || (hi - ticks.back()) / (hi - lo) > 0.02) ticks.push_back(hi);
  // Likewise at the low end, so that an axis that starts between ticks says where.
  if ((ticks.front() - lo) / (hi - lo) > 0.02) ticks.insert(ticks.begin(), lo);
  // A negative step lists the ticks in descending order.
  if (step < 0.0) std::reverse(ticks.begin(), ticks.end());
  return ticks;
}

std::vector<double> LogTickExponents(double logMinimum, double logMaximum, int decades) {
  std::vector<double> ticks;
  // Limits that are not positive, or zero decades, give no ticks.
  if (!(logMinimum > 0.0) || !(logMaximum > 0.0) || decades == 0) return ticks;
  const double lo = std::log10(std::min(logMinimum, logMaximum));
  const double hi = std::log10(std::max(logMinimum, logMaximum));
  const double k = std::fabs(static_cast<double>(decades));
  // More than 200 ticks gives an empty list.
  if ((hi - lo) / k > 200.0) return ticks;
  // Ticks start at the low limit's exponent, which need not be a whole decade.
  for (double e = lo; e <= hi + 1e-9; e += k)
    ticks.push_back(e);
  return ticks;
}

std::string FormatAxisNumber(double value, double step) {
  // Values within a billionth of the step from zero print as "0" rather than, say, "1e-17".
  if (std::fabs(value) < std::fabs(step) * 1e-9) value = 0.0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  return buf;
}

std::string FormatDecade(double exponent) {
  static const char* const kFixed[] = {".0001", ".001", ".01",  ".1",   "1",
                                       "10",    "100",  "1000", "10000"};
  const double r = std::round(exponent);
  // Whole exponents from -4 to 4 index the table at r + 4, so -3 gives ".001".
  if (std::fabs(exponent - r) < 1e-9 && r >= -4 && r <= 4) {
    return kFixed[static_cast<int>(r) + 4];
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", std::pow(10.0, exponent));
  return buf;
}

std::int32_t LabelWidth(double minimum, double maximum, double step, bool log) {
  std::size_t longest = 0;
  if (log) {
    const double lo = std::min(minimum, maximum);
    const double hi = std::max(minimum, maximum);
    // In the log case minimum and maximum are exponents. Every whole decade between them is
    // measured, but spans over 400 decades are skipped and leave a width of 2.
    if (hi - lo <= 400.0) {
      for (double e = lo; e <= hi + 1e-9; e += 1.0)
        longest = std::max(longest, FormatDecade(e).size());
    }
  } else {
    for (double v : LinearTicks(minimum, maximum, step)) {
      longest = std::max(longest, FormatAxisNumber(v, step).size());
    }
  }
  return static_cast<std::int32_t>(longest) + 2;
}

}  // namespace quill
