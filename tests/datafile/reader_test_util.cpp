/*
 * Shared fixtures for the reader tests. Run builds a reader of the given type over a KTextInput
 * holding the text and reads it. It keeps the input and the reader together in the result, so the
 * input the reader was built on stays alive as long as the reader. A thrown TBaseException becomes
 * the result's error text. TouchstonePoint writes one matrix point as text, and Matrix makes
 * values to write.
 */
#include "reader_test_util.h"

#include <cmath>
#include <sstream>

#include "datafile/raw_file_reader.h"
#include "datafile/touchstone_reader.h"

namespace quill::test {

namespace {
template <class R, class... A>
ReadResult Run(const std::string& text, A&&... args) {
  ReadResult result;
  result.input = std::make_unique<KTextInput>(text);
  result.reader = std::make_unique<R>(*result.input, std::forward<A>(args)...);
  try {
    result.reader->Read();
  } catch (const TBaseException& e) {
    result.error = e.what();
    // An empty message is replaced, so ok() still reports the failure.
    if (result.error.empty()) result.error = "(empty message)";
  }
  return result;
}
}  // namespace

ReadResult ReadTouchstone(const std::string& text) {
  return Run<KEesofFileReader>(text);
}

ReadResult ReadRaw(const std::string& text, const KFileFormatBuffer& format) {
  return Run<KRawFileReader>(text, format);
}

std::string TouchstonePoint(double frequency, const std::vector<std::complex<double>>& m) {
  // n is the rounded square root of the element count: 4 elements give 2 ports.
  const auto n = static_cast<std::size_t>(std::lround(std::sqrt(static_cast<double>(m.size()))));
  std::ostringstream out;
  out.precision(17);
  out << frequency;
  if (n == 2) {
    // A 2-port point goes out column by column: flat indices 0, 2, 1, 3 are (1,1), (2,1), (1,2),
    // (2,2).
    for (const std::size_t k : {0u, 2u, 1u, 3u})
      out << ' ' << m[k].real() << ' ' << m[k].imag();
    out << '\n';
    return out.str();
  }
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      // After every four pairs of a row a new line starts, and every row ends with one. The first
      // row follows the frequency on the same line.
      if (j > 0 && j % 4 == 0) out << "\n";
      out << ' ' << m[i * n + j].real() << ' ' << m[i * n + j].imag();
    }
    out << '\n';
  }
  return out.str();
}

std::vector<std::complex<double>> Matrix(int n, double seed) {
  std::vector<std::complex<double>> m;
  for (int i = 0; i < n * n; ++i)
    m.emplace_back(seed + 0.01 * i, -0.5 * seed + 0.001 * i);
  return m;
}

}  // namespace quill::test
