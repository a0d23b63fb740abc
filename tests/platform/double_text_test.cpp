#include "platform/double_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/fmt_shortest.h"

namespace {

std::string Ours(double v) {
  char buffer[quill::kShortestDoubleMaxChars + 8];
  return {buffer, quill::WriteShortest(buffer, v)};
}

std::string Library(double v) {
  char buffer[64];
  return {buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr};
}

// The {fmt} layout WriteShortest used before: an independent derivation of the same text.
std::string ThroughFmt(double v) {
  char buffer[quill::kShortestDoubleMaxChars + 8];
  return {buffer, quill::testing::WriteShortestThroughFmt(buffer, v)};
}

// Checks v against the standard library's text and the {fmt} layout, and that the text
// reads back as v; returns false (after one reported failure) so that a broken build does
// not flood.
bool Matches(double v) {
  const std::string ours = Ours(v);
  if (ours != Library(v) || ours != ThroughFmt(v) || ours.size() > quill::kShortestDoubleMaxChars) {
    ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<std::uint64_t>(v) << ": ours " << ours
                  << ", library " << Library(v) << ", {fmt} layout " << ThroughFmt(v);
    return false;
  }
  if (std::isfinite(v)) {
    double back = 0.0;
    std::from_chars(ours.data(), ours.data() + ours.size(), back);
    if (std::bit_cast<std::uint64_t>(back) != std::bit_cast<std::uint64_t>(v)) {
      ADD_FAILURE() << ours << " does not read back";
      return false;
    }
  }
  return true;
}

TEST(ShortestDouble, KnownTexts) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0, "1"},
      {-1.5, "-1.5"},
      {0.1, "0.1"},
      {1e6, "1e+06"},  // scientific when shorter
      {1400000.0, "1400000"},
      {123456.0, "123456"},
      {1e-5, "1e-05"},
      {0.0001234, "0.0001234"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {2.2250738585072014e-308, "2.2250738585072014e-308"},
      {2.225073858507201e-308, "2.225073858507201e-308"},  // the largest subnormal
      {1e21, "1e+21"},
      {1e-7, "1e-07"},
      {-1234.5e-10, "-1.2345e-07"},
      {9007199254740993.0, "9007199254740992"},
      {123456789012345680000.0, "123456789012345683968"},  // fixed: every integer digit
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& [v, text] : cases)
    EXPECT_EQ(Ours(v), text);
  EXPECT_EQ(Ours(std::nan("")), Library(std::nan("")));
}

TEST(ShortestDouble, AgreesWithTheLibraryEverywhere) {
  using Limits = std::numeric_limits<double>;
  // Zeros, the ends of the range and of the subnormals, and the neighbours of the powers of
  // ten where the fixed and the scientific text are of one length.
  std::vector<double> values = {0.0,
                                -0.0,
                                Limits::denorm_min(),
                                -Limits::denorm_min(),
                                std::nextafter(Limits::min(), 0.0),
                                Limits::min(),
                                -Limits::min(),
                                Limits::max(),
                                Limits::lowest(),
                                Limits::infinity(),
                                -Limits::infinity(),
                                Limits::quiet_NaN()};
  for (const double p : {1e-7, 1e-5, 1e-4, 1e5, 1e6, 1e15, 1e16, 1e17, 1e21, 1e22, 1e23}) {
    for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY)})
      values.insert(values.end(), {v, -v, v * 1.5, v * 1.25});
  }
  // Powers of two and ten and their neighbours: the interval edges and the boundary
  // between fixed and scientific notation.
  for (int e = -1074; e <= 1023; ++e) {
    const double p = std::ldexp(1.0, e);
    values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY)});
  }
  for (int e = -325; e <= 308; ++e) {
    const double p = std::pow(10.0, e);
    for (const double m : {1.0, 1.5, 9.999999999999999, 123456789.0})
      values.push_back(p * m);
    values.push_back(std::nextafter(p, 0.0));
    values.push_back(std::nextafter(p, INFINITY));
  }
  std::mt19937_64 rng(20261213);
  // Any bit pattern (every exponent, subnormals, NaNs and infinities included).
  for (int i = 0; i < 300000; ++i)
    values.push_back(std::bit_cast<double>(rng()));
  // Values as data files hold them: few digits, integers, typical magnitudes.
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> digits(1, 17);
  std::uniform_int_distribution<int> exponent(-12, 12);
  for (int i = 0; i < 100000; ++i) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%.*e", digits(rng) - 1,
                                unit(rng) * std::pow(10.0, exponent(rng)));
    double v = 0.0;
    std::from_chars(text, text + n, v);
    values.push_back(v);
    values.push_back(std::round(unit(rng) * 1e12));
  }
  for (const double v : values) {
    if (!Matches(v)) break;
  }
}

}  // namespace
