/*
 * Finds the point of a trace nearest to a page point and drives the mouse command that follows it.
 * Pick reads a trace's points in its graph's data terms, maps them to the page, and hands them to
 * NearestSegment, which opens the cached block boxes of BoundsOf nearest first and tests only the
 * segments whose box could beat the best distance so far. FindNearestTrace runs Pick over every
 * trace and passes the best distance so far as the bound. Do searches all traces once; each
 * MouseMove then searches only the chosen trace and stores the cross and values that the read-out
 * and feedback use.
 */
#include "graph/trace_cursor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <queue>
#include <span>

#include "draw/drag_codes.h"
#include "graph/graph_kind.h"
#include "graph/grid_doc_base.h"
#include "graph/mouse_readout.h"
#include "measure/output_data.h"
#include "platform/kdc.h"
#include "platform/segment_clip.h"
#include "platform/ui_services.h"

namespace quill {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

enum class KTraceForm { Rect, Polar, Smith };

KTraceForm FormOf(const KGridData& settings) {
  if (settings.graphType == kGraphSmith) return KTraceForm::Smith;
  if (settings.graphType == kGraphPolar) return KTraceForm::Polar;
  return KTraceForm::Rect;
}

// The points of a trace in the data terms of its graph: (frequency in the display unit,
// value) on a rectangular graph, (value 1, value 2) on a polar one, the reflection on a
// Smith chart.
struct KTracePoints {
  // v2 stays empty when the trace has a single value column; At then uses 0 as the second polar
  // coordinate.
  KTracePoints(const TOutputData& trace, KTraceForm traceForm, double frequencyScale)
      : data(trace),
        form(traceForm),
        xScale(frequencyScale),
        x(trace.XColumn()),
        v1(trace.ValueColumn(1)),
        v2(trace.ValueColumnCount() >= 2 ? trace.ValueColumn(2) : std::span<const double>{}) {}
  std::size_t Size() const { return x.size(); }
  // On a Smith chart the columns are not read: the reflection comes from the trace, whose point
  // numbers start at 1, hence i + 1.
  KPointF At(std::size_t i) const {
    switch (form) {
      case KTraceForm::Rect:
        return {x[i] / xScale, v1[i]};
      case KTraceForm::Polar:
        return {v1[i], v2.empty() ? 0.0 : v2[i]};
      case KTraceForm::Smith:
      default: {
        const complex g = data.ReflectionAt(static_cast<std::int32_t>(i + 1));
        return {g.real(), g.imag()};
      }
    }
  }
  const TOutputData& data;
  KTraceForm form;
  double xScale;
  std::span<const double> x, v1, v2;
};

// The bounding box of the points of every block of segments: level 0 has one box per 16
// segments (points 16j ... 16j + 16), each further level one per 16 boxes below.
class KTraceBounds {
 public:
  // A box starts inverted, with its low at +infinity and its high at -infinity, so the first Add
  // sets both bounds; a box that received no finite point stays Empty.
  struct Box {
    double uLow = kInfinity, uHigh = -kInfinity, vLow = kInfinity, vHigh = -kInfinity;
    void Add(KPointF p) {
      // NaN or infinite points are left out, so they never widen a box.
      if (!Finite(p)) return;
      uLow = std::min(uLow, p.x);
      uHigh = std::max(uHigh, p.x);
      vLow = std::min(vLow, p.y);
      vHigh = std::max(vHigh, p.y);
    }
    void Add(const Box& b) {
      uLow = std::min(uLow, b.uLow);
      uHigh = std::max(uHigh, b.uHigh);
      vLow = std::min(vLow, b.vLow);
      vHigh = std::max(vHigh, b.vHigh);
    }
    bool Empty() const { return !(uLow <= uHigh); }
  };
  static constexpr std::size_t kFanOut = 16;

  explicit KTraceBounds(const KTracePoints& points) {
    const std::size_t n = points.Size();
    if (n < 2) return;
    const std::size_t segments = n - 1;
    // Example: 1,000 points make 999 segments, so level 0 has ceil(999 / 16) = 63 boxes, level 1
    // has 4 and level 2 has 1.
    std::vector<Box> level((segments + kFanOut - 1) / kFanOut);
    KPointF previous = points.At(0);
    for (std::size_t k = 0; k < segments; ++k) {
      const KPointF next = points.At(k + 1);
      Box& box = level[k / kFanOut];
      // Both ends are added, so box j covers segments 16j to 16j + 15 whole and shares its end
      // points with the boxes next to it.
      box.Add(previous);
      box.Add(next);
      previous = next;
    }
    while (level.size() > 1) {
      std::vector<Box> up((level.size() + kFanOut - 1) / kFanOut);
      for (std::size_t j = 0; j < level.size(); ++j)
        up[j / kFanOut].Add(level[j]);
      // Levels are stored bottom up: levels_[0] holds the segment blocks and the last level holds
      // one box.
      levels_.push_back(std::move(level));
      level = std::move(up);
    }
    levels_.push_back(std::move(level));
  }

