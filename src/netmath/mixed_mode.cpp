#include "netmath/mixed_mode.h"

std::optional<std::pair<unsigned, unsigned>> PairedPorts(KPortPairing pairing, unsigned ports,
                                                         unsigned k) {
  if (ports % 2 != 0 || k < 1 || k > ports / 2) return std::nullopt;
  if (pairing == kPairHalves) return std::make_pair(k, k + ports / 2);
  return std::make_pair(2 * k - 1, 2 * k);
}

complex MixedModeElement(const KComplexMatrix& s, KPortPairing pairing, KSignalMode outMode,
                         KSignalMode inMode, unsigned i, unsigned j) {
  const unsigned ports = s.Rows();
  const auto [pi, ni] = *PairedPorts(pairing, ports, i);
  const auto [pj, nj] = *PairedPorts(pairing, ports, j);
  // b_d = (b_p - b_n)/sqrt2 and a_p = (a_c + a_d)/sqrt2, a_n = (a_c - a_d)/sqrt2: the
  // negative port's wave enters with -1 in differential mode, +1 in common mode.
  const double ro = outMode == kModeDifferential ? -1.0 : 1.0;
  const double ci = inMode == kModeDifferential ? -1.0 : 1.0;
  return 0.5 * (s(pi, pj) + ci * s(pi, nj) + ro * s(ni, pj) + ro * ci * s(ni, nj));
}
