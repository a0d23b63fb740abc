#pragma once
// What a grid draws from: the graph's settings, its measurements in display order
// with their traces and formats, and where drawing results and errors go. The graph
// document implements it; tests and tools use KSimpleGraphSource.

#include <cstdint>
#include <string>
#include <vector>

#include "graph/grid_data.h"
#include "platform/dc_types.h"

class TOutputData;

namespace quill {

/// A marker as a grid draws it: the measurement (display order) whose first trace it sits
/// on, its frequency in hertz and its label.
struct KMarkerMark {
  std::int32_t measurement = 0;
  double frequency = 0.0;
  std::string label;
};

class KGraphSource {
 public:
  virtual ~KGraphSource() = default;

  /// The settings record; automatic scaling writes limits, divisions, axis use and the
  /// symbol interval back into it.
  virtual KGridData& Settings() = 0;

  /// Measurements in display order, numbered from 1.
  virtual std::int32_t MeasurementCount() const = 0;
  virtual std::string MeasurementName(std::int32_t m) const = 0;
  /// Hidden measurements do not take part in automatic scaling.
  virtual bool IsMeasurementHidden(std::int32_t m) const = 0;
  /// Left Y axis (true) or right Y axis (false); only rectangular graphs ask.
  virtual bool IsOnLeftAxis(std::int32_t m) const = 0;
  /// The unit measurement m's values are shown in, when it names one ("ns").
  virtual std::string ValueUnitName(std::int32_t /*m*/) const { return {}; }
  /// The trace format number (1 ...) of the measurement, into Settings().traceFormats.
  virtual std::int32_t FormatIndex(std::int32_t m) const = 0;
  virtual std::int32_t TraceCount(std::int32_t m) const = 0;
  /// Trace t (1 ... TraceCount) of measurement m; null when it has no data.
  virtual const TOutputData* Trace(std::int32_t m, std::int32_t t) const = 0;
  /// The markers that have a value now; the others are only in the marker table.
  virtual std::vector<KMarkerMark> MarkerMarks() const { return {}; }
  /// Called for every trace that is drawn.
  virtual void MarkTraceDrawn(std::int32_t m, std::int32_t t) = 0;

  /// The graph's name, the title when the default-title option is on.
  virtual std::string DefaultTitle() const = 0;
  /// Hertz per display frequency unit, and that unit's name ("GHz").
  virtual double FrequencyUnitScale() const = 0;
  virtual std::string FrequencyUnitName() const = 0;

  /// Issued before the data of a full paint is drawn.
  virtual void PreDraw() = 0;
  /// The plot box in device pixels, for hit tests.
  virtual void SetPlotBox(const KRectF& devicePixels) = 0;
  /// The device pen width used for trace weight index w is stored at position w + 1.
  virtual void SetWeightWidth(std::int32_t position, std::int32_t width) = 0;
  /// A measurement failed to draw: the message box text "Can't draw measurement NAME".
  virtual void ShowDrawFailure(const std::string& message) = 0;
  /// Adds an entry of the given level to the graph's error list.
  virtual void ReportError(std::int32_t level, const std::string& text) = 0;
};

}  // namespace quill
