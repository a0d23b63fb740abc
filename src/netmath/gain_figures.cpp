/*
 * Computes linear gain and stability figures of a 2-port from its S-parameters at one frequency.
 * Each matrix overload checks the shape and passes elements (1..2, 1..2) to the matching element
 * formula. RawK gives the unclamped K that GMax and the unilateral gain use, while StabilityK
 * clamps it. The functions keep no state between calls.
 */
#include "netmath/gain_figures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

void RequireTwoPort(const KComplexMatrix& s, const char* what) {
  // Any matrix of at least 2 x 2 is accepted, and only its top-left four elements are read.
  if (s.Rows() < 2 || s.Cols() < 2)
    throw std::invalid_argument(std::string(what) + ": 2-port expected");
}

/// K without the upper limit.
double RawK(const complex& s11, const complex& s12, const complex& s21, const complex& s22) {
  const complex delta = s11 * s22 - s12 * s21;
  return (1.0 - norm(s11) - norm(s22) + norm(delta)) / (2.0 * abs(s12 * s21));
}

}  // namespace

double StabilityK(const complex& s11, const complex& s12, const complex& s21, const complex& s22) {
  const double k = RawK(s11, s12, s21, s22);
  // The clamp bounds K at 1000 for nearly unilateral devices, where 2|S12 S21| is tiny.
  return k > 1000.0 ? 1000.0 : k;
}

double StabilityK(const KComplexMatrix& s) {
  RequireTwoPort(s, "K");
  return StabilityK(s(1, 1), s(1, 2), s(2, 1), s(2, 2));
}

double StabilityB1(const complex& s11, const complex& s12, const complex& s21, const complex& s22) {
  const complex delta = s11 * s22 - s12 * s21;
  return 1.0 + norm(s11) - norm(s22) - norm(delta);
}

double StabilityB1(const KComplexMatrix& s) {
  RequireTwoPort(s, "B1");
  return StabilityB1(s(1, 1), s(1, 2), s(2, 1), s(2, 2));
}

double MSG(const complex& s12, const complex& s21) {
  // The 1e-100 floor turns S12 = 0 into a huge finite ratio instead of a division by zero.
  return abs(s21) / std::max(abs(s12), 1e-100);
}

double MSG(const KComplexMatrix& s) {
  RequireTwoPort(s, "MSG");
  return MSG(s(1, 2), s(2, 1));
}

double GMax(const complex& s11, const complex& s12, const complex& s21, const complex& s22) {
  const double m12 = abs(s12);
  const double m21 = abs(s21);
  if (m12 < 1e-40) return m21 * m21 / ((1.0 - norm(s11)) * (1.0 - norm(s22)));
  // This returns before RawK, which would divide by 2|S12 S21| = 0.
  if (m21 == 0.0) return 0.0;
  const double k = RawK(s11, s12, s21, s22);
  const double ratio = m21 / m12;
  // Example: K = 1.25 gives sqrt(0.25 * 2.25) = 0.75, so the gain is ratio / (1.25 + 0.75) = ratio
  // / 2.
  if (k <= 1.0) return ratio;
  // For large K, K - sqrt(K^2 - 1) cancels; its first-order form 1/(2K) does not.
  if (k > 1e7) return ratio * 0.5 / k;
  // K - sqrt(K^2 - 1) written as 1 / (K + sqrt((K - 1)(K + 1))): the same value without
  // the cancellation that costs about K^2 ulps for moderately large K.
  return ratio / (k + std::sqrt((k - 1.0) * (k + 1.0)));
}

double GMax(const KComplexMatrix& s) {
  RequireTwoPort(s, "GMax");
  return GMax(s(1, 1), s(1, 2), s(2, 1), s(2, 2));
}

double VSWR(const KComplexMatrix& s, unsigned port) {
  if (port < 1 || port > s.Rows() || port > s.Cols())
    throw std::invalid_argument("VSWR: no such port");
  const double a = abs(s(port, port));
  const double b = 1.0 - a;
  // Example: |S11| = 0.5 gives 1.5 / 0.5 = 3.
  if (std::fabs(b) >= 1e-15) return (1.0 + a) / b;
  return b >= 0.0 ? 1e15 : -1e15;
}

double StabilityMu1(const KComplexMatrix& s) {
  RequireTwoPort(s, "MU1");
  const complex delta = s(1, 1) * s(2, 2) - s(1, 2) * s(2, 1);
  return (1.0 - norm(s(1, 1))) / (abs(s(2, 2) - delta * conj(s(1, 1))) + abs(s(1, 2) * s(2, 1)));
}

double StabilityMu2(const KComplexMatrix& s) {
  RequireTwoPort(s, "MU2");
  const complex delta = s(1, 1) * s(2, 2) - s(1, 2) * s(2, 1);
  return (1.0 - norm(s(2, 2))) / (abs(s(1, 1) - delta * conj(s(2, 2))) + abs(s(1, 2) * s(2, 1)));
}

double UnilateralGainU(const KComplexMatrix& s) {
  RequireTwoPort(s, "U");
  const complex ratio = s(2, 1) / s(1, 2);
  const double k = RawK(s(1, 1), s(1, 2), s(2, 1), s(2, 2));
  return norm(ratio - 1.0) / (2.0 * k * abs(ratio) - 2.0 * ratio.real());
}

double ReciprocityError(const KComplexMatrix& s) {
  double largest = 0.0;
  const unsigned n = std::min(s.Rows(), s.Cols());
  // Each pair above the diagonal is visited once, and a non-square matrix is compared only over
  // its leading square part.
  for (unsigned i = 1; i <= n; ++i)
    for (unsigned j = i + 1; j <= n; ++j)
      largest = std::max(largest, abs(s(i, j) - s(j, i)));
  return largest;
}
