// The shortest text of a double, as the Touchstone writer, quillvue-cli eval and the display
// reference write it: WriteShortest ({fmt}'s Dragonbox digits, laid out as std::to_chars lays
// them out) against std::to_chars itself and against {fmt}'s whole text read back and laid
// out again, over values as a Touchstone file and the measurements made from it hold them.
// Each iteration writes the whole set.

#include <benchmark/benchmark.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/double_text.h"
#include "support/fmt_shortest.h"

namespace {

std::vector<double> TouchstoneValues() {
  std::mt19937_64 rng(20261214);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_real_distribution<double> magnitude(1e-4, 1.0);
  std::uniform_real_distribution<double> angle(-180.0, 180.0);
  std::uniform_int_distribution<int> exponent(-300, 300);
  std::vector<double> values;
  for (int k = 0; k < 1024; ++k) {
    // Frequencies: sweeps in Hz (integers, many with trailing zeros) and in GHz.
    values.push_back(1e6 + k * 12.5e6);
    values.push_back(0.5 + k * 0.0125);
    // Real and imaginary parts as a file holds them (a few digits) and as a conversion
    // leaves them (every digit), negative as often as positive.
    values.push_back(std::round(unit(rng) * 1e6) / 1e6);
    values.push_back(unit(rng));
    values.push_back(unit(rng) * 1e-3);
    // Decibels and angles from the measurements.
    values.push_back(20.0 * std::log10(magnitude(rng)));
    values.push_back(angle(rng));
    // Tiny and huge exponents: noise figures near zero, impedances of near-open ports.
    values.push_back(unit(rng) * std::pow(10.0, exponent(rng)));
  }
  return values;
}

template <char* (*Write)(char*, double)>
void WriteAll(benchmark::State& state) {
  const std::vector<double> values = TouchstoneValues();
  char buffer[quill::kShortestDoubleMaxChars + 8];
  for (auto _ : state) {
    std::size_t length = 0;
    for (const double v : values)
      length += static_cast<std::size_t>(Write(buffer, v) - buffer);
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_WriteShortest(benchmark::State& state) {
  WriteAll<quill::WriteShortest>(state);
}
BENCHMARK(BM_WriteShortest);

char* ToChars(char* out, double v) {
  return std::to_chars(out, out + quill::kShortestDoubleMaxChars, v).ptr;
}

void BM_ToChars(benchmark::State& state) {
  WriteAll<ToChars>(state);
}
BENCHMARK(BM_ToChars);

// {fmt}'s own text ("{}"), not laid out as to_chars lays it out: how fast {fmt} writes a
// whole number by itself.
char* FmtFormatTo(char* out, double v) {
  return fmt::format_to(out, FMT_COMPILE("{}"), v);
}

void BM_FmtFormatTo(benchmark::State& state) {
  WriteAll<FmtFormatTo>(state);
}
BENCHMARK(BM_FmtFormatTo);

void BM_FmtLayout(benchmark::State& state) {
  WriteAll<quill::testing::WriteShortestThroughFmt>(state);
}
BENCHMARK(BM_FmtLayout);

}  // namespace
