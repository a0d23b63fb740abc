/*
 * Reads test files through an istream and parses numbers. There are two line readers: one skips
 * leading white space, the other keeps the line exactly. A word reader splits on white space. Each
 * reader gives nothing at the end of the stream. The numbers are parsed from whole strings with
 * std::from_chars, which ignores the process locale.
 */
#include "testing/text_tokens.h"

#include <charconv>

namespace quill {

namespace {
// All of them: dropping only one would let each write and read of a set lose one more.
void DropCarriageReturn(std::string& line) {
  while (!line.empty() && line.back() == '\r')
    line.pop_back();
}
}  // namespace

std::optional<std::string> ReadTrimmedLine(std::istream& in) {
  in >> std::ws;
  std::string line;
  // The line is only empty when it holds nothing but carriage returns, since std::ws has already
  // swallowed blank lines.
  if (!std::getline(in, line)) return std::nullopt;
  DropCarriageReturn(line);
  return line;
}

std::optional<std::string> ReadExactLine(std::istream& in) {
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  DropCarriageReturn(line);
  return line;
}

std::optional<std::string> ReadWord(std::istream& in) {
  std::string word;
  if (!(in >> word)) return std::nullopt;
  return word;
}

std::optional<std::int32_t> ParseInt(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // std::from_chars accepts a minus sign but no plus, so one leading plus is stepped over here; a
  // lone "+" then leaves an empty range, which fails below.
  if (begin != end && *begin == '+') ++begin;
  std::int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // ptr != end rejects trailing text, so "12x" and "1.5" give nothing as integers; ec catches
  // values beyond int32_t such as "3000000000".
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

std::optional<double> ParseReal(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // The same plus handling as ParseInt; from_chars also reads "inf" and "nan" here.
  if (begin != end && *begin == '+') ++begin;
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

}  // namespace quill
