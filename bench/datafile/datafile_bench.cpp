// Load throughput of the Touchstone reader against a plain std::from_chars pass over the
// same numbers, and the cost of interpolation per output point and matrix element.
// Run a Release build: build/release/bench/datafile/datafile_bench
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "bench_files.h"
#include "datafile/file_data_document.h"
#include "datafile/interpolation.h"
#include "datafile/touchstone_writer.h"

namespace {

namespace fs = std::filesystem;

using quill::bench::FileShape;
using quill::bench::kFiles;

fs::path Dir() {
  static const fs::path dir = fs::temp_directory_path() / "quill_datafile_bench";
  return dir;
}

std::string Generate(const FileShape& shape) {
  return quill::bench::Generate(Dir(), shape);
}

void BM_FromCharsPass(benchmark::State& state) {
  const FileShape& shape = kFiles[state.range(0)];
  std::ifstream in(Generate(shape), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t dataStart = text.find('\n', text.find('#')) + 1;
  for (auto _ : state) {
    double sum = 0;
    const char* p = text.data() + dataStart;
    const char* end = text.data() + text.size();
    while (p < end) {
      while (p < end && (*p == ' ' || *p == '\n'))
        ++p;
      if (p == end) break;
      double v = 0;
      const auto r = std::from_chars(p, end, v);
      sum += v;
      p = r.ptr;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.SetLabel(shape.name);
}

void BM_Load(benchmark::State& state) {
  const FileShape& shape = kFiles[state.range(0)];
  const std::string path = Generate(shape);
  for (auto _ : state) {
    KFileDataDocument doc(path, shape.name);
    if (doc.PointCount() != shape.points) state.SkipWithError("wrong point count");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
  state.SetLabel(shape.name);
}

// Resident memory of this process in KiB (0 where /proc is not there).
double ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr);
  }
  return 0.0;
}

// Loading and dropping the same large file 50 times must leave memory flat: the
// resident size after the last load may not exceed the one after the second load (when
// the allocator has settled) by more than a tenth of what the loaded points take.
void BM_LoadUnloadMemory(benchmark::State& state) {
  const FileShape& shape = kFiles[state.range(0)];
  const std::string path = Generate(shape);
  double settled = 0.0;
  double last = 0.0;
  for (auto _ : state) {
    for (int k = 1; k <= 50; ++k) {
      {
        KFileDataDocument doc(path, shape.name);
        if (doc.PointCount() != shape.points) state.SkipWithError("wrong point count");
        last = ResidentKiB();
      }
      if (k == 2) settled = last;
    }
  }
  const double points = static_cast<double>(shape.points);
  const double loadedKiB = points * (8.0 + 16.0 * shape.ports * shape.ports) / 1024.0;
  state.counters["points_MiB"] = loadedKiB / 1024.0;
  state.counters["rss_2nd_MiB"] = settled / 1024.0;
  state.counters["rss_50th_MiB"] = last / 1024.0;
  state.counters["growth_MiB"] = (last - settled) / 1024.0;
  if (last - settled > 0.1 * loadedKiB) state.SkipWithError("memory grows with loads");
  state.SetLabel(shape.name);
}

// Per output point and matrix element: one element, 1000 input points, 10000 outputs.
void BM_Interpolate(benchmark::State& state) {
  const int window = static_cast<int>(state.range(0));
  const int inputs = 1000;
  const int outputs = 10000;
  std::vector<double> x(inputs);
  std::vector<complex> y(inputs);
  for (int k = 0; k < inputs; ++k) {
    x[static_cast<std::size_t>(k)] = 1e9 + 1e6 * k;
    const auto v = 0.8 * std::exp(std::complex<double>(-1e-11 * k, -0.05 * k));
    y[static_cast<std::size_t>(k)] = complex(v);
  }
  const std::vector<double> grid = UniformGrid(x.front() + 0.3e6, x.back() - 0.3e6, outputs);
  std::vector<complex> out;
  for (auto _ : state) {
    InterpolateElement(x, y, grid, out, window);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["ns_per_point_element"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * outputs,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Reading and writing the same 1,000,000-point 2-port in RI: writing should take at most
// 1.5 times the reading. The write's argument is the writer's thread count (0: one a core,
// 1: the calling thread alone).
constexpr FileShape kLargeTwoPort{"two_port_ri_1m.s2p", 2, 1000000, "RI"};

void BM_ReadLargeTwoPort(benchmark::State& state) {
  const std::string path = Generate(kLargeTwoPort);
  for (auto _ : state) {
    KFileDataDocument doc(path, kLargeTwoPort.name);
    if (doc.PointCount() != kLargeTwoPort.points) state.SkipWithError("wrong point count");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
}

void BM_WriteLargeTwoPort(benchmark::State& state) {
  KFileDataDocument doc(Generate(kLargeTwoPort), kLargeTwoPort.name);
  const int points = doc.PointCount();
  std::vector<double> frequencies;
  std::vector<complex> elements;
  for (int i = 1; i <= points; ++i) {
    frequencies.push_back(doc.FrequencyAt(i));
    for (int e = 0; e < 4; ++e)
      elements.emplace_back(doc.SMatrixAt(i)[e]);
  }
  const KNetworkSweep sweep{2, frequencies, elements, {50.0}, {}};
  KTouchstoneWriteOptions options;
  options.threads = static_cast<unsigned>(state.range(0));
  const fs::path out = Dir() / "written.s2p";
  for (auto _ : state) {
    // A new file, as convert and Save Data As write one: emptying the last one's pages is
    // not part of writing.
    state.PauseTiming();
    fs::remove(out);
    state.ResumeTiming();
    std::ofstream file(out, std::ios::binary);
    WriteTouchstone(file, sweep, options);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(out)));
  fs::remove(out);
}

}  // namespace

BENCHMARK(BM_ReadLargeTwoPort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLargeTwoPort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromCharsPass)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUnloadMemory)->Arg(0)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Interpolate)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
