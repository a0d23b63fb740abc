#pragma once
// Mixed-mode (differential and common) S-parameters of a network with 2N single-ended
// ports whose ports are paired into N logical ports, with the waves
// a_d = (a_p - a_n) / sqrt(2) and a_c = (a_p + a_n) / sqrt(2) of each pair (p, n). With
// equal reference impedances R on both ports of a pair this is the generalised mixed-mode
// S matrix at 2R differential and R/2 common.

#include <optional>
#include <utility>

#include "netmath/complex_matrix.h"

/// How single-ended ports form the logical ports of a 2N-port.
enum KPortPairing : int {
  kPairAdjacent = 0,  ///< logical port k is ports 2k-1 and 2k (1 & 2, 3 & 4, ...)
  kPairHalves = 1,    ///< logical port k is ports k and k+N (1 & 3, 2 & 4 of a 4-port)
};

/// The mode of one side of a mixed-mode parameter.
enum KSignalMode : int { kModeDifferential = 0, kModeCommon = 1 };

/// The single-ended ports (p, n) of logical port k (1-based) of a file with `ports` ports;
/// nothing when ports is odd or k is not between 1 and ports / 2.
std::optional<std::pair<unsigned, unsigned>> PairedPorts(KPortPairing pairing, unsigned ports,
                                                         unsigned k);

/// S_{out in}[i, j] of the mixed-mode matrix, with outMode the mode of the wave leaving
/// logical port i and inMode that of the wave entering logical port j (SDC: differential
/// out, common in). The ports must have been checked with PairedPorts.
complex MixedModeElement(const KComplexMatrix& s, KPortPairing pairing, KSignalMode outMode,
                         KSignalMode inMode, unsigned i, unsigned j);
