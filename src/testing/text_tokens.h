#pragma once
// Reading the test files' text the way the harness does: whole lines after leading white
// space, white-space-delimited words, and numbers in the C locale whatever the process
// locale is.

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace quill {

/// The next line after skipping leading white space (line ends included, so empty lines
/// vanish); a line end written on Windows is dropped. Nothing at the end of the stream.
std::optional<std::string> ReadTrimmedLine(std::istream& in);
/// The next line exactly as it stands (without its line end); nothing at the end.
std::optional<std::string> ReadExactLine(std::istream& in);
/// The next white-space-delimited word; nothing at the end.
std::optional<std::string> ReadWord(std::istream& in);

/// The whole text as a decimal integer, or nothing.
std::optional<std::int32_t> ParseInt(const std::string& text);
/// The whole text as a real ("inf" and "nan" included), or nothing.
std::optional<double> ParseReal(const std::string& text);

}  // namespace quill
