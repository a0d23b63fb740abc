/*
 * Converts between edit texts and doubles with from_chars and to_chars, so reading and writing do
 * not depend on the locale.
 */
#include "formatdlg/number_text.h"

#include <charconv>
#include <cmath>

namespace quill {

std::optional<double> ReadNumberText(const std::string& whole) {
  const std::string text = whole.substr(0, kNumberTextChars);
  // Only an empty text reads as 0; a text made only of blanks is refused, since nothing is left
  // for from_chars.
  if (text.empty()) return 0.0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && (*p == ' ' || *p == '\t'))
    ++p;
  // from_chars takes no plus sign, but a typed "+5" is a number.
  if (p != end && *p == '+' && p + 1 != end && p[1] != '-' && p[1] != '+') ++p;
  double value = 0.0;
  const auto [stop, error] = std::from_chars(p, end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string NumberText(double value) {
  char buffer[32];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  // A failed conversion shows as "0".
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace quill
