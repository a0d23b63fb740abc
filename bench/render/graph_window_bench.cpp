// The graph window at 1600 x 1000 with four traces of 100,000 or 1,000,000 points:
// one frame of drag feedback (the cached page blitted and the outline painted over it)
// and one zoom step with the repaint of the page it needs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <map>
#include <memory>

#include "graph/graph_kind.h"
#include "graph/trace_cursor.h"
#include "render/grid_view_base.h"
#include "render/ui/grid_view_widget.h"
#include "support/graph_project.h"

namespace {

struct Window {
  quill::testing::KGraphProject project;
  quill::TOutputDocument* graph = nullptr;
  std::unique_ptr<quill::TGridViewBase> view;
  std::unique_ptr<KGridViewWidget> widget;

  explicit Window(int points) {
    project.AddAmplifier("amp", points);
    graph = &project.AddGraph(
        "Gain", kGraphRect,
        {"amp:DB(|S[2,1]|)", "amp:DB(|S[1,1]|)", "amp:DB(|S[2,2]|)", "amp:DB(|S[1,2]|)"});
    project.Update();
    view = std::make_unique<quill::TGridViewBase>(*graph);
    widget = std::make_unique<KGridViewWidget>(*view);
    widget->resize(1600 + 20, 1000 + 20);
    widget->show();
    QCoreApplication::processEvents();
    widget->RefreshPage();
  }
};

QApplication& App() {
  static int argc = 1;
  static char name[] = "graph_window_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

Window& WindowOf(int points) {
  App();
  static std::map<int, std::unique_ptr<Window>> windows;
  auto& w = windows[points];
  if (!w) w = std::make_unique<Window>(points);
  return *w;
}

void BM_DragFeedbackFrame(benchmark::State& state) {
  Window& w = WindowOf(static_cast<int>(state.range(0)));
  const quill::TRect legend = w.graph->Page().Legend().GetRect();
  const quill::TPoint at = w.view->Mapping().LogicalToPixel(
      {legend.left + legend.Width() / 2, legend.top + legend.Height() / 2});
  w.view->LeftButtonDown(quill::kKeyLeftButton, at);
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 200;
    w.view->MouseMove(quill::kKeyLeftButton, {at.x - step, at.y});
    w.widget->viewport()->repaint();
  }
  w.view->CancelMouse();
  w.view->LeftButtonUp(quill::kKeyLeftButton, at);
}
BENCHMARK(BM_DragFeedbackFrame)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZoomStep(benchmark::State& state) {
  Window& w = WindowOf(static_cast<int>(state.range(0)));
  bool in = true;
  for (auto _ : state) {
    if (in)
      w.view->ZoomIn();
    else
      w.view->ViewPrevious();
    in = !in;
    w.widget->viewport()->repaint();
  }
  w.view->ViewAll();
}
BENCHMARK(BM_ZoomStep)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The trace cursor: the press looks for the nearest of the four traces, each move for the
// nearest point of the traced one, with the read-out lines, at places across the plot.
void BM_TraceCursorSearch(benchmark::State& state) {
  Window& w = WindowOf(static_cast<int>(state.range(0)));
  const bool press = state.range(1) != 0;
  const quill::TRect box = w.graph->PlotBox();
  int step = 0;
  for (auto _ : state) {
    step = (step + 37) % 1000;
    const quill::KPointF p{box.left + box.Width() * step / 1000.0,
                           box.top + box.Height() * ((step * 7) % 1000) / 1000.0};
    if (press) {
      benchmark::DoNotOptimize(quill::FindNearestTrace(*w.graph, p));
    } else {
      benchmark::DoNotOptimize(quill::NearestPointOnTrace(*w.graph, 1, 1, p));
      benchmark::DoNotOptimize(w.graph->FormatStatus(3, p.y));
    }
  }
}
BENCHMARK(BM_TraceCursorSearch)
    ->ArgsProduct({{100000, 1000000}, {1, 0}})
    ->ArgNames({"points", "press"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
