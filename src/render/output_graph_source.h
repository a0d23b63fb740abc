#pragma once
// The graph document seen by the grids: its settings, its measurements in trace order
// (template order, All-Files expansions in project order) with their trace formats, and
// the document's error list, weight widths and plot box as the places results go.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "draw/geometry.h"
#include "render/graph_source.h"

namespace quill {

class TOutputDocument;

class KOutputGraphSource : public KGraphSource {
 public:
  /// Turns a rectangle of device pixels into page units (the view's mapping).
  using TToPage = std::function<TRect(const KRectF&)>;
  /// Shown for "Can't draw measurement NAME"; without one the text goes to the error list.
  using TFailureSink = std::function<void(const std::string&)>;

  explicit KOutputGraphSource(TOutputDocument& document);

  /// Works out the trace order and formats again; call after the entries changed.
  void Refresh();
  void SetToPage(TToPage toPage) { toPage_ = std::move(toPage); }
  void SetFailureSink(TFailureSink sink) { failureSink_ = std::move(sink); }

  /// The record index (1-based) of measurement m in trace order.
  std::int32_t RecordIndex(std::int32_t m) const;
  TOutputDocument& Document() const { return document_; }

  KGridData& Settings() override;
  std::int32_t MeasurementCount() const override;
  std::string MeasurementName(std::int32_t m) const override;
  /// A record found in error at the last check takes no part in scaling.
  bool IsMeasurementHidden(std::int32_t m) const override;
  bool IsOnLeftAxis(std::int32_t m) const override;
  std::string ValueUnitName(std::int32_t m) const override;
  std::int32_t FormatIndex(std::int32_t m) const override;
  std::int32_t TraceCount(std::int32_t m) const override;
  const TOutputData* Trace(std::int32_t m, std::int32_t t) const override;
  std::vector<KMarkerMark> MarkerMarks() const override;
  void MarkTraceDrawn(std::int32_t, std::int32_t) override {}
  std::string DefaultTitle() const override;
  double FrequencyUnitScale() const override;
  std::string FrequencyUnitName() const override;
  void PreDraw() override {}
  void SetPlotBox(const KRectF& devicePixels) override;
  void SetWeightWidth(std::int32_t position, std::int32_t width) override;
  void ShowDrawFailure(const std::string& message) override;
  void ReportError(std::int32_t level, const std::string& text) override;

 private:
  struct Entry {
    std::int32_t record = 0;
    std::int32_t format = 1;
    bool leftAxis = true;
  };
  const Entry& At(std::int32_t m) const;

  TOutputDocument& document_;
  std::vector<Entry> entries_;
  TToPage toPage_;
  TFailureSink failureSink_;
};

}  // namespace quill
