#pragma once
// Writes a network as a Touchstone file, version 1 (.sNp) or version 2 ([Version] 2.0), as
// S, Y or Z parameters in RI, MA or DB, with noise data and, in version 2, mixed-mode data.
// Numbers are written in the shortest form that reads back to the same double, so a file
// read, written in RI at the reference it was read at, and read again holds the same
// values.

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "datafile/data_file_reader.h"
#include "netmath/complex.h"
#include "netmath/mixed_mode.h"

/// The network to write: S at 50 ohm on every port (as the readers and simulators hold
/// it), written at `reference` (one impedance for all ports, or one per port), and the
/// noise points as the readers keep them (referenced to 50 ohm).
struct KNetworkSweep {
  int ports = 0;
  std::span<const double> frequencies;     ///< Hz, ascending
  std::span<const complex> elements;       ///< n*n per point, row by row, at 50 ohm
  std::vector<double> reference = {50.0};  ///< ohm, real
  std::span<const KNoiseRecord> noise;     ///< 2-ports only; may be empty
};

enum class KTouchstoneFormat : int { kRealImag = 0, kMagAngle = 1, kDbAngle = 2 };

struct KTouchstoneWriteOptions {
  int version = 1;  ///< 1 or 2
  KTouchstoneFormat format = KTouchstoneFormat::kRealImag;
  double frequencyUnit = 1e9;  ///< 1, 1e3, 1e6 or 1e9 (Hz, kHz, MHz, GHz)
  char parameter = 'S';        ///< 'S', 'Y' or 'Z'
  /// Write the mixed-mode matrix (differential pairs first, then common) instead of the
  /// single-ended one; version 2 and S only.
  bool mixedMode = false;
  KPortPairing pairing = kPairAdjacent;
  /// Lines of the comment header, each written after "! ".
  std::vector<std::string> comments;
  /// Threads that format the points of a large sweep: 0 for one a core, 1 for the calling
  /// thread alone. The bytes written are the same either way.
  unsigned threads = 0;
};

/// Why the sweep cannot be written with these options ("Version 1 holds one reference
/// impedance for all ports; write version 2"), or empty when it can.
std::string TouchstoneWriteProblem(const KNetworkSweep& sweep,
                                   const KTouchstoneWriteOptions& options);

/// What TouchstoneWriteProblem checks of the options alone, for a dialog that has no sweep
/// yet: the reference impedances given for `ports` ports and the combination of choices.
std::string TouchstoneOptionsProblem(int ports, const std::vector<double>& reference,
                                     const KTouchstoneWriteOptions& options);

/// Writes the file. Throws std::invalid_argument with TouchstoneWriteProblem's message
/// before writing anything, and TEvalError when a point has no Y or Z matrix (the text
/// says which frequency); a caller writing to a file writes through the safe-save path so
/// that no half-written file is left.
void WriteTouchstone(std::ostream& out, const KNetworkSweep& sweep,
                     const KTouchstoneWriteOptions& options);

/// One line that says what is written: "Touchstone 2.0, S-parameters in RI, GHz, reference
/// 50 ohm, mixed-mode (ports 1 & 2, 3 & 4)".
std::string TouchstoneDescription(const KNetworkSweep& sweep,
                                  const KTouchstoneWriteOptions& options);

/// The keyword of a unit factor ("GHz"); empty for other factors.
std::string FrequencyUnitName(double factor);
/// The text written for a frequency of f Hz in the unit: the shortest text whose value,
/// read as a Touchstone reader reads it (the decimal times the unit), is f again where
/// such a text exists near f / unit.
char* WriteFrequency(char* out, double f, double unit);
