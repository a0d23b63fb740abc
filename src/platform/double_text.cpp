#include "platform/double_text.h"

#include <fmt/format.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace quill {

namespace {

// "00" "01" ... "99": two digits a step.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL,
                                          10000000000000000000ULL};

/// The number of decimal digits of v > 0: log10 from the bit width (1233 / 4096 is just
/// above log10 2), one less where v is below the power of ten it names.
int DigitCount(std::uint64_t v) {
  const int t = (static_cast<int>(std::bit_width(v)) * 1233) >> 12;
  return t - (v < kPowersOfTen[t] ? 1 : 0) + 1;
}

void WriteFour(char* p, std::uint32_t v) {
  std::memcpy(p, kDigitPairs + (v / 100) * 2, 2);
  std::memcpy(p + 2, kDigitPairs + (v % 100) * 2, 2);
}

/// Writes the decimal digits of v ending just before end. Eight and four digits a step, so
/// that the divisions of one number do not wait on each other as a pair at a time would.
void WriteDigits(char* end, std::uint64_t v) {
  while (v >= 100000000) {
    const auto low = static_cast<std::uint32_t>(v % 100000000);
    v /= 100000000;
    end -= 8;
    WriteFour(end, low / 10000);
    WriteFour(end + 4, low % 10000);
  }
  auto w = static_cast<std::uint32_t>(v);
  while (w >= 10000) {
    end -= 4;
    WriteFour(end, w % 10000);
    w /= 10000;
  }
  if (w >= 100) {
    end -= 2;
    std::memcpy(end, kDigitPairs + (w % 100) * 2, 2);
    w /= 100;
  }
  if (w >= 10)
    std::memcpy(end - 2, kDigitPairs + w * 2, 2);
  else
    end[-1] = static_cast<char>('0' + w);
}

}  // namespace

// {fmt}'s Dragonbox gives the shortest round-trip digits (as an integer and a decimal
// exponent) in about half of std::to_chars's time for the whole text; only the layout,
// to_chars's own, is written here. The whole is 1.2 to 1.4 times as fast as to_chars, and
// {fmt}'s own format_to is not faster than to_chars
// (bench/platform/double_text_bench.cpp).
char* WriteShortest(char* out, double value) {
  if (!std::isfinite(value) || value == 0.0)
    return std::to_chars(out, out + kShortestDoubleMaxChars, value).ptr;
  // The sign without a branch: half the numbers of a data file are negative, at random.
  *out = '-';
  out += std::signbit(value) ? 1 : 0;
  const double magnitude = std::fabs(value);
  const auto decimal = fmt::detail::dragonbox::to_decimal(magnitude);
  std::uint64_t significand = decimal.significand;
  int exponent = decimal.exponent;
  // Dragonbox leaves no trailing zeros on the significand in its usual path; the layout
  // below counts on that.
  while (significand % 10 == 0) {
    significand /= 10;
    ++exponent;
  }
  const int n = DigitCount(significand);
  const int sci = exponent + n - 1;  // decimal exponent of the first digit
  const int absSci = sci < 0 ? -sci : sci;
  const int sciLength = n + (n > 1 ? 1 : 0) + 2 + (absSci >= 100 ? 3 : 2);
  int fixedLength = 0;
  if (exponent >= 0)
    fixedLength = sci + 1;
  else if (sci >= 0)
    fixedLength = n + 1;
  else
    fixedLength = 1 - sci + n;

  if (fixedLength <= sciLength) {
    if (exponent > 0 && magnitude >= 0x1p53) {
      // Fixed notation shows every integer digit of such a double, not the shortest
      // digits padded with zeros; rare enough to leave to the library.
      return std::to_chars(out, out + kShortestDoubleMaxChars, magnitude).ptr;
    }
    if (exponent >= 0) {
      WriteDigits(out + n, significand);
      std::memset(out + n, '0', static_cast<std::size_t>(exponent));
      return out + fixedLength;
    }
    if (sci >= 0) {
      // ddd.ddd: the digits one place right, then the integer part moved back over the gap.
      WriteDigits(out + n + 1, significand);
      std::memmove(out, out + 1, static_cast<std::size_t>(sci + 1));
      out[sci + 1] = '.';
      return out + fixedLength;
    }
    // 0.000ddd: at most four zeros after the point are shorter than the exponent.
    std::memcpy(out, "0.0000", 6);
    WriteDigits(out + fixedLength, significand);
    return out + fixedLength;
  }
  // d.ddde+XX
  char* p = out;
  if (n > 1) {
    WriteDigits(p + n + 1, significand);
    p[0] = p[1];
    p[1] = '.';
    p += n + 1;
  } else {
    *p++ = static_cast<char>('0' + significand);
  }
  *p++ = 'e';
  *p++ = sci < 0 ? '-' : '+';
  if (absSci >= 100) {
    *p++ = static_cast<char>('0' + absSci / 100);
  }
  std::memcpy(p, kDigitPairs + (absSci % 100) * 2, 2);
  return p + 2;
}

}  // namespace quill
