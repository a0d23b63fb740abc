// Repaints a rectangular graph with four traces of 100,000 points at 1600 x 1000 into
// an image: grid, axes, numbers and the four traces, as a window repaint does.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>

#include "platform/qt/qt_device_dc.h"
#include "render/grid.h"
#include "render/simple_graph_source.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kPoints = 100000;

void BM_RectGraphFourTraces(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "render_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);

  quill::KSimpleGraphSource src;
  src.settings.SetGraphType(kGraphRect);
  src.settings.rect.leftTitle = "dB";
  src.settings.rect.rightTitle = "K";
  unsigned seed = 2024;
  for (int t = 0; t < 4; ++t) {
    auto trace = quill::MakeTrace(
        kPoints, [](int k) { return 1e8 + 6e9 * (k - 1) / (kPoints - 1); },
        [&](int k) {
          seed = seed * 1664525U + 1013904223U;
          const double noise = static_cast<double>(seed >> 20) / 4096.0 - 0.5;
          return -5.0 * t + 3.0 * std::sin(1e-4 * k + t) + 0.2 * noise;
        });
    src.Add("m" + std::to_string(t), trace, t < 3);
    src.settings.TraceFormat(t + 1).colour = t + 1;
  }
  auto grid = quill::MakeGrid(src);
  quill::qt::KQtImageDC dc(kWidth, kHeight);
  // Limits are computed once per update, not per repaint.
  quill::RenderGraph(*grid, dc, kWidth, kHeight);
  for (auto _ : state) {
    dc.FillRect({0, 0, kWidth, kHeight}, quill::kWhite);
    grid->Render(dc, 0, false);
    benchmark::DoNotOptimize(dc.Image().constBits());
  }
}
BENCHMARK(BM_RectGraphFourTraces)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
