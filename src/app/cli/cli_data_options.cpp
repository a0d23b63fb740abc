/*
 * Builds the CliOption values shared by the data-file commands. Each one pairs a taker, which
 * checks a value and stores it in variables the caller owns, with one message that serves both for
 * a bad value and for missing values. The takers hold those variables by reference, so the
 * variables must outlive the parse.
 */
#include "app/cli/cli_data_options.h"

#include <charconv>

namespace quill::cli {

// Accepts only when from_chars reads the whole text without error: "42" passes, while "12x", " 7",
// "+3", an empty string and a value beyond the range of int all fail.
bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

CliOption InterpolateOption(KInterpSettings& interp, bool& interpolate, int maxPoints,
                            std::string help) {
  // Built once so that the taker's error and the missing-values message read the same; with
  // maxPoints 100000 it says "POINTS (2 to 100000)".
  const std::string range =
      "--interpolate needs POINTS (2 to " + std::to_string(maxPoints) + ") and WINDOW (1 to 1000)";
  return {"--interpolate",
          {"POINTS", "WINDOW"},
          std::move(help),
          [&interp, &interpolate, maxPoints, range](const std::vector<std::string>& v) {
            if (!ParseInt(v[0], interp.points) || !ParseInt(v[1], interp.window) ||
                interp.points < 2 || interp.points > maxPoints || interp.window < 1 ||
                interp.window > 1000)
              return range;
            interpolate = true;
            return std::string();
          },
          {},
          range};
}

CliOption ReferenceOption(std::optional<KDisplayReference>& reference, std::string help) {
  return {"--z0",
          {"R|R1,R2,..."},
          std::move(help),
          [&reference](const std::vector<std::string>& v) {
            // Preset so that a failed Parse reports this text unless Parse writes its own reason
            // into error.
            std::string error = "a reference impedance is missing";
            reference = KDisplayReference::Parse(v[0], &error);
            return reference ? std::string() : "--z0: " + error;
          },
          {},
          "--z0: a reference impedance is missing"};
}

CliOption PairsOption(KPortPairing& pairing, std::string help) {
  const std::string values =
      "--pairs is adjacent (ports 1 & 2, 3 & 4, ...) or halves (ports 1 & 3, 2 & 4)";
  return {"--pairs",
          {"adjacent|halves"},
          std::move(help),
          [&pairing, values](const std::vector<std::string>& v) {
            if (v[0] != "adjacent" && v[0] != "halves") return values;
            pairing = v[0] == "halves" ? kPairHalves : kPairAdjacent;
            return std::string();
          },
          {},
          values};
}

}  // namespace quill::cli
