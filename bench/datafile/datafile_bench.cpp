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

#include "datafile/file_data_document.h"
#include "datafile/interpolation.h"

namespace {

namespace fs = std::filesystem;

struct FileShape {
  const char* name;
  int ports;
  int points;
  const char* format;     // RI, MA or DB
  char kind = 'S';        // the matrix kind of the option line
  bool keywords = false;  // written as version 2 (keywords around the same numbers)
};

// The large files of the load goals, a Y file that takes the conversion to S, and the
// 2-port and 4-port data again as version 2 files, whose loads must stay within 1.2
// times those of version 1.
const FileShape kFiles[] = {
    {"one_port_ri.s1p", 1, 1000000, "RI"},
    {"two_port_ma.s2p", 2, 100000, "MA"},
    {"two_port_db.s2p", 2, 100000, "DB"},
    {"four_port_ri.s4p", 4, 20000, "RI"},
    {"two_port_y_ri.s2p", 2, 100000, "RI", 'Y'},
    {"two_port_ma_v2.ts", 2, 100000, "MA", 'S', true},
    {"four_port_ri_v2.ts", 4, 20000, "RI", 'S', true},
};

fs::path Dir() {
  static const fs::path dir = fs::temp_directory_path() / "quill_datafile_bench";
  return dir;
}

// Writes the file once per run, in the layout instruments write.
std::string Generate(const FileShape& shape) {
  const fs::path path = Dir() / shape.name;
  if (fs::exists(path)) return path.string();
  fs::create_directories(Dir());
  std::FILE* out = std::fopen(path.string().c_str(), "w");
  const int n = shape.ports;
  if (shape.keywords) {
    std::fprintf(out, "! generated for the load benchmark\n[Version] 2.0\n# GHz %c %s R 50\n",
                 shape.kind, shape.format);
    std::fprintf(out, "[Number of Ports] %d\n%s[Number of Frequencies] %d\n[Network Data]\n", n,
                 n == 2 ? "[Two-Port Data Order] 21_12\n" : "", shape.points);
  } else {
    std::fprintf(out, "! generated for the load benchmark\n# GHz %c %s R 50\n", shape.kind,
                 shape.format);
  }
  for (int k = 0; k < shape.points; ++k) {
    const double f = 0.001 + 40.0 * k / shape.points;
    std::fprintf(out, "%.9g", f);
    for (int e = 0; e < n * n; ++e) {
      std::complex<double> s =
          (0.9 - 0.05 * e) * std::exp(std::complex<double>(-0.01 * f, -0.7 * f - e));
      // Admittances of a lossy line section: a diagonal that dominates keeps I + 50 Y
      // well away from singular.
      if (shape.kind == 'Y') s = (e == 0 || e == 3 ? 0.04 : 0.005) * (1.0 + 0.5 * s);
      double a = s.real(), b = s.imag();
      if (shape.format[0] == 'M') {
        a = std::abs(s);
        b = std::arg(s) * 180 / std::numbers::pi;
      } else if (shape.format[0] == 'D') {
        a = 20 * std::log10(std::abs(s));
        b = std::arg(s) * 180 / std::numbers::pi;
      }
      if (n != 2 && e > 0 && e % n == 0) std::fputc('\n', out);
      std::fprintf(out, " %.12g %.12g", a, b);
    }
    std::fputc('\n', out);
  }
  if (shape.keywords) std::fputs("[End]\n", out);
  std::fclose(out);
  return path.string();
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

}  // namespace

BENCHMARK(BM_FromCharsPass)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUnloadMemory)->Arg(0)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Interpolate)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
