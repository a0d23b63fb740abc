#pragma once
// Paints a graph page: the plot area's frame and shadow, the grid
// of the graph's kind with its traces, the legend and any further drawing objects. The
// graph view paints windows with it; the exports paint images, SVG and PDF files.

#include <cstdint>
#include <memory>

#include "draw/geometry.h"
#include "platform/kdc.h"
#include "render/grid.h"
#include "render/output_graph_source.h"

namespace quill {

class TOutputDocument;

/// The shadow and frame grey of the page objects.
inline constexpr KColour kShadowGrey{128, 128, 128};

class KGraphPagePainter {
 public:
  explicit KGraphPagePainter(TOutputDocument& document);
  ~KGraphPagePainter();
  KGraphPagePainter(const KGraphPagePainter&) = delete;
  KGraphPagePainter& operator=(const KGraphPagePainter&) = delete;

  TOutputDocument& Document() const { return document_; }
  KOutputGraphSource& Source() { return source_; }
  /// The grid of the graph's kind; null for a table.
  TGrid* Grid() const { return grid_.get(); }
  /// The kind the grid was made for.
  int GridKind() const { return gridKind_; }
  /// Makes the grid again when the graph's kind changed; true when it did.
  bool MatchGridKind();

  /// Window set-up: the plot area's default place, automatic limits, the legend's first
  /// layout beside the plot area (texts measured on `measure`, whose mapping is the
  /// page's or one unit per pixel).
  void SetUp(KDC* measure);
  /// After an update of the graph: checks the measurements, recomputes the scales
  /// (unless type 2), rebuilds the legend names and lays the legend out again when they
  /// or the measurement count changed. Returns true when the page needs a repaint.
  bool Update(int type, KDC* measure);

  /// Paints the page objects on dc, whose mapping is the page's (y down): the plot
  /// area's frame and shadow, the grid (drawn in device pixels) and the legend. The
  /// background is the caller's.
  void Paint(KDC& dc);

  /// The number of measurements at the last update.
  std::int32_t LastMeasurementCount() const { return lastMeasurementCount_; }
  std::int32_t LastUpdateType() const { return lastUpdateType_; }

 private:
  void CheckMeasurements();
  void UseCurrentUnits();
  void RenderGrid(KDC& dc, const TRect& plot);

  TOutputDocument& document_;
  KOutputGraphSource source_;
  std::unique_ptr<TGrid> grid_;
  int gridKind_ = 0;
  std::int32_t lastUpdateType_ = 0;
  std::int32_t lastMeasurementCount_ = 0;
};

/// The readout defaults of the graph's kind (polar, Smith chart, rectangular).
void ApplyReadoutDefaults(TOutputDocument& document);

}  // namespace quill
