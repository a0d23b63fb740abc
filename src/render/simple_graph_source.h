/*
 * Every override reads one of the public fields, so a caller fills in settings and measurements
 * before drawing. Whatever the grid reports back (weight widths, failures, errors, the plot box,
 * call counts) lands in public members the caller can inspect afterwards. Measurement lookups go
 * through At, so they are 1-based and throw for a bad index. MakeTrace builds the point data that
 * Add attaches.
 */
#pragma once
// An in-memory graph source: settings plus a list of measurements with their traces.
// Used by tests, benchmarks and tools that draw graphs without a project.

#include <memory>
#include <vector>

#include "measure/output_data.h"
#include "render/graph_source.h"

namespace quill {

class KSimpleGraphSource : public KGraphSource {
 public:
  // The overrides return these fields as they stand. Traces are shared pointers, so one trace can
  // belong to several measurements.
  struct Measurement {
    std::string name;
    bool hidden = false;
    bool leftAxis = true;
    std::int32_t format = 1;
    std::vector<std::shared_ptr<const TOutputData>> traces;
  };

  KGridData settings;
  std::vector<Measurement> measurements;
  std::string name = "Graph";
  // Returned unchanged by FrequencyUnitScale, and paired by default with the unit name below.
  double frequencyScale = 1e9;
  std::string frequencyName = "GHz";

  // What the grid reported.
  std::vector<std::int32_t> weightWidths = std::vector<std::int32_t>(5, 0);
  std::vector<std::string> failures;
  std::vector<std::pair<std::int32_t, std::string>> errors;
  KRectF plotBox;
  // These count calls to PreDraw and MarkTraceDrawn; MarkTraceDrawn ignores which trace it was
  // given.
  int preDraws = 0;
  int tracesDrawn = 0;

  Measurement& Add(std::string measurementName, std::shared_ptr<const TOutputData> trace,
                   bool left = true);

  KGridData& Settings() override { return settings; }
  std::int32_t MeasurementCount() const override;
  std::string MeasurementName(std::int32_t m) const override { return At(m).name; }
  bool IsMeasurementHidden(std::int32_t m) const override { return At(m).hidden; }
  bool IsOnLeftAxis(std::int32_t m) const override { return At(m).leftAxis; }
  std::int32_t FormatIndex(std::int32_t m) const override { return At(m).format; }
  std::int32_t TraceCount(std::int32_t m) const override;
  const TOutputData* Trace(std::int32_t m, std::int32_t t) const override;
  void MarkTraceDrawn(std::int32_t, std::int32_t) override { ++tracesDrawn; }
  std::string DefaultTitle() const override { return name; }
  double FrequencyUnitScale() const override { return frequencyScale; }
  std::string FrequencyUnitName() const override { return frequencyName; }
  void PreDraw() override { ++preDraws; }
  void SetPlotBox(const KRectF& box) override { plotBox = box; }
  void SetWeightWidth(std::int32_t position, std::int32_t width) override;
  void ShowDrawFailure(const std::string& message) override { failures.push_back(message); }
  void ReportError(std::int32_t level, const std::string& text) override {
    errors.emplace_back(level, text);
  }

 private:
  // Maps a 1-based measurement index to its entry, throwing std::out_of_range outside
  // 1..MeasurementCount().
  const Measurement& At(std::int32_t m) const;
};

/// A trace of n points from the two functions of the point index (1 ... n).
template <class FX, class FY>
std::shared_ptr<TOutputData> MakeTrace(std::int32_t n, FX fx, FY fy) {
  // fx and fy are called with k = 1 to n, so n = 3 calls each of them with 1, 2 and 3; each fy
  // result goes in as value series 1 of point k.
  auto d = std::make_shared<TOutputData>(n, 1);
  for (std::int32_t k = 1; k <= n; ++k) {
    d->SetX(k, fx(k));
    d->SetValue(k, fy(k), 1);
  }
  return d;
}

}  // namespace quill
