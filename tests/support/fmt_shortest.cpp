#include "support/fmt_shortest.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/double_text.h"

namespace quill::testing {

namespace {

struct ShortestDigits {
  char digits[20];   ///< significant digits, no leading or trailing zeros
  int count = 0;     ///< how many
  int exponent = 0;  ///< decimal exponent of the first digit
};

// {fmt} finds the shortest round-trip digits (Dragonbox) but chooses fixed or scientific
// notation by the exponent alone, where to_chars chooses the shorter text; the digits and
// their exponent are read back from its text and laid out again. text is unsigned.
ShortestDigits ReadDigits(const char* text, const char* end) {
  ShortestDigits d;
  int integerDigits = 0;
  bool point = false;
  const char* p = text;
  for (; p != end && *p != 'e'; ++p) {
    if (*p == '.') {
      point = true;
      continue;
    }
    if (!point) ++integerDigits;
    if (d.count == 0 && *p == '0') {
      --integerDigits;  // a leading zero moves the first digit one place right
      continue;
    }
    d.digits[d.count++] = *p;
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0')
    --d.count;
  int exponent = 0;
  if (p != end) {
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
  }
  d.exponent = integerDigits - 1 + exponent;
  return d;
}

}  // namespace

char* WriteShortestThroughFmt(char* out, double value) {
  if (!std::isfinite(value) || value == 0.0) {
    // Zeros, infinities and NaNs: rare, and spelled as the library spells them.
    return std::to_chars(out, out + quill::kShortestDoubleMaxChars, value).ptr;
  }
  if (std::signbit(value)) *out++ = '-';
  const double magnitude = std::fabs(value);
  char text[32];
  const char* const textEnd = fmt::format_to(text, FMT_COMPILE("{}"), magnitude);
  const ShortestDigits d = ReadDigits(text, textEnd);
  const int n = d.count;
  const int sci = d.exponent;
  const int trailingZeros = sci - n + 1;  // > 0: an integer that ends in zeros
  const int absSci = sci < 0 ? -sci : sci;
  const int sciLength = n + (n > 1 ? 1 : 0) + 2 + (absSci >= 100 ? 3 : 2);
  int fixedLength = 0;
  if (trailingZeros >= 0)
    fixedLength = sci + 1;
  else if (sci >= 0)
    fixedLength = n + 1;
  else
    fixedLength = 1 - sci + n;

  if (fixedLength <= sciLength) {
    if (trailingZeros > 0 && magnitude >= 0x1p53) {
      // Fixed notation shows every integer digit of the double, not the shortest digits
      // padded with zeros.
      return fmt::format_to(out, FMT_COMPILE("{:.0f}"), magnitude);
    }
    if (trailingZeros >= 0) {
      std::memcpy(out, d.digits, static_cast<std::size_t>(n));
      std::memset(out + n, '0', static_cast<std::size_t>(trailingZeros));
      return out + fixedLength;
    }
    if (sci >= 0) {
      // ddd.ddd
      std::memcpy(out, d.digits, static_cast<std::size_t>(sci + 1));
      out[sci + 1] = '.';
      std::memcpy(out + sci + 2, d.digits + sci + 1, static_cast<std::size_t>(n - sci - 1));
      return out + fixedLength;
    }
    // 0.000ddd
    const int zeros = -sci - 1;
    out[0] = '0';
    out[1] = '.';
    std::memset(out + 2, '0', static_cast<std::size_t>(zeros));
    std::memcpy(out + 2 + zeros, d.digits, static_cast<std::size_t>(n));
    return out + fixedLength;
  }
  // d.ddde+XX
  char* p = out;
  *p++ = d.digits[0];
  if (n > 1) {
    *p++ = '.';
    std::memcpy(p, d.digits + 1, static_cast<std::size_t>(n - 1));
    p += n - 1;
  }
  *p++ = 'e';
  *p++ = sci < 0 ? '-' : '+';
  if (absSci < 10) *p++ = '0';
  return std::to_chars(p, p + 3, absSci).ptr;
}

}  // namespace quill::testing
