#pragma once
// Helpers shared by the reader tests: reading text through a reader, and writing
// Touchstone points in the line layout the format prescribes.

#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "datafile/data_file_reader.h"
#include "datafile/file_format_buffer.h"

namespace quill::test {

struct ReadResult {
  std::unique_ptr<KTextInput> input;
  std::unique_ptr<KDataFileReader> reader;
  std::string error;  ///< empty when the read succeeded
  bool ok() const { return error.empty(); }
};

ReadResult ReadTouchstone(const std::string& text);
ReadResult ReadRaw(const std::string& text, const KFileFormatBuffer& format);

/// One point of an n-port in Touchstone RI layout (2-port: one line, column by column;
/// otherwise row by row, four values a line, each row on a new line).
std::string TouchstonePoint(double frequency, const std::vector<std::complex<double>>& rowMajor);

/// An n x n matrix, row by row, of distinct values that depend on seed.
std::vector<std::complex<double>> Matrix(int n, double seed);

}  // namespace quill::test
