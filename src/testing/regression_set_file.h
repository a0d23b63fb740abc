#pragma once
// Regression set files: a plain-text snapshot of every graph of a project, one item per
// line, reals in the general format with six significant digits.

#include <istream>
#include <ostream>
#include <string>

#include "testing/all_grids_buffer.h"

namespace quill {

/// What a read gave: the set, and for a damaged file the reason (the set then holds the
/// graphs read completely before the damage).
struct KRegressionSetRead {
  KAllGridsBuffer set;
  std::string error;
  bool Ok() const { return error.empty(); }
};

void WriteRegressionSet(std::ostream& out, const KAllGridsBuffer& set);
KRegressionSetRead ReadRegressionSet(std::istream& in);

/// Creates or truncates the file; false when it cannot be written.
bool WriteRegressionSetFile(const std::string& path, const KAllGridsBuffer& set);
/// False when the file cannot be opened (read is then untouched).
bool ReadRegressionSetFile(const std::string& path, KRegressionSetRead& read);

}  // namespace quill
