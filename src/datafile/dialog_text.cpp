/*
 * Both readers trim spaces, tabs, CR and LF first. DialogInteger reads a leading signed integer
 * and saturates it; DialogDecimal needs the whole trimmed text to be one number as ParseDecimal
 * defines it.
 */
#include "datafile/dialog_text.h"

#include <climits>
#include <cstdlib>

#include "datafile/decimal_number.h"

namespace {
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}
}  // namespace

std::optional<int> DialogInteger(const std::string& text) {
  const std::string t = Trim(text);
  std::size_t p = 0;
  bool negative = false;
  if (p < t.size() && (t[p] == '+' || t[p] == '-')) negative = t[p++] == '-';
  long long value = 0;
  const std::size_t digitsStart = p;
  while (p < t.size() && t[p] >= '0' && t[p] <= '9') {
    // Digits stop adding once value reaches INT_MAX, so long long cannot overflow; "99999999999"
    // gives INT_MAX and "-99999999999" gives -INT_MAX, not INT_MIN.
    if (value < INT_MAX) value = value * 10 + (t[p] - '0');
    ++p;
  }
  if (value > INT_MAX) value = INT_MAX;
  if (negative) value = -value;
  // A nonzero leading integer is returned even with text after it: "12abc" gives 12.
  if (value != 0) return static_cast<int>(value);
  // A zero counts only when the whole text is zero.
  if (p > digitsStart && p == t.size()) return 0;
  return std::nullopt;
}

std::optional<double> DialogDecimal(const std::string& text) {
  double value = 0.0;
  if (!ParseDecimal(Trim(text), value)) return std::nullopt;
  return value;
}
