/*
 * Parse splits the text at commas and needs each trimmed piece to convert fully with
 * std::from_chars. FromValues then checks that every value is finite and above 0. A list of only
 * 50s is stored empty, so it equals the default object and IsDefault holds for it. Text writes
 * each value in its shortest form, comma-separated, so Parse can read it back. ForPorts expands
 * one value, or the default, to a given port count.
 */
#include "datafile/display_reference.h"

#include <charconv>
#include <cmath>

#include "platform/double_text.h"

namespace {

// Only spaces and tabs are trimmed here.
std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

std::string Shortest(double v) {
  char buffer[quill::kShortestDoubleMaxChars];
  return std::string(buffer, quill::WriteShortest(buffer, v));
}

std::string Refusal(const std::string& text) {
  return "Reference impedance must be a number above 0: '" + text + "'";
}

}  // namespace

std::optional<KDisplayReference> KDisplayReference::Parse(const std::string& text,
                                                          std::string* error) {
  std::vector<double> values;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // "50, 75" gives the pieces "50" and "75"; "50,,75" or a trailing comma gives an empty piece,
    // which is refused.
    const std::string piece =
        Trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    double v = 0.0;
    const char* end = piece.data() + piece.size();
    // from_chars reads no leading '+', so "+50" is refused; "inf" or "nan" pass here but fail the
    // finite test in FromValues.
    const auto [ptr, ec] = std::from_chars(piece.data(), end, v);
    if (piece.empty() || ec != std::errc() || ptr != end) {
      if (error != nullptr) *error = Refusal(piece);
      return std::nullopt;
    }
    values.push_back(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return FromValues(values, error);
}

std::optional<KDisplayReference> KDisplayReference::FromValues(const std::vector<double>& values,
                                                               std::string* error) {
  for (double v : values) {
    if (!std::isfinite(v) || v <= 0.0) {
      if (error != nullptr) *error = Refusal(std::isnan(v) ? "nan" : Shortest(v));
      return std::nullopt;
    }
  }
  KDisplayReference reference;
  reference.values_ = values;
  // {50, 50} is stored as empty, so it compares equal to the default object and Text gives "50".
  if (reference.IsDefault()) reference.values_.clear();
  return reference;
}

bool KDisplayReference::IsDefault() const {
  for (double v : values_)
    if (v != 50.0) return false;
  return true;
}

std::string KDisplayReference::Text() const {
  if (values_.empty()) return "50";
  std::string text;
  for (size_t i = 0; i < values_.size(); ++i)
    text += (i == 0 ? "" : ",") + Shortest(values_[i]);
  return text;
}

std::optional<std::vector<double>> KDisplayReference::ForPorts(int ports,
                                                               std::string* error) const {
  // A negative port count is treated as 0 ports.
  const auto n = static_cast<size_t>(ports < 0 ? 0 : ports);
  if (values_.empty()) return std::vector<double>(n, 50.0);
  if (values_.size() == 1) return std::vector<double>(n, values_[0]);
  // With values {50, 75}, 2 ports return them, while 3 ports give the reason "2 reference
  // impedances given for a 3-port data file".
  if (values_.size() == n) return values_;
  if (error != nullptr)
    *error = std::to_string(values_.size()) + " reference impedances given for a " +
             std::to_string(n) + "-port data file";
  return std::nullopt;
}
