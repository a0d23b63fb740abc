// Opening the 1,000,000-point Touchstone file (about 45 MB) in a data file's text window:
// how long the window is blocked at once (the window's creation with the first piece, and
// the longest later step of reading), how long until the whole text is in, and what the
// text costs in memory. The window stays responsive when no single step takes more than
// a few tens of milliseconds.
// Run a Release build: build/release/bench/datafile/text_view_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_files.h"
#include "datafile/file_data_document.h"
#include "datafile/file_data_edit_view.h"
#include "datafile/ui/file_data_edit_view_widget.h"

namespace {

namespace fs = std::filesystem;

QApplication& App() {
  static int argc = 1;
  static char name[] = "text_view_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

/// CPU time of the process in milliseconds: on a loaded machine the wall time of a step
/// says more about the other programs than about this one.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0.0;
}

void BM_OpenLargeFileInTextView(benchmark::State& state) {
  App();
  const std::string path = quill::bench::Generate(
      fs::temp_directory_path() / "quill_datafile_bench", quill::bench::kFiles[0]);
  double first = 0, longest = 0, total = 0, memory = 0, firstCpu = 0, longestCpu = 0, totalCpu = 0;
  int lines = 0;
  for (auto _ : state) {
    const double before = ResidentMiB();
    KFileDataDocument document(path, "one_port_ri");
    KFileDataEditView view(document);
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer step;
    step.start();
    const double cpuStart = CpuMs();
    auto* window = new KFileDataEditWidget(view);
    window->resize(1200, 800);
    window->show();
    QApplication::processEvents();
    first = static_cast<double>(step.nsecsElapsed()) / 1e6;
    firstCpu = CpuMs() - cpuStart;
    longest = 0;
    longestCpu = 0;
    bool more = window->IsLoading();
    while (more) {
      step.restart();
      const double cpu = CpuMs();
      more = window->LoadStep();
      QApplication::processEvents();  // what the window does between pieces: repaint
      longest = std::max(longest, static_cast<double>(step.nsecsElapsed()) / 1e6);
      longestCpu = std::max(longestCpu, CpuMs() - cpu);
    }
    total = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    totalCpu = (CpuMs() - cpuStart) / 1e3;
    lines = window->Editor().blockCount();
    memory = ResidentMiB() - before;
    delete window;
    QApplication::processEvents();
  }
  state.counters["first_ms"] = first;
  state.counters["longest_step_ms"] = longest;
  state.counters["total_s"] = total;
  state.counters["first_cpu_ms"] = firstCpu;
  state.counters["longest_step_cpu_ms"] = longestCpu;
  state.counters["total_cpu_s"] = totalCpu;
  state.counters["text_MiB"] = memory;
  state.counters["lines"] = lines;
}
BENCHMARK(BM_OpenLargeFileInTextView)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
