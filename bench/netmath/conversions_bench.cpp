// Per-point cost of the conversions and figures that run once per frequency point.
// Each iteration converts one point; the points cycle through a small set of random
// matrices so that no branch sees the same data every time.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "netmath/conversions.h"
#include "netmath/gain_figures.h"
#include "netmath/s_matrix.h"

namespace {

constexpr unsigned kPoints = 64;

std::vector<KComplexMatrix> RandomPoints(unsigned n) {
  std::mt19937_64 rng(42 + n);
  std::uniform_real_distribution<double> mag(0.0, 0.9 / std::sqrt(static_cast<double>(n)));
  std::uniform_real_distribution<double> phase(-3.14159, 3.14159);
  std::vector<KComplexMatrix> points;
  for (unsigned p = 0; p < kPoints; ++p) {
    KComplexMatrix s(n, n);
    for (unsigned i = 1; i <= n; ++i) {
      for (unsigned j = 1; j <= n; ++j)
        s(i, j) = polar(mag(rng), phase(rng));
    }
    points.push_back(std::move(s));
  }
  return points;
}

std::vector<KComplexMatrix> YPoints(unsigned n) {
  auto points = RandomPoints(n);
  for (auto& p : points)
    SToY(p, kReferenceImpedance50, p);  // output may be the input
  return points;
}

void BM_SToY(benchmark::State& state) {
  const auto n = static_cast<unsigned>(state.range(0));
  const auto points = RandomPoints(n);
  KComplexMatrix y(n, n);
  unsigned p = 0;
  for (auto _ : state) {
    SToY(points[p++ % kPoints], kReferenceImpedance50, y);
    benchmark::DoNotOptimize(y(1, 1));
  }
}
BENCHMARK(BM_SToY)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(12);

void BM_YToS(benchmark::State& state) {
  const auto n = static_cast<unsigned>(state.range(0));
  const auto points = YPoints(n);
  KComplexMatrix s(n, n);
  unsigned p = 0;
  for (auto _ : state) {
    YToS(points[p++ % kPoints], s, kReferenceImpedance50);
    benchmark::DoNotOptimize(s(1, 1));
  }
}
BENCHMARK(BM_YToS)->Arg(2)->Arg(4);

void BM_ZFromY(benchmark::State& state) {
  const auto n = static_cast<unsigned>(state.range(0));
  const auto points = YPoints(n);
  KComplexMatrix z(n, n);
  unsigned p = 0;
  for (auto _ : state) {
    YToZ(points[p++ % kPoints], z);
    benchmark::DoNotOptimize(z(1, 1));
  }
}
BENCHMARK(BM_ZFromY)->Arg(2)->Arg(4);

void BM_RenormalizeS(benchmark::State& state) {
  const auto n = static_cast<unsigned>(state.range(0));
  const auto points = RandomPoints(n);
  KComplexMatrix s(n, n);
  unsigned p = 0;
  for (auto _ : state) {
    RenormalizeS(points[p++ % kPoints], complex(75.0), kReferenceImpedance50, s);
    benchmark::DoNotOptimize(s(1, 1));
  }
}
BENCHMARK(BM_RenormalizeS)->Arg(2)->Arg(4);

void BM_GMaxAndK(benchmark::State& state) {
  auto points = RandomPoints(2);
  // Keep K away from the division by zero of a unilateral point.
  for (auto& s : points)
    s(1, 2) += 0.01;
  unsigned p = 0;
  for (auto _ : state) {
    const KComplexMatrix& s = points[p++ % kPoints];
    benchmark::DoNotOptimize(GMax(s));
    benchmark::DoNotOptimize(StabilityK(s));
  }
}
BENCHMARK(BM_GMaxAndK);

}  // namespace
