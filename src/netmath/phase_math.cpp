/*
 * Unwraps and differentiates phase arrays over a frequency sweep with numpy's arithmetic.
 * UnwrapPhase rewrites a span in place, while PhaseGradient and PhaseSlopeOverAperture read phase
 * and omega spans of equal length and write one slope per point into out, so phase should be
 * unwrapped before its slope is taken.
 */
#include "netmath/phase_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

void UnwrapPhase(std::span<double> phase) {
  constexpr double pi = std::numbers::pi;
  double correction = 0.0;
  // previous holds the raw, uncorrected value, so each step is measured between inputs: 3.0 then
  // -3.0 gives step -6.0, wrapped 0.283, correction 6.283 and output 3.283.
  double previous = phase.empty() ? 0.0 : phase[0];
  for (size_t k = 1; k < phase.size(); ++k) {
    const double raw = phase[k];
    const double step = raw - previous;
    previous = raw;
    // numpy: mod(step + pi, 2 pi) - pi with the sign of the divisor.
    double wrapped = std::fmod(step + pi, 2.0 * pi);
    if (wrapped < 0.0) wrapped += 2.0 * pi;
    wrapped -= pi;
    if (wrapped == -pi && step > 0.0) wrapped = pi;
    if (std::fabs(step) >= pi) correction += wrapped - step;
    phase[k] = raw + correction;
  }
}

void PhaseGradient(std::span<const double> phase, std::span<const double> omega,
                   std::span<double> out) {
  const size_t n = phase.size();
  if (n < 2 || omega.size() != n || out.size() != n)
    throw std::invalid_argument("gradient needs two points or more");
  out[0] = (phase[1] - phase[0]) / (omega[1] - omega[0]);
  for (size_t i = 1; i + 1 < n; ++i) {
    const double hs = omega[i] - omega[i - 1];
    const double hd = omega[i + 1] - omega[i];
    // The same weights and order of operations as numpy's uneven-spacing formula.
    const double a = -hd / (hs * (hd + hs));
    const double b = (hd - hs) / (hd * hs);
    const double c = hs / (hd * (hd + hs));
    out[i] = a * phase[i - 1] + b * phase[i] + c * phase[i + 1];
  }
  out[n - 1] = (phase[n - 1] - phase[n - 2]) / (omega[n - 1] - omega[n - 2]);
}

void PhaseSlopeOverAperture(std::span<const double> phase, std::span<const double> omega, int n,
                            std::span<double> out) {
  const size_t count = phase.size();
  if (count < 2 || omega.size() != count || out.size() != count || n < 1)
    throw std::invalid_argument("aperture slope needs two points or more");
  const auto reach = static_cast<size_t>(n);
  for (size_t i = 0; i < count; ++i) {
    // Near the ends the window is cut off: with n = 2, point 0 uses points 0 and 2.
    const size_t lo = i >= reach ? i - reach : 0;
    const size_t hi = std::min(i + reach, count - 1);
    out[i] = (phase[hi] - phase[lo]) / (omega[hi] - omega[lo]);
  }
}
