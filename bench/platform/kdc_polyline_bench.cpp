// Repaints a 1600 x 1000 image with four traces of 100,000 points through KDC, as a
// rectangular graph of dense sweeps does: once as given, once reduced per pixel column
// first (what the trace drawing does with lines denser than the device).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/polyline_decimation.h"
#include "platform/qt/qt_device_dc.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kPoints = 100000;
constexpr int kTraces = 4;

// Data in world units: x 0..1 across the sweep, y a noisy response per trace.
std::vector<std::vector<quill::KPointF>> MakeTraces() {
  std::vector<std::vector<quill::KPointF>> traces(kTraces);
  unsigned state = 2024;
  for (int t = 0; t < kTraces; ++t) {
    auto& tr = traces[static_cast<std::size_t>(t)];
    tr.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
      state = state * 1664525U + 1013904223U;
      const double x = static_cast<double>(i) / (kPoints - 1);
      const double noise = static_cast<double>(state >> 20) / 4096.0 - 0.5;
      tr.push_back({x, 0.2 * t + 0.15 + 0.08 * std::sin(40 * x + t) + 0.01 * noise});
    }
  }
  return traces;
}

const quill::KColour kColours[kTraces] = {{200, 0, 0}, {0, 0, 200}, {0, 140, 0}, {160, 0, 160}};

// The world (0, 0)..(1, 1), y up, filling the image.
void WorldMapping(quill::KDC& dc) {
  dc.SetMapMode(quill::KMapMode::Anisotropic);
  dc.SetWindowOrg({0, 1});
  dc.SetWindowExt({1, -1});
  dc.SetViewportExt({kWidth, kHeight});
}

void BM_FourTraces(benchmark::State& state) {
  const auto traces = MakeTraces();
  const bool antialias = state.range(0) != 0;
  quill::qt::KQtImageDC dc(kWidth, kHeight);
  WorldMapping(dc);
  for (auto _ : state) {
    dc.FillRect({0, 1, 1, 0}, quill::kWhite);
    for (int t = 0; t < kTraces; ++t) {
      dc.SelectPen({quill::KPenStyle::Solid, 0, kColours[t], antialias});
      dc.Polyline(traces[static_cast<std::size_t>(t)]);
    }
    benchmark::DoNotOptimize(dc.Image().constBits());
  }
}
BENCHMARK(BM_FourTraces)->Arg(0)->Arg(1)->ArgName("antialias")->Unit(benchmark::kMillisecond);

void BM_FourTracesDecimated(benchmark::State& state) {
  const auto traces = MakeTraces();
  const bool antialias = state.range(0) != 0;
  quill::qt::KQtImageDC dc(kWidth, kHeight);
  std::vector<quill::KPointF> device;
  std::vector<quill::KPointF> reduced;
  for (auto _ : state) {
    // The graph renders in device pixels: map, reduce, draw.
    dc.FillRect({0, 0, kWidth, kHeight}, quill::kWhite);
    for (int t = 0; t < kTraces; ++t) {
      const auto& tr = traces[static_cast<std::size_t>(t)];
      device.resize(tr.size());
      for (std::size_t i = 0; i < tr.size(); ++i) {
        device[i] = {tr[i].x * kWidth, (1.0 - tr[i].y) * kHeight};
      }
      quill::DecimatePolyline(device, reduced);
      dc.SelectPen({quill::KPenStyle::Solid, 0, kColours[t], antialias});
      dc.Polyline(reduced);
    }
    benchmark::DoNotOptimize(dc.Image().constBits());
  }
  state.counters["points_drawn"] = static_cast<double>(reduced.size());
}
BENCHMARK(BM_FourTracesDecimated)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("antialias")
    ->Unit(benchmark::kMillisecond);

}  // namespace
