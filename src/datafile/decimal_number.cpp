/*
 * Scan walks one number form at the start of the text and reports its length and the rough decimal
 * exponent of its first nonzero digit. The form is an optional sign, digits with an optional
 * point, and an optional exponent. DecimalPrefixLength returns only that length. ParseDecimal
 * needs the form to cover the whole text, converts it with std::from_chars, and uses the exponent
 * to tell a value too small for a double (read as signed zero) from one too large (failure).
 */
#include "datafile/decimal_number.h"

#include <charconv>
#include <system_error>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

struct Shape {
  std::size_t length = 0;  ///< of the complete number form, 0 when there is none
  long magnitude = 0;      ///< decimal exponent of the leading nonzero digit (approximate)
};

// Scans one number form at the start of text.
Shape Scan(std::string_view text) {
  Shape shape;
  std::size_t p = 0;
  const std::size_t n = text.size();
  if (p < n && (text[p] == '+' || text[p] == '-')) ++p;
  std::size_t intDigits = 0;
  long significantInt = 0;  // integer digits from the first nonzero one on
  long leadingFractionZeros = 0;
  bool nonzeroSeen = false;
  while (p < n && IsDigit(text[p])) {
    if (text[p] != '0') nonzeroSeen = true;
    if (nonzeroSeen) ++significantInt;
    ++p;
    ++intDigits;
  }
  std::size_t fracDigits = 0;
  if (p < n && text[p] == '.') {
    ++p;
    while (p < n && IsDigit(text[p])) {
      if (!nonzeroSeen) {
        if (text[p] != '0') {
          nonzeroSeen = true;
        } else {
          ++leadingFractionZeros;
        }
      }
      ++p;
      ++fracDigits;
    }
  }
  // Without a single digit there is no number, so "." or "-e5" gives length 0.
  if (intDigits + fracDigits == 0) return shape;
  long exponent = 0;
  // An exponent counts only with at least one digit, so "1e" and "1e+" have length 1; digits past
  // the cap are still consumed, but the cap keeps exponent from overflowing a long.
  if (p < n && (text[p] == 'e' || text[p] == 'E')) {
    std::size_t q = p + 1;
    bool negative = false;
    if (q < n && (text[q] == '+' || text[q] == '-')) negative = text[q++] == '-';
    std::size_t expDigits = 0;
    while (q < n && IsDigit(text[q])) {
      if (exponent < 100000000) exponent = exponent * 10 + (text[q] - '0');
      ++q;
      ++expDigits;
    }
    if (expDigits > 0) {
      p = q;
      if (negative) exponent = -exponent;
    }
  }
  shape.length = p;
  // For "123.4e2", significantInt is 3, so magnitude is 2 + 2 = 4; for "0.005",
  // leadingFractionZeros is 2, so magnitude is -3 + 0 = -3.
  shape.magnitude =
      (significantInt > 0 ? significantInt - 1 : -(leadingFractionZeros + 1)) + exponent;
  return shape;
}

}  // namespace

std::size_t DecimalPrefixLength(std::string_view text) {
  return Scan(text).length;
}

bool ParseDecimal(std::string_view text, double& value) {
  const Shape shape = Scan(text);
  if (shape.length == 0 || shape.length != text.size()) return false;
  const bool negative = text.front() == '-';
  // std::from_chars takes no leading '+', so it is cut off; a '-' stays and is read by from_chars,
  // and negative was taken before the cut.
  if (text.front() == '+') text.remove_prefix(1);
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (result.ec == std::errc()) return result.ptr == text.data() + text.size();
  // Out of range with a negative magnitude is an underflow such as "1e-400" and reads as zero of
  // the text's sign; with a magnitude of 0 or more it is an overflow such as "1e400" and fails.
  if (result.ec == std::errc::result_out_of_range && shape.magnitude < 0) {
    value = negative ? -0.0 : 0.0;  // below the smallest double
    return true;
  }
  return false;
}
