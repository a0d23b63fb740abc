#pragma once
// TGrid: the common base of the rectangular, polar and Smith grids. A grid draws one
// graph: its frame and axes, then every measurement's traces, through the drawing
// layer, from what the graph source supplies.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "graph/trace_format.h"
#include "platform/kdc.h"
#include "render/draw_layer.h"
#include "render/graph_source.h"
#include "render/trace_envelope.h"

namespace quill {

/// Which labels keep their place when labels would overlap: lower goes first. The
/// numbers of the steps and the values of a chart come first, so that a title or a
/// label added at an axis's end moves aside for them, never the other way round.
enum : int {
  kNumberPriority = 0,
  kEndLabelPriority = 1,
  kTitlePriority = 2,
  kAxisTitlePriority = 3,
  kCaptionPriority = 4,
  kMarkerPriority = 5,
};

/// KColour of a colour table index and of a stored colour value.
KColour GridColour(std::int32_t index);
KColour GridColour(const KColourValue& value);

class TGrid {
 public:
  explicit TGrid(KGraphSource& document) : document_(document) {}
  virtual ~TGrid() = default;
  TGrid(const TGrid&) = delete;
  TGrid& operator=(const TGrid&) = delete;

  /// Automatic limits, divisions and symbol interval, written into the settings.
  virtual void ComputeLimits() = 0;
  /// Draws the traces of measurement m with trace format `format` for one axis side
  /// (0 any, 1 left, 2 right); failures are counted and reported, never thrown.
  virtual void DrawMeasurement(std::int32_t m, std::int32_t format, int mode, int side);
  virtual void DrawTrace(const TOutputData& trace, const KTraceFormat& format) = 0;
  virtual void DrawData(int mode) = 0;
  virtual void SetupFrame() = 0;
  virtual void DrawGrid() = 0;
  /// Rectangular grid: clips to the plot box; polar and Smith: the data scale.
  virtual double PrepareDataArea() = 0;

  /// Paints the graph on dc, whose mapping gives the drawing units of the plot rectangle
  /// (y up). Mode 1 draws only the data with all traces; modes 0 and 2 the grid and the
  /// first trace of each measurement; others everything.
  void Render(KDC& dc, int mode, bool invert);

  void SetPlotRect(const KRectF& r);
  const KRectF& PlotRect() const { return plotRect_; }
  void SetViewRect(const KRectF& r) { viewRect_ = r; }
  /// Drawing units of the page per unit of the plot rectangle: line weights are given in
  /// drawing units of the page, and a grid drawn in device pixels must know their size.
  void SetPageScale(double pageUnitsPerPlotUnit);
  bool Dirty() const { return dirty_; }
  std::int32_t Failures() const { return failures_; }

 protected:
  /// The smaller side of the plot rectangle (drawing units).
  double PlotSize() const;
  KDrawLayer& Layer() { return *layer_; }
  /// Makes room for n points in the coordinate buffers.
  void ReserveBuffers(std::int32_t n);
  /// Every measurement of the document for one side, last to first.
  void DrawAllMeasurements(int mode, int side);
  /// The title text: the default title or the stored one.
  std::string TitleText();
  /// Where a marker at frequency f of a trace lies (world), or nothing.
  using KMarkerPlace = std::function<std::optional<KPointF>(const TOutputData&, double f)>;
  /// Draws the markers of the measurements on one side (0 any, 1 left, 2 right): a small
  /// triangle in the trace's colour pointing at the trace, `size` world units high, with
  /// its label (`labelHeight` world units) above it.
  void DrawMarkers(int side, const KMarkerPlace& place, double size, double labelHeight);
  /// The envelope of a long trace's frequencies and first values, kept from paint to
  /// paint while the trace is unchanged; null for a short trace.
  const KTraceEnvelope* EnvelopeOf(const TOutputData& trace);

  KGraphSource& document_;
  KRectF plotRect_{0, 1000, 1000, 0};
  KRectF viewRect_;
  bool dirty_ = true;
  std::int32_t capacity_ = 50;
  std::vector<double> xBuffer_ = std::vector<double>(50);
  std::vector<double> yBuffer_ = std::vector<double>(50);
  std::int32_t failures_ = 0;
  double pageScale_ = 1.0;

 private:
  struct KKeptEnvelope {
    std::unique_ptr<KTraceEnvelope> envelope;
    bool used = false;
  };

  KDrawLayer* layer_ = nullptr;
  // By the trace's stamp; what a paint did not use goes after it.
  std::unordered_map<std::uint64_t, KKeptEnvelope> envelopes_;
};

/// The grid for the settings' graph type (rectangular, polar or Smith); none for a table.
std::unique_ptr<TGrid> MakeGrid(KGraphSource& document);

/// Draws a whole graph into dc, whose device the plot rectangle fills: sets a y-up
/// mapping of drawing units, computes the limits and renders.
void RenderGraph(TGrid& grid, KDC& dc, double widthPixels, double heightPixels);

}  // namespace quill
