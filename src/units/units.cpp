/*
 * Holds unit codes 0..19, each with one factor, and a table of the names each category offers by
 * code. It keeps one static record of the current units. The lists offer codes in ascending order,
 * which is how a list index and a code convert into each other. Length lists show English units
 * while the metric flag is off. ReadFrequencyText parses typed frequencies by shifting the decimal
 * exponent.
 */
#include "units/units.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// Codes index both kFactors and every category's name row.
constexpr int kCodeCount = 20;

constexpr std::array<double, kCodeCount> kFactors = {
    1e-15, 1e-12,   1e-9,   1e-6,   1e-3,     1e-2, 1.0, 1e3, 1e6, 1e9,
    1e12,  2.54e-5, 0.0254, 0.3048, 1609.344, 1.0,  1.0, 1.0, 1.0, 0.017453292519943295};

struct CategoryNames {
  std::array<const char*, kCodeCount> names;
};

// Names each category offers, indexed by code; nullptr = not offered.
const CategoryNames& NamesOf(int category) {
  // Row i is category i; entries left unlisted in a row are value-initialized to nullptr.
  static const std::array<CategoryNames, 10> table = {{
      {{}},  // dimensionless offers nothing
      {{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Hz", "kHz", "MHz", "GHz", "THz"}},
      {{"fF", "pF", nullptr, "uF", nullptr, nullptr, "F"}},
      {{"fH", "pH", "nH", "uH", "mH", nullptr, "H", "kH", "MH", "GH", "TH"}},
      {{"fOhm", "pOhm", "nOhm", "uOhm", "mOhm", nullptr, "Ohm", "kOhm", "MOhm", "GOhm", "TOhm"}},
      {{"fS", "pS", "nS", "uS", "mS", nullptr, "S"}},
      {{"fm", "pm", "nm", "um", "mm", "cm", "m", "km"}},
      {{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, "mil", "inch", "feet", "mile"}},
      {{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, "DegC", "DegK", "DegF"}},
      {{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Rad",   "Deg"}},
  }};
  // The category must already be within 0..9; each caller normalizes first.
  return table[static_cast<std::size_t>(category)];
}

int Normalize(int category) {
  // Anything outside 0..9, 10 included, falls back to dimensionless.
  return (category < 0 || category > 9) ? 0 : category;
}

// Length lists follow the metric flag: English lengths are offered while metric is off.
int ListCategory(int category) {
  category = Normalize(category);
  // Example: with metric off, a length list offers mil, inch, feet and mile.
  if (category == kUnitLength && !CurrentUnits().metric) return kUnitEnglishLength;
  return category;
}

std::vector<int> OfferedCodes(int category) {
  std::vector<int> codes;
  const auto& names = NamesOf(ListCategory(category)).names;
  // Codes come out ascending, so for frequency list index 0 is code 6 (Hz) and index 3 is code 9
  // (GHz).
  for (int code = 0; code < kCodeCount; ++code) {
    if (names[static_cast<std::size_t>(code)] != nullptr) codes.push_back(code);
  }
  return codes;
}

bool ValidCode(int code) {
  return code >= 0 && code < kCodeCount;
}

}  // namespace

KCurrentUnits& CurrentUnits() {
  static KCurrentUnits units;
  return units;
}

void ResetUnits() {
  // Replaces the whole record with the defaults declared in KCurrentUnits.
  CurrentUnits() = KCurrentUnits{};
}

int UnitCode(int category) {
  const KCurrentUnits& u = CurrentUnits();
  switch (Normalize(category)) {
    case kUnitLength:
      return u.metric ? u.metricCode : u.englishCode;
    case kUnitEnglishLength:
      return u.englishCode;
    case kUnitTemperature:
      return u.temperatureCode;
    case kUnitAngle:
      return u.angleCode;
    default:
      return u.codes[Normalize(category)];
  }
}

double UnitFactor(int category) {
  // Temperature always reports factor 1, whatever code is current.
  if (Normalize(category) == kUnitTemperature) return 1.0;
  return CodeFactor(category, UnitCode(category));
}

std::string UnitName(int category) {
  category = Normalize(category);
  const int code = UnitCode(category);
  // Length codes 11 and up are named only in the English row; for example, code 12 is looked up
  // there as "inch".
  if (category == kUnitLength) return CodeName(code >= 11 ? kUnitEnglishLength : kUnitLength, code);
  return CodeName(category, code);
}

void SetUnit(int category, int code) {
  KCurrentUnits& u = CurrentUnits();
  category = Normalize(category);
  // Codes outside 0..19 change nothing.
  if (!ValidCode(code)) return;
  switch (category) {
    case kUnitLength:
    case kUnitEnglishLength:
      // Codes 0..10 must be named in the metric row and turn metric on, codes 11..14 turn it off,
      // and 15..19 are ignored. Example: SetUnit(kUnitEnglishLength, 4) sets metricCode to 4 (mm)
      // and turns metric on.
      if (code <= 10) {
        if (NamesOf(kUnitLength).names[static_cast<std::size_t>(code)] == nullptr) return;
        u.metricCode = code;
        u.metric = true;
      } else if (code <= 14) {
        u.englishCode = code;
        u.metric = false;
      }
      return;
    case kUnitTemperature:
      // Only codes 15..17 are accepted as temperatures.
      if (code >= 15 && code <= 17) u.temperatureCode = code;
      return;
    case kUnitAngle:
      if (code == kCodeRad || code == kCodeDeg) u.angleCode = code;
      return;
    case kUnitNone:
      // Dimensionless stays at the base code, whatever code is passed.
      u.codes[0] = kCodeBase;
      return;
    default:
      // Categories 1..5 accept only codes their row names; capacitance, for example, rejects code
      // 2.
      if (NamesOf(category).names[static_cast<std::size_t>(code)] != nullptr) {
        u.codes[category] = code;
      }
  }
}

// The factor depends on the code alone.
double CodeFactor(int /*category*/, int code) {
  return ValidCode(code) ? kFactors[static_cast<std::size_t>(code)] : 1.0;
}

std::string CodeName(int category, int code) {
  if (!ValidCode(code)) return {};
  const char* name = NamesOf(Normalize(category)).names[static_cast<std::size_t>(code)];
  return name != nullptr ? name : std::string();
}

int UnitCount(int category) {
  return static_cast<int>(OfferedCodes(category).size());
}

std::string UnitListName(int category, int index) {
  const int code = ListIndexToCode(category, index);
  // Named through the list category, so a length list shows English names while metric is off.
  return code < 0 ? std::string() : CodeName(ListCategory(category), code);
}

int ListIndexToCode(int category, int index) {
  // The offered list is rebuilt on every call, so it follows the current metric flag.
  const auto codes = OfferedCodes(category);
  if (index < 0 || index >= static_cast<int>(codes.size())) return -1;
  return codes[static_cast<std::size_t>(index)];
}

int CodeToListIndex(int category, int code) {
  const auto codes = OfferedCodes(category);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == code) return static_cast<int>(i);
  }
  return -1;
}

std::optional<double> ReadFrequencyText(std::string_view text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  // Only a plus may lead, so a negative frequency fails the digit count below.
  if (i < text.size() && text[i] == '+') ++i;
  const std::size_t mantissaStart = i;
  std::size_t digits = 0;
  for (; i < text.size() && isDigit(text[i]); ++i)
    ++digits;
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && isDigit(text[i]); ++i)
      ++digits;
  // At least one digit is needed before or after the point: "." and "+" fail, while "5." and ".5"
  // pass.
  if (digits == 0) return std::nullopt;
  const std::string_view mantissa = text.substr(mantissaStart, i - mantissaStart);
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < text.size() && text[k] == '+') ++k;  // from_chars takes a minus only
    const auto [end, error] = std::from_chars(text.data() + k, text.data() + text.size(), exponent);
    // An exponent with no digits, as in "1e" or "1e+", makes the whole text invalid.
    if (error != std::errc() || end == text.data() + k || !isDigit(end[-1])) return std::nullopt;
    i = static_cast<std::size_t>(end - text.data());
  }
  // Blanks and tabs may separate the number from the unit, but nothing may follow the unit, so "1
  // GHz " fails.
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  const std::string_view unit = text.substr(i);
  int code = unit.empty() ? kCodeHz : -1;
  // Case-insensitive match against the frequency names from Hz to THz; an empty unit already chose
  // hertz.
  for (int c = kCodeHz; code < 0 && c <= kCodeTHz; ++c) {
    const std::string name = CodeName(kUnitFrequency, c);
    if (name.size() == unit.size() &&
        std::equal(name.begin(), name.end(), unit.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        }))
      code = c;
  }
  // Example: "2.4 GHz" has mantissa "2.4", exponent 0 and code 9, giving the string "2.4e9".
  if (code < 0 || exponent < -100000 || exponent > 100000) return std::nullopt;
  // The unit moves the decimal exponent: the text read is the frequency in hertz itself.
  const std::string hertz =
      std::string(mantissa) + "e" + std::to_string(exponent + 3L * (code - kCodeHz));
  double value = 0.0;
  const auto [end, error] = std::from_chars(hertz.data(), hertz.data() + hertz.size(), value);
  // A value beyond double's range fails here; "1e400" is one example.
  if (error != std::errc() || end != hertz.data() + hertz.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}
