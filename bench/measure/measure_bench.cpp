// UpdateData of four measurements over a 100,000-point 2-port, each beside the raw netmath
// loop that computes the same quantity at every point. The measurement layer should add
// little: compare the per-point times (items_per_second) of each pair.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "measure/fake_source.h"
#include "netmath/gain_figures.h"

namespace {

// Sweep length, used both to build the source's data and to scale items processed, so both halves
// of each pair count the same points.
constexpr int kPoints = 100000;

// Frequencies and one 2-port matrix per point, kept as parallel sequences of kPoints entries.
struct Sweep {
  std::vector<double> freqs;
  Points s;
};

Sweep MakeSweep() {
  // Fixed seed, so every run times the same matrices.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-0.4, 0.4);
  Sweep sweep;
  for (int k = 0; k < kPoints; ++k) {
    // 1 GHz in 10 kHz steps: the last point, k = 99999, lies at 1.99999 GHz.
    sweep.freqs.push_back(1e9 + 1e4 * k);
    // A stable amplifier-like 2-port: small reflections, gain, weak feedback.
    sweep.s.push_back({complex(u(rng), u(rng)), complex(0.05 + 0.1 * u(rng), 0.1 * u(rng)),
                       complex(3 + u(rng), u(rng)), complex(u(rng), u(rng))});
  }
  return sweep;
}

struct BenchProject {
  TFakeProject project;
  TFakeSimulator* source;
  BenchProject() {
    Sweep sweep = MakeSweep();
    source = &project.AddSource("amp", sweep.freqs, sweep.s);
  }
};

// Built on first call and kept for the whole run, so Project() and Source() share one project and
// every benchmark reads the same data.
BenchProject& Bench() {
  static BenchProject bench;
  return bench;
}
TFakeProject& Project() {
  return Bench().project;
}
TFakeSimulator& Source() {
  return *Bench().source;
}

void RunMeasurement(benchmark::State& state, const char* name) {
  TMeasurement* m = Project().measurements.FindOrCreate(name);
  // An untimed first update checks that the name resolves; on failure the run is skipped with the
  // measurement's own description.
  if (!m->UpdateData(1)) state.SkipWithError(m->GetDescription().c_str());
  for (auto _ : state) {
    // Marked changed before each timed update, so each round follows a change, as after an edit.
    m->MarkChanged(TGraphNode::kMarkChanged);
    benchmark::DoNotOptimize(m->UpdateData(1));
  }
  // Points per iteration, so items_per_second compares directly with RunRaw.
  state.SetItemsProcessed(state.iterations() * kPoints);
}

// The raw loops store frequency and value(s) into plain arrays, as the trace does.
template <class F>
void RunRaw(benchmark::State& state, bool admittance, int columns, F value) {
  TFakeSimulator& src = Source();
  const auto& y = *src.GetY();
  const auto& s = *src.GetS();
  std::vector<double> x(kPoints), v1(kPoints), v2(kPoints);
  for (auto _ : state) {
    // Points are numbered from 1 at the source and stored from 0 in the arrays.
    for (int k = 1; k <= kPoints; ++k) {
      const auto i = static_cast<size_t>(k - 1);
      x[i] = src.FrequencyAt(k);
      const KComplexMatrix& m = admittance ? static_cast<const KComplexMatrix&>(y[k]) : s[k];
      const complex c = value(m);
      v1[i] = c.real();
      // Two columns keep the imaginary part as well, as for the complex Z[1,1]; one column stores
      // only the real part.
      if (columns == 2) v2[i] = c.imag();
    }
    benchmark::DoNotOptimize(v1.data());
    benchmark::DoNotOptimize(v2.data());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_Measurement_DbS21(benchmark::State& state) {
  RunMeasurement(state, "amp:DB(|S[2,1]|)");
}
void BM_Raw_DbS21(benchmark::State& state) {
  RunRaw(state, false, 1, [](const KComplexMatrix& m) {
    // The floor keeps a zero magnitude finite: 20 * log10(1e-40) gives -800 dB instead of minus
    // infinity.
    return complex(20.0 * std::log10(std::max(abs(m(2, 1)), 1e-40)));
  });
}

void BM_Measurement_Z11(benchmark::State& state) {
  RunMeasurement(state, "amp:Z[1,1]");
}
void BM_Raw_Z11(benchmark::State& state) {
  // Allocated once outside the loop and reused for every point, so no allocation is timed.
  KComplexMatrix z(2, 2);
  RunRaw(state, false, 2, [&z](const KComplexMatrix& m) {
    SToZ(m, complex(50.0), z);
    return z(1, 1);
  });
}

void BM_Measurement_GMax(benchmark::State& state) {
  RunMeasurement(state, "amp:GMax");
}
void BM_Raw_GMax(benchmark::State& state) {
  RunRaw(state, false, 1, [](const KComplexMatrix& m) { return complex(GMax(m)); });
}

void BM_Measurement_K(benchmark::State& state) {
  RunMeasurement(state, "amp:K");
}
void BM_Raw_K(benchmark::State& state) {
  RunRaw(state, false, 1, [](const KComplexMatrix& m) { return complex(StabilityK(m)); });
}

}  // namespace

// Each raw loop is registered just before its measurement so their results sit side by side.
BENCHMARK(BM_Raw_DbS21)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Measurement_DbS21)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raw_Z11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Measurement_Z11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raw_GMax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Measurement_GMax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raw_K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Measurement_K)->Unit(benchmark::kMillisecond);