  const std::vector<std::vector<Box>>& Levels() const { return levels_; }

 private:
  std::vector<std::vector<Box>> levels_;
};

// Summaries of the traces searched lately, by stamp (which names the points) and form.
std::shared_ptr<const KTraceBounds> BoundsOf(const KTracePoints& points) {
  struct Entry {
    std::uint64_t stamp;
    KTraceForm form;
    double xScale;
    std::shared_ptr<const KTraceBounds> bounds;
    std::uint64_t used;
  };
  // These statics are shared by every call for the life of the program; the cache holds at most
  // kKept entries.
  static std::vector<Entry> kept;
  static std::uint64_t clock = 0;
  const std::uint64_t stamp = points.data.Stamp();
  ++clock;
  for (Entry& e : kept) {
    // A hit needs the same stamp, form and frequency scale, because each of them changes the
    // points the bounds were built from.
    if (e.stamp == stamp && e.form == points.form && e.xScale == points.xScale) {
      e.used = clock;
      return e.bounds;
    }
  }
  constexpr std::size_t kKept = 32;
  // When the cache is full, the entry with the smallest used clock, the least recently used, is
  // dropped before the new one is added.
  if (kept.size() >= kKept) {
    kept.erase(std::min_element(kept.begin(), kept.end(),
                                [](const Entry& a, const Entry& b) { return a.used < b.used; }));
  }
  auto bounds = std::make_shared<const KTraceBounds>(points);
  kept.push_back({stamp, points.form, points.xScale, bounds, clock});
  return bounds;
}

// Where the page is for one trace: data to page and back, and the horizontal range.
struct KTracePage {
  KTracePage(TGridDocBase& graph, bool right)
      : settings(graph.Settings()), box(graph.PlotBox()), rightAxis(right) {
    xLow = std::min(box.left, box.right);
    xHigh = std::max(box.left, box.right);
  }
  KPointF ToPage(KPointF data) const {
    const KReadout r = DataToPage(settings, box, data.x, data.y, rightAxis);
    return {r.first, r.second};
  }
  KPointF ToData(KPointF page) const {
    const KReadout r = PageToData(settings, box, page.x, page.y, rightAxis);
    return {r.first, r.second};
  }
  const KGridData& settings;
  TRect box;
  bool rightAxis;
  double xLow = 0.0;
  double xHigh = 0.0;
};

double Distance(KPointF a, KPointF b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The nearest point of the trace to p within `bound`: the segment it lies on (k to k + 1)
// and where along it (0 ... 1, in page terms).
struct KSegmentHit {
  bool found = false;
  std::size_t k = 0;
  double along = 0.0;
  KPointF page;
  double distance = kInfinity;
};

void TestSegment(const KTracePoints& points, const KTracePage& page, std::size_t k, KPointF p,
                 KSegmentHit& best) {
  const KPointF a = page.ToPage(points.At(k));
  const KPointF b = page.ToPage(points.At(k + 1));
  // A segment with a non-finite end on the page cannot be measured, so it is skipped.
  if (!Finite(a) || !Finite(b)) return;
  // Cut to the plot's horizontal range (in terms of the position along a -> b).
  double t0 = 0.0;
  double t1 = 1.0;
  const double dx = b.x - a.x;
  // A vertical segment is either kept whole or dropped, depending on whether its x lies in the
  // range.
  if (dx == 0.0) {
    if (a.x < page.xLow || a.x > page.xHigh) return;
  } else {
    // Example: a at x 0, b at x 100 and a range of 20 to 60 give t0 0.2 and t1 0.6.
    const double tLow = (page.xLow - a.x) / dx;
    const double tHigh = (page.xHigh - a.x) / dx;
    t0 = std::max(t0, std::min(tLow, tHigh));
    t1 = std::min(t1, std::max(tLow, tHigh));
    if (t0 > t1) return;
  }
  // The foot of the perpendicular, else the nearer end of the part kept.
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // This is where p projects onto the full line through a and b; a zero-length segment uses its
  // start point.
  double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
  // Clamping to the kept interval gives the nearest point of the clipped part, because the
  // distance grows with the distance along the line from the foot.
  t = std::clamp(t, t0, t1);
  const KPointF q{a.x + t * dx, a.y + t * dy};
  const double d = Distance(p, q);
  // Strict < keeps the earlier segment on a tie, and because best.distance starts at bound, a
  // point exactly at the bound is rejected.
  if (d < best.distance) best = {true, k, t, q, d};
}

KSegmentHit NearestSegment(const KTracePoints& points, const KTracePage& page, KPointF p,
                           double bound) {
  KSegmentHit best;
  best.distance = bound;
  const std::size_t n = points.Size();
  // A single point has no segment, so it is tested directly against the same horizontal range and
  // bound.
  if (n == 1) {
    const KPointF q = page.ToPage(points.At(0));
    if (Finite(q) && q.x >= page.xLow && q.x <= page.xHigh && Distance(p, q) < bound)
      best = {true, 0, 0.0, q, Distance(p, q)};
    return best;
  }
  const std::shared_ptr<const KTraceBounds> bounds = BoundsOf(points);
  const auto& levels = bounds->Levels();
  if (levels.empty()) return best;
  // The least distance any point of a block can have from p.
  auto lowest = [&](const KTraceBounds::Box& box) {
    if (box.Empty()) return kInfinity;
    const KPointF c1 = page.ToPage({box.uLow, box.vLow});
    const KPointF c2 = page.ToPage({box.uHigh, box.vHigh});
    const double x0 = std::max(std::min(c1.x, c2.x), page.xLow);
    const double x1 = std::min(std::max(c1.x, c2.x), page.xHigh);
    if (!(x0 <= x1)) return kInfinity;
    const double y0 = std::min(c1.y, c2.y);
    const double y1 = std::max(c1.y, c2.y);
    const double ddx = std::max({x0 - p.x, 0.0, p.x - x1});
    // NaN y corners add no vertical distance, so such a box is never passed over because of its
    // height.
    const double ddy = std::isnan(y0) || std::isnan(y1) ? 0.0 : std::max({y0 - p.y, 0.0, p.y - y1});
    return std::hypot(ddx, ddy);
  };
  struct Candidate {
    double low;
    std::size_t level;
    std::size_t index;
    bool operator>(const Candidate& o) const { return low > o.low; }
  };
  // A min-heap on the lower distance, so the search opens the nearest boxes first.
  std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> queue;
  const std::size_t top = levels.size() - 1;
  for (std::size_t j = 0; j < levels[top].size(); ++j) {
    const double low = lowest(levels[top][j]);
    if (low < best.distance) queue.push({low, top, j});
  }
  const std::size_t segments = n - 1;
  while (!queue.empty()) {
    const Candidate c = queue.top();
    queue.pop();
    // Every box still queued has a lower distance no smaller than the best found, so the search
    // stops here.
    if (!(c.low < best.distance)) break;
    const std::size_t first = c.index * KTraceBounds::kFanOut;
    if (c.level == 0) {
      const std::size_t last = std::min(first + KTraceBounds::kFanOut, segments);
      for (std::size_t k = first; k < last; ++k)
        TestSegment(points, page, k, p, best);
      continue;
    }
    const auto& below = levels[c.level - 1];
    // The children of box i on the level above are boxes 16i to 16i + 15 on this level, capped by
    // the level's size.
    const std::size_t last = std::min(first + KTraceBounds::kFanOut, below.size());
    for (std::size_t j = first; j < last; ++j) {
      const double low = lowest(below[j]);
      if (low < best.distance) queue.push({low, c.level - 1, j});
    }
  }
  return best;
}

// Only on a rectangular graph can a measurement use the right axis; every other graph type maps
// with the left one.
bool UsesRightAxis(TGridDocBase& graph, std::int32_t m) {
  return graph.Settings().graphType == kGraphRect && !graph.IsOnLeftAxis(m);
}

KTracePick Pick(TGridDocBase& graph, std::int32_t m, std::int32_t t, KPointF p, double bound) {
  KTracePick pick;
  const TOutputData* data = graph.TraceData(m, t);
  if (data == nullptr || data->PointCount() <= 0) return pick;
  // A non-positive unit scale falls back to 1, so the division at the end is never by zero.
  const double unit = graph.FrequencyUnitScale() > 0.0 ? graph.FrequencyUnitScale() : 1.0;
  const KTraceForm form = FormOf(graph.Settings());
  const KTracePoints points(*data, form, form == KTraceForm::Rect ? unit : 1.0);
  const KTracePage page(graph, UsesRightAxis(graph, m));
  const KSegmentHit hit = NearestSegment(points, page, p, bound);
  if (!hit.found) return pick;
  pick.found = true;
  pick.page = hit.page;
  pick.distance = hit.distance;
  // Frequency: a trace point's own, else interpolated along the data coordinate that
  // changes more over the segment.
  const KPointF data0 = points.At(hit.k);
  const double f0 = data->XColumn()[hit.k];
  double frequency = f0;
  const KPointF at = page.ToData(hit.page);
  // At along 0 the start point's own frequency stands, and at along 1 the end point's frequency is
  // used.
  if (hit.along > 0.0 && hit.k + 1 < points.Size()) {
    const KPointF data1 = points.At(hit.k + 1);
    const double f1 = data->XColumn()[hit.k + 1];
    if (hit.along >= 1.0) {
      frequency = f1;
    } else {
      // Example: if data x changes by 2 and y by 10 over the segment, y is used; a cross a quarter
      // of the way along y gives f0 + (f1 - f0) / 4.
      const bool alongX = std::fabs(data1.x - data0.x) > std::fabs(data1.y - data0.y);
      const double c0 = alongX ? data0.x : data0.y;
      const double c1 = alongX ? data1.x : data1.y;
      const double c = alongX ? at.x : at.y;
      if (c1 != c0) frequency = f0 + (f1 - f0) * (c - c0) / (c1 - c0);
    }
  }
  pick.frequency = frequency / unit;
  if (form == KTraceForm::Rect) {
    pick.first = at.x;
    pick.second = at.y;
  } else {
    // On polar and Smith charts the page point is turned into the chart's read-out values, in the
    // graph's angle unit.
    const KReadout values = ChartValues(graph.Settings(), at.x, at.y, graph.AngleUnit());
    pick.first = values.first;
    pick.second = values.second;
  }
  return pick;
}

}  // namespace

KTracePick NearestPointOnTrace(TGridDocBase& graph, std::int32_t m, std::int32_t t, KPointF p) {
  return Pick(graph, m, t, p, kInfinity);
}

KTraceChoice FindNearestTrace(TGridDocBase& graph, KPointF p) {
  KTraceChoice choice;
  double best = kInfinity;
  for (std::int32_t m = 1; m <= graph.MeasurementCount(); ++m) {
    const std::int32_t traces = graph.TraceCount(m);
    for (std::int32_t t = 1; t <= traces; ++t) {
      // Only a strictly nearer point can win: ties keep the earlier trace.
      const KTracePick pick = Pick(graph, m, t, p, best);
      if (pick.found && pick.distance < best) {
        best = pick.distance;
        choice = {m, t, pick};
      }
    }
  }
  return choice;
}

// --- The command -------------------------------------------------------------------------

KGridTraceCursorCom::KGridTraceCursorCom(TGridDocBase& graph, TPoint start, float tolerance)
    : graph_(graph),
      start_(start),
      tolerance_(static_cast<std::int32_t>(std::trunc(2.0f * tolerance + 1.0f))),
      cross_(start) {
  readoutLevel_ = 16;
  readoutDelay_ = 250;
  name_ = "Trace Cursor";
}

void KGridTraceCursorCom::Take(const KTracePick& pick) {
  cross_ = {static_cast<std::int32_t>(std::lround(pick.page.x)),
            static_cast<std::int32_t>(std::lround(pick.page.y))};
  first_ = pick.first;
  second_ = pick.second;
  frequency_ = pick.frequency;
}

void KGridTraceCursorCom::ShowValues() {
  TDragStatusRecord record = graph_.StatusRecord();
  record.text = message_;
  record.current = cross_;
  graph_.SetStatusRecord(std::move(record));
  graph_.SetCursorStatus(first_, second_, frequency_);
}

void KGridTraceCursorCom::Do() {
  graph_.ClearStatus();
  const KTraceChoice choice =
      FindNearestTrace(graph_, {static_cast<double>(start_.x), static_cast<double>(start_.y)});
  if (choice.measurement == 0) return;  // nothing to trace: the command goes
  measurement_ = choice.measurement;
  trace_ = choice.trace;
  Take(choice.pick);
  // Example: trace 2 gives "Tracing:  <label> (trace #2) from <source>"; trace 1 leaves out the
  // number.
  message_ = "Tracing:  " + graph_.MeasurementLabel(measurement_);
  if (trace_ > 1) {
    char number[32];
    std::snprintf(number, sizeof number, " (trace #%d)", trace_);
    message_ += number;
  }
  message_ += " from " + graph_.SourceName(measurement_);
  // On a rectangular graph the read-out system follows the axis side that the chosen measurement
  // uses.
  if (graph_.Settings().graphType == kGraphRect)
    graph_.Settings().readoutSystem =
        graph_.IsOnLeftAxis(measurement_) ? kReadoutLeftAxis : kReadoutRightAxis;
  graph_.ClearStatus();
  ShowValues();
  graph_.ShowStatus();
  Notify(vnDragAutoScroll, 0);
  active_ = true;
  FeedbackChanged();
}

// Only the trace chosen in Do is searched, with no bound, so the cross stays on that trace
// wherever the mouse goes; if nothing is found, for example when the whole trace lies outside the
// plot range, the cross stays where it is.
void KGridTraceCursorCom::MouseMove(TPoint point, bool /*force*/) {
  if (!active_ || measurement_ == 0) return;
  const KTracePick pick = NearestPointOnTrace(
      graph_, measurement_, trace_, {static_cast<double>(point.x), static_cast<double>(point.y)});
  if (!pick.found) return;
  Take(pick);
  ShowValues();
  FeedbackChanged();
}

bool KGridTraceCursorCom::MouseUp(TPoint /*point*/) {
  active_ = false;
  Notify(vnDragSetCursor, kCursorDefault);
  graph_.ClearStatus();
  Notify(vnDragAutoScroll, 1);
  FeedbackChanged();
  return true;
}

std::vector<std::string> KGridTraceCursorCom::FormatReadout(TPoint /*point*/) const {
  if (measurement_ == 0) return {};
  std::vector<std::string> lines;
  // The frequency line depends on the graph's read-out flags, and the first value appears only on
  // non-rectangular graphs, so a rectangular graph without the frequency flag shows a single line.
  if ((graph_.Settings().readoutFlags & kReadoutShowFrequency) != 0)
    lines.push_back(graph_.FormatStatus(1, frequency_));
  if (graph_.Settings().graphType != kGraphRect) lines.push_back(graph_.FormatStatus(2, first_));
  lines.push_back(graph_.FormatStatus(3, second_));
  return lines;
}

KReadoutLayout KGridTraceCursorCom::ReadoutLayout(KDC& dc,
                                                  const std::vector<std::string>& lines) const {
  KReadoutLayout layout;
  layout.lineHeight = dc.GetTextMetrics().height;
  double widest = 0.0;
  for (const std::string& line : lines)
    widest = std::max(widest, dc.GetTextExtent(line).cx);
  // Example: a widest line of 200 and three 16-high lines give a width of 210, a height of 48, and
  // a box from x 4 to 214 and y -52 to -4.
  const double width = std::trunc(1.05 * widest);
  const double height = static_cast<double>(lines.size()) * layout.lineHeight;
  const double quarter = layout.lineHeight / 4.0;
  layout.box = {quarter, -(height + quarter), quarter + width, -quarter};
  layout.text = {layout.box.left + (width - widest) / 2.0, layout.box.top};
  return layout;
}

void KGridTraceCursorCom::DrawFeedback(KDC& dc) const {
  if (!active_ || measurement_ == 0) return;
  // Arms of a quarter of the menu bar's height in pixels, whatever the zoom.
  const double pixels = platform::UI().MenuBarHeight() / 4;
  const KRectF arm = dc.DPtoLP(KRectF(0.0, 0.0, pixels, pixels)).Normalised();
  const double sx = arm.Width();
  const double sy = arm.Height();
  const int level = dc.SaveDC();
  dc.SelectPen(KPen{KPenStyle::Solid, 0.0, kBlack, false});
  // The inverting raster op means that drawing the same cross again at the same place removes it.
  dc.SetRasterOp(KRasterOp::Invert);
  const KPointF c{static_cast<double>(cross_.x), static_cast<double>(cross_.y)};
  const KPointF across[] = {{c.x - sx, c.y}, {c.x + sx, c.y}};
  const KPointF down[] = {{c.x, c.y - sy}, {c.x, c.y + sy}};
  dc.Polyline(across);
  dc.Polyline(down);
  dc.RestoreDC(level);
}

}  // namespace quill
