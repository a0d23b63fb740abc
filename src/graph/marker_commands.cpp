/*
 * Places markers on the page, finds the marker under a point and turns marker edits into undo
 * steps. Each list step keeps the list as it was when the step was built and the list it sets; Do
 * and Redo set the new list, and Undo sets the old one. A drag command snapshots the list in Do,
 * moves a copy live as the mouse moves, and counts as a step only when the list changed.
 */
#include "graph/marker_commands.h"

#include <algorithm>
#include <cmath>

#include "graph/graph_kind.h"
#include "graph/mouse_readout.h"
#include "graph/output_document.h"
#include "graph/trace_cursor.h"
#include "measure/output_data.h"

namespace quill {

namespace {

// A scale of zero or less counts as 1, so values stay in hertz.
double HertzPerUnit(const TOutputDocument& graph) {
  return graph.FrequencyUnitScale() > 0.0 ? graph.FrequencyUnitScale() : 1.0;
}

}  // namespace

// Rectangular graphs place x at the frequency in the graph's unit, and place y on the right axis
// when the trace is found and is not on the left one. Smith charts use the reflection and polar
// graphs use z; a real value sits on the real axis. Other graph kinds, and points that map to a
// non-finite place, give nothing.
std::optional<KPointF> MarkerPagePoint(TOutputDocument& graph, const KMarkerReading& reading) {
  if (!reading.hasValue) return std::nullopt;
  const KGridData& s = graph.Settings();
  KReadout page;
  if (s.graphType == kGraphRect) {
    const int record = graph.FindTraceRecord(reading.trace);
    // A rectangular graph draws a complex trace's first column.
    const double v = reading.complex ? reading.z.real() : reading.value;
    page = DataToPage(s, graph.PlotBox(), reading.frequency / HertzPerUnit(graph), v,
                      record != 0 && !graph.IsOnLeftAxis(record));
  } else if (s.graphType == kGraphSmith || s.graphType == kGraphPolar) {
    const std::complex<double> c = !reading.complex ? std::complex<double>(reading.value, 0.0)
                                   : s.graphType == kGraphSmith ? reading.reflection
                                                                : reading.z;
    page = DataToPage(s, graph.PlotBox(), c.real(), c.imag(), false);
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(page.first) || !std::isfinite(page.second)) return std::nullopt;
  return KPointF{page.first, page.second};
}

std::int32_t MarkerAt(TOutputDocument& graph, KPointF p, double radius) {
  if (graph.Markers().empty()) return 0;
  std::int32_t found = 0;
  // Starting at the radius counts only markers within it; with <=, a later marker at the same
  // distance wins.
  double best = radius;
  for (const KMarkerReading& r : ReadMarkers(graph)) {
    const auto at = MarkerPagePoint(graph, r);
    if (!at) continue;
    const double d = std::hypot(at->x - p.x, at->y - p.y);
    if (d <= best) {
      best = d;
      found = r.number;
    }
  }
  return found;
}

// --- Steps ---------------------------------------------------------------------------------

KMarkerListCommand::KMarkerListCommand(TOutputDocument& graph, std::vector<KMarker> after,
                                       std::string name)
    : graph_(graph), before_(graph.Markers()), after_(std::move(after)), name_(std::move(name)) {}

void KMarkerListCommand::Do() {
  graph_.SetMarkers(after_);
  done_ = true;
}

void KMarkerListCommand::Undo() {
  graph_.SetMarkers(before_);
  done_ = false;
}

void KMarkerListCommand::Redo() {
  Do();
}

std::unique_ptr<TCommand> AddMarkerCommand(TOutputDocument& graph, std::optional<KPointF> p,
                                           std::string* problem) {
  const auto fail = [&](const std::string& why) -> std::unique_ptr<TCommand> {
    if (problem != nullptr) *problem = why;
    return nullptr;
  };
  std::vector<KMarker> markers = graph.Markers();
  KMarker marker;
  // The number is taken first, so a full graph fails before any trace is searched.
  marker.number = FreeMarkerNumber(markers);
  if (marker.number == 0)
    return fail("A graph holds at most " + std::to_string(kMaxMarkers) + " markers");
  if (p) {
    const KTraceChoice choice = FindNearestTrace(graph, *p);
    if (choice.measurement == 0) return fail("No trace to put a marker on");
    marker.trace = graph.RecordName(choice.measurement);
    // The pick is in the graph's frequency unit: 2.4 with a scale of 1e9 stores 2.4e9 Hz.
    marker.frequency = choice.pick.frequency * HertzPerUnit(graph);
  } else {
    // The first measurement whose first data set has a finite maximum wins, and the loop stops
    // once a trace is named. The marker gets a maximum search but no tracking.
    for (int i = 1; i <= graph.MeasurementCount() && marker.trace.empty(); ++i) {
      const TOutputData* trace = graph.TraceCount(i) > 0 ? graph.TraceData(i, 1) : nullptr;
      const auto f =
          trace != nullptr ? SearchFrequency(*trace, KMarkerSearch::kMaximum) : std::nullopt;
      if (!f) continue;
      marker.trace = graph.RecordName(i);
      marker.frequency = *f;
      marker.search = KMarkerSearch::kMaximum;
    }
    if (marker.trace.empty()) return fail("No trace to put a marker on");
  }
  markers.push_back(std::move(marker));
  return std::make_unique<KMarkerListCommand>(graph, std::move(markers), "Add Marker");
}

std::unique_ptr<TCommand> DeleteMarkerCommand(TOutputDocument& graph, std::int32_t number) {
  std::vector<KMarker> markers = graph.Markers();
  const auto it = std::find_if(markers.begin(), markers.end(),
                               [&](const KMarker& m) { return m.number == number; });
  if (it == markers.end()) return nullptr;
  markers.erase(it);
  // A delta marker whose reference went reads plainly.
  for (KMarker& m : markers)
    if (m.reference == number) m.reference = 0;
  return std::make_unique<KMarkerListCommand>(graph, std::move(markers), "Delete Marker");
}

std::unique_ptr<TCommand> DeleteAllMarkersCommand(TOutputDocument& graph) {
  if (graph.Markers().empty()) return nullptr;
  return std::make_unique<KMarkerListCommand>(graph, std::vector<KMarker>{}, "Delete All Markers");
}

// --- Dragging ------------------------------------------------------------------------------

KMarkerDragCom::KMarkerDragCom(TOutputDocument& graph, std::int32_t number, TPoint start)
    : graph_(graph), number_(number), start_(start) {
  name_ = "Move Marker";
}

void KMarkerDragCom::Do() {
  // The list before the drag is taken here, not in the constructor. Without the marker or its
  // trace, the drag stays inactive and mouse moves do nothing.
  before_ = graph_.Markers();
  const auto it = std::find_if(before_.begin(), before_.end(),
                               [&](const KMarker& m) { return m.number == number_; });
  if (it == before_.end()) return;
  record_ = graph_.FindTraceRecord(it->trace);
  if (record_ == 0) return;
  after_ = before_;
  active_ = true;
}

void KMarkerDragCom::MouseMove(TPoint point, bool /*force*/) {
  if (!active_) return;
  // Always uses the record's first data set; the pick's frequency is converted to hertz below.
  const KTracePick pick = NearestPointOnTrace(
      graph_, record_, 1, {static_cast<double>(point.x), static_cast<double>(point.y)});
  if (!pick.found) return;
  for (KMarker& m : after_) {
    if (m.number != number_) continue;
    m.frequency = pick.frequency * HertzPerUnit(graph_);
    m.tracking = false;
  }
  // The graph holds the moved list throughout the drag, before any step exists.
  graph_.SetMarkers(after_);
}

bool KMarkerDragCom::MouseUp(TPoint point) {
  // The release point counts as a last move; the step is undoable and done only when the list
  // differs from the one before.
  MouseMove(point, true);
  active_ = false;
  moved_ = after_ != before_;
  done_ = moved_;
  return true;
}

void KMarkerDragCom::Undo() {
  graph_.SetMarkers(before_);
  done_ = false;
}

void KMarkerDragCom::Redo() {
  graph_.SetMarkers(after_);
  done_ = true;
}

}  // namespace quill
