#pragma once
// Measurement names: source name, ":", label, e.g. amp:DB(|S[2,1]|). The label says
// everything needed to rebuild the measurement, so names are built and parsed here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quill::measure {

/// Complex modifiers: how a complex value is reduced to a real one.
enum ComplexModifier : int32_t {
  kNoModifier = 0,
  kRealPart = 1,
  kImagPart = 2,
  kMagnitude = 3,
  kAngle = 4,
};

/// Longest port list a label may carry.
inline constexpr size_t kMaxPortNumbers = 10;

/// Builds a label: short name, "[p1,p2]", the modifier wrap (only when wrapModifier),
/// then "DB(...)" when dbFlag is 1.
std::string BuildLabel(const std::string& shortName, const std::vector<int32_t>& ports,
                       int32_t complexModifier, int32_t dbFlag, bool wrapModifier);

struct ParsedName {
  std::string sourceName;
  std::string shortName;
  std::vector<int32_t> ports;
  int32_t complexModifier = 0;
  int32_t dbFlag = 0;
};

/// Parses a measurement name. Fails (nullopt) on a bracket list that is not closed by the
/// last character or that holds more than kMaxPortNumbers numbers.
std::optional<ParsedName> ParseMeasurementName(const std::string& name);

}  // namespace quill::measure
