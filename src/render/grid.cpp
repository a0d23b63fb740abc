/*
 * Holds the state shared by the rectangular, polar and Smith grids and runs one paint through a
 * draw layer that lives only for the duration of Render. Render sets up the frame, draws the grid
 * (except in mode 1) and then the data in the requested raster op, flushes, and reports any
 * measurements that failed. Failures inside a measurement are counted and shown instead of being
 * thrown. Traces of 1024 points or more get an envelope cached by their stamp, and it is kept only
 * while successive renders keep using it. MakeGrid picks the subclass from the graph kind.
 */
#include "render/grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "measure/output_data.h"
#include "render/polar_grid.h"
#include "render/rect_grid.h"
#include "render/smith_grid.h"

namespace quill {

KColour GridColour(std::int32_t index) {
  return GridColour(TableColour(index));
}

KColour GridColour(const KColourValue& value) {
  return {value.red, value.green, value.blue};
}

void TGrid::SetPlotRect(const KRectF& r) {
  if (!(r == plotRect_)) dirty_ = true;
  plotRect_ = r;
}

void TGrid::SetPageScale(double pageUnitsPerPlotUnit) {
  // A scale that is zero, negative, NaN or infinite is ignored and the previous one stays.
  if (pageUnitsPerPlotUnit > 0.0 && std::isfinite(pageUnitsPerPlotUnit))
    pageScale_ = pageUnitsPerPlotUnit;
}

// The smaller side of the plot: 400 × 300 gives 300.
double TGrid::PlotSize() const {
  const KRectF r = plotRect_.Normalised();
  return std::min(r.Width(), r.Height());
}

// The buffers only ever grow; growing zeroes them and drops their old contents.
void TGrid::ReserveBuffers(std::int32_t n) {
  if (n > capacity_) {
    capacity_ = n;
    xBuffer_.assign(static_cast<std::size_t>(n), 0.0);
    yBuffer_.assign(static_cast<std::size_t>(n), 0.0);
  }
}

std::string TGrid::TitleText() {
  const KGridData& s = document_.Settings();
  return s.defaultTitle ? document_.DefaultTitle() : s.title;
}

const KTraceEnvelope* TGrid::EnvelopeOf(const TOutputData& trace) {
  // Below this a trace is drawn point by point as fast as the envelope is made.
  constexpr std::int32_t kShortTrace = 1024;
  if (trace.PointCount() < kShortTrace) return nullptr;
  // A new stamp makes a new envelope; the used flag keeps it through the sweep at the end of
  // Render.
  KKeptEnvelope& kept = envelopes_[trace.Stamp()];
  if (!kept.envelope)
    kept.envelope = std::make_unique<KTraceEnvelope>(trace.XColumn(), trace.ValueColumn(1));
  kept.used = true;
  return kept.envelope.get();
}

void TGrid::Render(KDC& dc, int mode, bool invert) {
  failures_ = 0;
  KDrawLayer layer(dc);
  // layer_ points at a stack object, so it is cleared on the error path as well as after the
  // flush.
  layer_ = &layer;
  try {
    SetupFrame();
    if (mode != 1) DrawGrid();
    // Drawing the same data twice with NotXor restores the pixels underneath.
    layer.SetRasterOp(invert ? KRasterOp::NotXor : KRasterOp::Copy);
    DrawData(mode);
    layer.SetRasterOp(KRasterOp::Copy);
  } catch (...) {
    layer_ = nullptr;
    throw;
  }
  layer.Flush();
  layer_ = nullptr;
  dirty_ = false;
  // Envelopes that this render did not use are erased; the flag of each one that was used is reset
  // for the next render.
  for (auto it = envelopes_.begin(); it != envelopes_.end();) {
    if (std::exchange(it->second.used, false))
      ++it;
    else
      it = envelopes_.erase(it);
  }
  if (failures_ > 0) {
    std::string text = document_.DefaultTitle() + " - ";
    if (failures_ == 1) {
      text += "Can't display trace";
    } else {
      char buf[64];
      std::snprintf(buf, sizeof buf, "Couldn't draw %d measurements", failures_);
      text += buf;
    }
    document_.ReportError(3, text);
  }
}

void TGrid::DrawMeasurement(std::int32_t m, std::int32_t format, int mode, int side) {
  try {
    std::int32_t n = document_.TraceCount(m);
    // Modes 0 and 2 draw only the first trace. Mode 1 skips measurements that have a single trace.
    // Mode 3 draws every trace.
    if (mode == 0 || mode == 2) {
      n = std::min<std::int32_t>(n, 1);
    } else if (mode == 1 && n == 1) {
      // The data-only redraw adds the further traces; the first is already there.
      return;
    }
    // Side 0 takes both axes, side 1 only the left-axis measurements, and any other side only the
    // right-axis ones.
    if (side != 0 && document_.IsOnLeftAxis(m) != (side == 1)) return;
    const KTraceFormat traceFormat = document_.Settings().TraceFormat(format);
    for (std::int32_t t = 1; t <= n; ++t) {
      const TOutputData* trace = document_.Trace(m, t);
      if (trace == nullptr) continue;
      document_.MarkTraceDrawn(m, t);
      DrawTrace(*trace, traceFormat);
    }
  } catch (const std::exception&) {
    // An exception abandons the rest of this measurement's traces. If even the name lookup fails,
    // the message goes out with an empty name.
    ++failures_;
    std::string name;
    try {
      name = document_.MeasurementName(m);
    } catch (const std::exception&) {
    }
    document_.ShowDrawFailure("Can't draw measurement " + name);
  }
}

void TGrid::DrawMarkers(int side, const KMarkerPlace& place, double size, double labelHeight) {
  const std::vector<KMarkerMark> marks = document_.MarkerMarks();
  if (marks.empty()) return;
  KGridData& s = document_.Settings();
  for (const KMarkerMark& mark : marks) {
    if (side != 0 && document_.IsOnLeftAxis(mark.measurement) != (side == 1)) continue;
    const TOutputData* trace = document_.Trace(mark.measurement, 1);
    if (trace == nullptr) continue;
    const std::optional<KPointF> at = place(*trace, mark.frequency);
    if (!at) continue;
    const KColour colour =
        GridColour(s.TraceFormat(document_.FormatIndex(mark.measurement)).colour);
    KDrawLayer& layer = Layer();
    layer.SelectPen(colour, std::max(1.0, 1.5 * pageScale_), KPenStyle::Solid);
    layer.SetLineStyle(1);
    // The triangle's apex is at the marker point and its base lies `size` above it (world y up),
    // `size` wide.
    const KPointF left{at->x - size / 2, at->y + size};
    const KPointF right{at->x + size / 2, at->y + size};
    layer.MoveTo(*at);
    layer.LineTo(left);
    layer.LineTo(right);
    layer.LineTo(*at);
    // Above the triangle; where the grid's numbers or another marker are, beside or below.
    KLabelMoves moves;
    moves.alternatives = {{{at->x + 0.7 * size, at->y + size}, {KHAlign::Left, KVAlign::Bottom}},
                          {{at->x - 0.7 * size, at->y + size}, {KHAlign::Right, KVAlign::Bottom}},
                          {{at->x, at->y - 0.4 * size}, {KHAlign::Centre, KVAlign::Top}}};
    moves.slide = {0.0, 1.0};
    moves.slideLimit = 4.0 * size;
    layer.Label({at->x, at->y + 1.2 * size}, mark.label, s.numberFont, labelHeight, colour,
                {KHAlign::Centre, KVAlign::Bottom}, 0.0, kMarkerPriority, moves);
  }
}

void TGrid::DrawAllMeasurements(int mode, int side) {
  // Measurements are drawn in reverse order, so measurement 1 is drawn last and lies on top.
  for (std::int32_t m = document_.MeasurementCount(); m >= 1; --m) {
    DrawMeasurement(m, document_.FormatIndex(m), mode, side);
  }
}

std::unique_ptr<TGrid> MakeGrid(KGraphSource& document) {
  switch (document.Settings().graphType) {
    case kGraphRect:
      return std::make_unique<TRectGrid>(document);
    case kGraphPolar:
      return std::make_unique<TPolarGrid>(document);
    case kGraphSmith:
      return std::make_unique<TSmithGrid>(document);
    default:
      return nullptr;
  }
}

void RenderGraph(TGrid& grid, KDC& dc, double widthPixels, double heightPixels) {
  // Drawing units: 1000 per inch-like unit is not needed here; one unit per pixel, y up.
  dc.SetMapMode(KMapMode::Anisotropic);
  // Window origin (0, h) with extent (w, -h) over a viewport of (w, h) maps logical y = h to
  // device row 0 and y = 0 to row h.
  dc.SetWindowOrg({0, heightPixels});
  dc.SetWindowExt({widthPixels, -heightPixels});
  dc.SetViewportOrg({0, 0});
  dc.SetViewportExt({widthPixels, heightPixels});
  grid.SetPlotRect({0, heightPixels, widthPixels, 0});
  grid.ComputeLimits();
  // Mode 3 draws the grid and every trace of each measurement.
  grid.Render(dc, 3, false);
}

}  // namespace quill
