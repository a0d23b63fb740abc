// Every marker search on a 1,000,000-point trace, each set up to walk (nearly) the whole
// trace: a narrow resonance near the top end of 1 ... 2 GHz, in dB, with a gap every 997
// points. Each search should take well under 5 ms in a release build.

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <vector>

#include "graph/marker_search.h"

namespace {

using quill::SearchDirection;

constexpr std::size_t kPoints = 1000000;
constexpr double kCentre = 1.99e9;

struct BenchTrace {
  std::vector<double> f;
  std::vector<double> v;
  BenchTrace() {
    for (std::size_t k = 0; k < kPoints; ++k) {
      const double freq = 1e9 + 1e9 * static_cast<double>(k) / static_cast<double>(kPoints - 1);
      const double x = (freq - kCentre) / 1e6;
      f.push_back(freq);
      v.push_back(k % 997 == 500 ? std::numeric_limits<double>::quiet_NaN()
                                 : -10.0 * std::log10(1.0 + x * x));
    }
  }
  quill::TraceSpan Span() const { return {f, v}; }
};

const BenchTrace& Trace() {
  static const BenchTrace trace;
  return trace;
}

template <class F>
void Run(benchmark::State& state, F search) {
  const quill::TraceSpan span = Trace().Span();
  for (auto _ : state)
    benchmark::DoNotOptimize(search(span));
}

void BM_ValueAt(benchmark::State& state) {
  Run(state, [](quill::TraceSpan t) { return quill::ValueAt(t, 1.2345678e9); });
}
void BM_NearestPoint(benchmark::State& state) {
  Run(state, [](quill::TraceSpan t) { return quill::NearestPoint(t, 1.2345678e9); });
}
void BM_Maximum(benchmark::State& state) {
  Run(state, [](quill::TraceSpan t) { return quill::FindMaximum(t); });
}
void BM_Minimum(benchmark::State& state) {
  Run(state, [](quill::TraceSpan t) { return quill::FindMinimum(t); });
}
// From the first point to the resonance, 99 % of the trace.
void BM_NextPeakRight(benchmark::State& state) {
  Run(state, [](quill::TraceSpan t) { return quill::FindNextPeak(t, 0, SearchDirection::kRight); });
}
// From below the resonance leftwards: no peak all the way down to the first point.
void BM_NextPeakLeftNone(benchmark::State& state) {
  Run(state, [](quill::TraceSpan t) {
    return quill::FindNextPeak(t, kPoints - 20000, SearchDirection::kLeft);
  });
}
void BM_CrossingRight(benchmark::State& state) {
  Run(state, [](quill::TraceSpan t) {
    return quill::FindCrossing(t, 1e9, -1.0, SearchDirection::kRight);
  });
}
void BM_CrossingLeftNone(benchmark::State& state) {
  Run(state,
      [](quill::TraceSpan t) { return quill::FindCrossing(t, 2e9, 10.0, SearchDirection::kLeft); });
}
// 59 dB down: the lower edge lies 89 % of the trace away, the upper one is missing.
void BM_Bandwidth59dB(benchmark::State& state) {
  Run(state, [](quill::TraceSpan t) { return quill::FindBandwidth(t, kCentre, 59.0); });
}
void BM_Bandwidth3dB(benchmark::State& state) {
  Run(state, [](quill::TraceSpan t) { return quill::FindBandwidth(t, kCentre, 3.0); });
}
void BM_RippleWhole(benchmark::State& state) {
  Run(state, [](quill::TraceSpan t) { return quill::FindRipple(t, 1e9, 2e9); });
}

BENCHMARK(BM_ValueAt);
BENCHMARK(BM_NearestPoint);
BENCHMARK(BM_Maximum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Minimum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextPeakRight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextPeakLeftNone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossingRight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossingLeftNone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bandwidth59dB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bandwidth3dB);
BENCHMARK(BM_RippleWhole)->Unit(benchmark::kMillisecond);

}  // namespace
