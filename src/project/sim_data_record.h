#pragma once
// One data file of the project as the project remembers it.

#include <cstdint>
#include <string>

#include "datafile/display_reference.h"
#include "netmath/mixed_mode.h"

class TSimDataManager;

/// Data file kinds stored in a record.
enum KDataFileKind : std::int32_t { kDataFileTouchstone = 2, kDataFileRaw = 3 };

/// A data file record: plain data, one per data file, in project order.
struct TSimDataRecord {
  std::string name;  ///< unique within the project; what measurements refer to
  std::string path;  ///< the file's full path
  TSimDataManager* owner = nullptr;
  bool confirmDelete = false;  ///< set only by outside callers; always false here
  std::int32_t kind = kDataFileTouchstone;
  bool useInterpolation = false;
  bool readOnly = false;
  /// The reference impedances S-based measurements are shown at, and the port pairing of
  /// mixed-mode measurements (kept after the fixed blocks of the project file).
  KDisplayReference displayReference;
  KPortPairing portPairing = kPairAdjacent;
};
