/*
 * Builds evenly spaced frequency grids and resamples one complex sequence onto such a grid. For
 * each output frequency, InterpolateElement slides a window of w input points forward and
 * evaluates a diagonal rational interpolant through them with RationalAt. An output frequency
 * equal to an input one takes the input value as it is.
 */
#include "datafile/interpolation.h"

#include <algorithm>
#include <cmath>

#include "platform/errors.h"

std::vector<double> UniformGrid(double first, double last, int m) {
  // A negative count gives an empty grid.
  std::vector<double> grid(static_cast<std::size_t>(std::max(m, 0)));
  if (grid.empty()) return grid;
  const double step = m > 1 ? (last - first) / (m - 1) : 0.0;
  grid[0] = first;
  for (std::size_t k = 1; k < grid.size(); ++k)
    grid[k] = grid[k - 1] + step;
  // The step is summed up point by point, so the last point is set exactly to the end. A single
  // point is just the first value. For example, 1 to 2 with 3 points gives 1, 1.5, 2.
  grid.back() = m > 1 ? last : first;
  return grid;
}

namespace {

// Diagonal rational interpolation of the w points (xa, ya) at x, in the order of
// operations of the classic routine, so results are reproducible to the last bit.
complex RationalAt(const double* xa, const complex* ya, int w, double x, complex* c, complex* d) {
  int ns = 1;
  double nearest = std::abs(x - xa[0]);
  for (int k = 2; k <= w; ++k) {
    const double distance = std::abs(x - xa[k - 1]);
    // On equal distances the earlier point is kept.
    if (distance < nearest) {
      ns = k;
      nearest = distance;
    }
  }
  for (int k = 1; k <= w; ++k) {
    c[k] = ya[k - 1];
    d[k] = ya[k - 1];
    d[k].real(d[k].real() + 1e-25);  // keeps an all-zero column from dividing 0 by 0
  }
  // The first estimate is the value at the nearest point; each round adds a correction from c or
  // d.
  complex y = ya[ns - 1];
  --ns;
  for (int m = 1; m < w; ++m) {
    for (int k = 1; k <= w - m; ++k) {
      const complex t = ((xa[k - 1] - x) * d[k]) / (xa[k + m - 1] - x);
      complex dd = t - c[k + 1];
      // A zero denominator throws TEvalError instead of dividing.
      if (dd.real() == 0.0 && dd.imag() == 0.0) throw TEvalError("Math error in interpolation");
      dd = (c[k + 1] - d[k]) / dd;
      d[k] = c[k + 1] * dd;
      c[k] = t * dd;
    }
    // The correction is taken from c or d so that the path through the tableau stays near the
    // middle.
    if (2 * ns < w - m) {
      y += c[ns + 1];
    } else {
      y += d[ns];
      --ns;
    }
  }
  return y;
}

}  // namespace

void InterpolateElement(const std::vector<double>& x, const std::vector<complex>& y,
                        const std::vector<double>& xo, std::vector<complex>& yo, int window) {
  const int n = static_cast<int>(x.size());
  yo.resize(xo.size());
  if (n == 0) return;
  // The window holds at least 3 points and at most all n points. For example, a window of 8 with 5
  // points gives w = 5.
  const int w = std::min(std::max(window, 3), n);
  const int h = w / 2;
  std::vector<complex> c(static_cast<std::size_t>(w) + 1);
  std::vector<complex> d(static_cast<std::size_t>(w) + 1);
  int s = 0;  // input points before the window; only moves forward
  for (std::size_t o = 0; o < xo.size(); ++o) {
    const double at = xo[o];
    // The window moves forward only while the output frequency lies past its middle point and the
    // window can still move. This relies on ascending output frequencies, which the uniform grid
    // gives. With w = 8 and h = 4, it starts moving once at > x[s+3].
    while (s < n - w && at > x[static_cast<std::size_t>(s + h - 1)])
      ++s;
    const double* xa = x.data() + s;
    const complex* ya = y.data() + s;
    // An exact hit returns the input value and avoids the zero difference x - xa in RationalAt.
    const double* hit = std::find(xa, xa + w, at);
    if (hit != xa + w) {
      yo[o] = ya[hit - xa];
    } else {
      yo[o] = RationalAt(xa, ya, w, at, c.data(), d.data());
    }
  }
}
