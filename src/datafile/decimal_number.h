#pragma once
// The one number form data files may hold: an optional sign ('+' or '-'), digits with
// an optional decimal point (at least one digit), and an optional exponent of e or E
// with an optional sign and at least one digit. "inf", "nan" and hexadecimal forms are
// not numbers here. A value too small for a double reads as zero; one too large fails.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

/// Converts the whole text; false when it is not exactly one number in range.
bool ParseDecimal(std::string_view text, double& value);

/// Length of the longest prefix of text that has the form of a number (0 if none).
std::size_t DecimalPrefixLength(std::string_view text);

namespace quill::datafile_detail {

inline bool IsDigit(char c) {
  return static_cast<unsigned>(c - '0') < 10;
}

// Eight digits at once where eight bytes are there (little-endian machines): a test that
// all are digits and their value, by the usual multiply-and-shift steps.
inline bool EightDigits(const char* p, const char* end, std::uint64_t& value) {
  if constexpr (std::endian::native != std::endian::little) {
    return false;
  } else {
    if (end - p < 8) return false;
    std::uint64_t v = 0;
    std::memcpy(&v, p, 8);
    if ((((v & 0xF0F0F0F0F0F0F0F0) | (((v + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) !=
         0x3333333333333333))
      return false;
    v -= 0x3030303030303030;
    v = v * 10 + (v >> 8);
    constexpr std::uint64_t kMask = 0x000000FF000000FF;
    v = (((v & kMask) * 0x000F424000000064) + (((v >> 16) & kMask) * 0x0000271000000001)) >> 32;
    value = v & 0xFFFFFFFF;
    return true;
  }
}

}  // namespace quill::datafile_detail

/// The short numbers data files are mostly made of, converted exactly without a library
/// call: at most 19 significant digits forming an integer m up to 2^53 and a decimal
/// exponent e with |e| <= 22. Then m and 10^|e| are exact doubles and a single
/// multiplication or division rounds correctly, so the result equals the library
/// conversion bit for bit. Returns the end of the number, or null when the text does not
/// start with such a number (the caller then converts it the general way).
inline const char* ShortDecimal(const char* p, const char* end, double& value) {
  using quill::datafile_detail::EightDigits;
  using quill::datafile_detail::IsDigit;
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const char* const first = p;
  std::uint64_t m = 0;
  for (; p != end && IsDigit(*p); ++p)
    m = m * 10 + static_cast<unsigned>(*p - '0');
  std::int64_t digits = p - first;
  std::int64_t exponent = 0;
  if (p != end && *p == '.') {
    const char* const fraction = ++p;
    std::uint64_t eight = 0;
    while (EightDigits(p, end, eight)) {
      m = m * 100000000 + eight;
      p += 8;
    }
    for (; p != end && IsDigit(*p); ++p)
      m = m * 10 + static_cast<unsigned>(*p - '0');
    exponent = fraction - p;
    digits += p - fraction;
  }
  if (digits == 0) return nullptr;
  if (digits > 19) {
    // Leading zeros do not count; more than 19 other digits may have overflowed m.
    std::int64_t zeros = 0;
    for (const char* q = first; q != p && (*q == '0' || *q == '.'); ++q)
      zeros += *q == '0';
    if (digits - zeros > 19) return nullptr;
  }
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    int e = 0;
    int expDigits = 0;
    for (; p != end && IsDigit(*p); ++p, ++expDigits) {
      if (expDigits == 4) return nullptr;
      e = e * 10 + (*p - '0');
    }
    if (expDigits == 0) return nullptr;
    exponent += negativeExponent ? -e : e;
  }
  double v = 0.0;
  if (m != 0) {
    if (m > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) return nullptr;
    v = static_cast<double>(m);
    v = exponent < 0 ? v / kPowers[static_cast<std::size_t>(-exponent)]
                     : v * kPowers[static_cast<std::size_t>(exponent)];
  }
  value = negative ? -v : v;
  return p;
}
