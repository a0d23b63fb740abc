#include "render/draw_layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/polyline_decimation.h"
#include "platform/segment_clip.h"
#include "render/trace_envelope.h"

namespace quill {

namespace {

constexpr double kLogFloor = -100.0;  // log10 of a value <= 0: far outside any box

double AxisValue(double v, bool log) {
  if (!log) return v;
  return v > 0.0 ? std::log10(v) : kLogFloor;
}

bool ChordDrawn(int pattern, long i) {
  switch (pattern) {
    case 1:
      return i % 5 != 0;
    case 2:
      return i % 2 == 0;
    case 3: {
      const long r = i % 7;
      return (r >= 1 && r <= 4) || r == 6;
    }
    default:
      return true;
  }
}

}  // namespace

double WeightValue(std::int32_t weight) {
  switch (weight) {
    case 1:
      return 0.05;
    case 2:
      return 0.08;
    case 3:
      return 0.11;
    case 4:
      return 0.14;
    default:
      return 0.0;
  }
}

KPenStyle GridPenStyle(std::int32_t style) {
  switch (style) {
    case 1:
      return KPenStyle::Dash;
    case 2:
      return KPenStyle::Dot;
    case 3:
      return KPenStyle::DashDot;
    default:
      return KPenStyle::Solid;
  }
}

double KAxisMapping::Map(double v) const {
  const double lo = AxisValue(minimum, log);
  const double hi = AxisValue(maximum, log);
  if (hi == lo) return boxLow;
  return boxLow + (AxisValue(v, log) - lo) * (boxHigh - boxLow) / (hi - lo);
}

namespace {

// An axis mapping with its limits' logarithms and its scale worked out once, for the
// hundreds of thousands of points of one trace.
struct KPreparedAxis {
  explicit KPreparedAxis(const KAxisMapping& m)
      : log(m.log), lo(AxisValue(m.minimum, m.log)), boxLow(m.boxLow) {
    const double hi = AxisValue(m.maximum, m.log);
    scale = hi == lo ? 0.0 : (m.boxHigh - m.boxLow) / (hi - lo);
    flat = hi == lo;
  }
  double Map(double v) const { return flat ? boxLow : boxLow + (AxisValue(v, log) - lo) * scale; }
  bool log;
  bool flat = false;
  double lo;
  double boxLow;
  double scale = 0.0;
};

// Where a device point lies against the clip rectangle: one bit per side crossed, and
// kNotFinite for a point no segment may use.
constexpr unsigned kLeft = 1, kRight = 2, kTop = 4, kBottom = 8, kNotFinite = 16;

unsigned OutCode(KPointF p, const std::optional<KRectF>& clip) {
  if (!Finite(p)) return kNotFinite;
  if (!clip) return 0;
  unsigned code = 0;
  if (p.x < clip->left) code |= kLeft;
  if (p.x > clip->right) code |= kRight;
  if (p.y < clip->top) code |= kTop;
  if (p.y > clip->bottom) code |= kBottom;
  return code;
}

}  // namespace

KDrawLayer::KDrawLayer(KDC& dc) : dc_(dc), base_(dc.Mapping()) {
  dc_.SaveDC();
  dc_.SetMapping(KDCMapping{});  // device pixels from here on
  const KDeviceInfo info = dc_.DeviceInfo();
  if (info.widthMillimetres > 0.0 && info.widthPixels > 1.0) {
    pixelsPerCm_ = (info.widthPixels - 1.0) / (info.widthMillimetres * 0.1);
  }
  thinnestTrace_ = info.PixelsAt96(kThinnestTrace96);
  SetWorld(1.0, 0.0, 1.0, 0.0);
}

KDrawLayer::~KDrawLayer() {
  PlaceLabels();
  Flush();
  dc_.RestoreDC();
}

void KDrawLayer::SetWorld(double sx, double ox, double sy, double oy) {
  const KPointF p0 = base_.ToDevice({ox, oy});
  const KPointF p1 = base_.ToDevice({sx + ox, sy + oy});
  ax_ = p1.x - p0.x;
  bx_ = p0.x;
  ay_ = p1.y - p0.y;
  by_ = p0.y;
  if (clipWorld_) clipDevice_ = ToDevice(*clipWorld_);
}

double KDrawLayer::PixelsPerWorldX() const {
  return std::fabs(ax_);
}
double KDrawLayer::PixelsPerWorldY() const {
  return std::fabs(ay_);
}

KRectF KDrawLayer::ToDevice(const KRectF& world) const {
  return KRectF(ToDevice(KPointF{world.left, world.top}),
                ToDevice(KPointF{world.right, world.bottom}))
      .Normalised();
}

std::optional<KRectF> KDrawLayer::SetClip(std::optional<KRectF> world) {
  Flush();
  auto previous = clipWorld_;
  clipWorld_ = world;
  clipDevice_.reset();
  if (world) {
    // Nothing beyond the device shows (a zoomed window holds a part of the page), so
    // lines are cut a little outside it: far enough that no pen's end shows.
    KRectF r = ToDevice(*world);
    const KDeviceInfo info = dc_.DeviceInfo();
    if (info.widthPixels > 0.0 && info.heightPixels > 0.0) {
      constexpr double kMargin = 64.0;
      r.left = std::max(r.left, -kMargin);
      r.top = std::max(r.top, -kMargin);
      r.right = std::max(r.left, std::min(r.right, info.widthPixels + kMargin));
      r.bottom = std::max(r.top, std::min(r.bottom, info.heightPixels + kMargin));
    }
    clipDevice_ = r;
  }
  return previous;
}

void KDrawLayer::SetClipCircle(std::optional<KCircle> world) {
  Flush();
  circleDevice_.reset();
  if (world && world->radius > 0.0 && std::isfinite(world->radius)) {
    circleDevice_ = KCircle{ToDevice(world->centre), world->radius * PixelsPerWorldX()};
  }
}

void KDrawLayer::SetDeviceClip(const KRectF& pixels) {
  Flush();
  dc_.SetClipRect(pixels);
}

void KDrawLayer::PushDeviceClip(const KRectF& pixels) {
  Flush();
  clipLevels_.push_back(dc_.SaveDC());
  dc_.IntersectClipRect(pixels);
}

void KDrawLayer::PopDeviceClip() {
  Flush();
  if (clipLevels_.empty()) return;
  dc_.RestoreDC(clipLevels_.back());
  clipLevels_.pop_back();
}

void KDrawLayer::SelectPen(KColour colour, double deviceWidth, KPenStyle style) {
  Flush();
  dc_.SelectPen({style, std::max(0.0, deviceWidth), colour, true});
}

void KDrawLayer::SetLineStyle(int style) {
  Flush();
  const double cm = pixelsPerCm_;
  switch (style) {
    case 2:
      pattern_ = {0.3 * cm, 0.1 * cm};
      break;
    case 3:
      pattern_ = {0.1 * cm, 0.1 * cm};
      break;
    case 4:
      pattern_ = {0.3 * cm, 0.1 * cm, 0.1 * cm, 0.1 * cm};
      break;
    default:
      pattern_.clear();
      break;
  }
  patternIndex_ = 0;
  patternLeft_ = pattern_.empty() ? 0.0 : pattern_[0];
}

void KDrawLayer::SetRasterOp(KRasterOp op) {
  Flush();
  dc_.SetRasterOp(op);
}

void KDrawLayer::MoveTo(KPointF world) {
  current_ = world;
  currentDevice_ = ToDevice(world);
  patternIndex_ = 0;
  patternLeft_ = pattern_.empty() ? 0.0 : pattern_[0];
}

void KDrawLayer::LineTo(KPointF world) {
  const KPointF d = ToDevice(world);
  Segment(currentDevice_, d);
  current_ = world;
  currentDevice_ = d;
}

bool KDrawLayer::ClipSegment(KPointF& a, KPointF& b) const {
  if (!Finite(a) || !Finite(b)) return false;
  if (!clipDevice_ && !circleDevice_) return true;
  double t0 = 0.0;
  double t1 = 1.0;
  if (clipDevice_ && !ClipSegmentParameters(a, b, *clipDevice_, t0, t1)) return false;
  if (circleDevice_) {
    // The part of the segment inside the circle: |a + t d - c| <= r.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double fx = a.x - circleDevice_->centre.x;
    const double fy = a.y - circleDevice_->centre.y;
    const double qa = dx * dx + dy * dy;
    const double qb = 2.0 * (fx * dx + fy * dy);
    const double qc = fx * fx + fy * fy - circleDevice_->radius * circleDevice_->radius;
    if (qa == 0.0) {
      if (qc > 0.0) return false;
    } else {
      const double disc = qb * qb - 4.0 * qa * qc;
      if (disc <= 0.0) return false;
      const double root = std::sqrt(disc);
      t0 = std::max(t0, (-qb - root) / (2.0 * qa));
      t1 = std::min(t1, (-qb + root) / (2.0 * qa));
      if (!(t0 < t1)) return false;
    }
  }
  CutSegment(a, b, t0, t1);
  return true;
}

void KDrawLayer::Segment(KPointF a, KPointF b) {
  if (!ClipSegment(a, b)) return;
  if (pattern_.empty()) {
    Emit(a, b);
    return;
  }
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  if (length <= 0.0) return;
  double done = 0.0;
  while (done < length) {
    const double piece = std::min(patternLeft_, length - done);
    const KPointF p0{a.x + dx * done / length, a.y + dy * done / length};
    const KPointF p1{a.x + dx * (done + piece) / length, a.y + dy * (done + piece) / length};
    if (patternIndex_ % 2 == 0) Emit(p0, p1);
    done += piece;
    patternLeft_ -= piece;
    if (patternLeft_ <= 1e-9) {
      patternIndex_ = (patternIndex_ + 1) % pattern_.size();
      patternLeft_ = pattern_[patternIndex_];
    }
  }
}

void KDrawLayer::Emit(KPointF a, KPointF b) {
  if (!run_.empty() && run_.back() == a) {
    run_.push_back(b);
    return;
  }
  DrawRun(run_);
  run_.push_back(a);
  run_.push_back(b);
}

void KDrawLayer::DrawRun(std::vector<KPointF>& run) {
  if (run.size() >= 2) {
    if (run.size() > 256) {
      // Dense data: only what differs per pixel column is drawn.
      DecimatePolyline(run, reduced_);
      dc_.Polyline(reduced_);
    } else {
      dc_.Polyline(run);
    }
  }
  run.clear();
}

void KDrawLayer::Flush() {
  DrawRun(run_);
}

void KDrawLayer::DrawArc(KPointF centre, double sweepDeg, double stepDeg, int pattern) {
  const double r = std::hypot(current_.x - centre.x, current_.y - centre.y);
  if (!(r > 0.0) || !std::isfinite(r) || !(stepDeg > 0.0) || !std::isfinite(sweepDeg)) return;
  constexpr double kRad = std::numbers::pi / 180.0;
  const double start = std::atan2(current_.y - centre.y, current_.x - centre.x) / kRad;
  const double sign = sweepDeg < 0.0 ? -1.0 : 1.0;
  const long n = std::min(100000L, static_cast<long>(std::trunc(std::fabs(sweepDeg) / stepDeg)));
  auto at = [&](double deg) {
    return KPointF{centre.x + r * std::cos(deg * kRad), centre.y + r * std::sin(deg * kRad)};
  };
  for (long i = 1; i <= n; ++i) {
    const KPointF p = at(start + sign * static_cast<double>(i) * stepDeg);
    if (ChordDrawn(pattern, i)) {
      LineTo(p);
    } else {
      current_ = p;
      currentDevice_ = ToDevice(p);
    }
  }
  LineTo(at(start + sweepDeg));
}

KFontDescription KDrawLayer::DeviceFont(const KFontDescription& font, double heightWorld) const {
  KFontDescription f = font;
  const double px = std::max(1.0, heightWorld * PixelsPerWorldY());
  f.height = static_cast<std::int32_t>(std::lround(std::min(px, 1.0e5)));
  f.escapement = 0;
  return f;
}

KSizeF KDrawLayer::TextExtent(const std::string& text, const KFontDescription& font,
                              double heightWorld) {
  dc_.SelectFont(DeviceFont(font, heightWorld));
  const KSizeF e = dc_.GetTextExtent(text);
  const double sx = PixelsPerWorldX() > 0 ? PixelsPerWorldX() : 1.0;
  const double sy = PixelsPerWorldY() > 0 ? PixelsPerWorldY() : 1.0;
  return {e.cx / sx, e.cy / sy};
}

void KDrawLayer::Label(KPointF world, const std::string& text, const KFontDescription& font,
                       double heightWorld, KColour colour, KTextAlign align, double rotationDeg,
                       int priority, const KLabelMoves& moves) {
  if (text.empty() || !std::isfinite(rotationDeg)) return;
  Flush();
  KPendingLabel label;
  label.font = DeviceFont(font, heightWorld);
  dc_.SelectFont(label.font);
  const double w = dc_.GetTextExtent(text).cx;
  const KTextMetrics m = dc_.GetTextMetrics();
  const double h = m.ascent + m.descent;
  label.bounds = dc_.GetClipBox().Normalised();
  // A point of the text's own frame (y down, from the anchor) on the device, the text
  // turned anticlockwise by deg as the device context turns it.
  auto at = [](KPointF origin, double x, double y, double deg) {
    const double r = deg * std::numbers::pi / 180.0;
    return KPointF{origin.x + x * std::cos(r) + y * std::sin(r),
                   origin.y - x * std::sin(r) + y * std::cos(r)};
  };
  const double turn = std::remainder(rotationDeg, 360.0);
  // Upside down: the same cell read the other way round starts at its far corner.
  const bool upsideDown = std::fabs(turn) > 90.0 + 1e-9;
  const double deg = upsideDown ? turn - std::copysign(180.0, turn) : turn;
  auto place = [&](KPointF anchorWorld, KTextAlign a) -> std::optional<KLabelPlace> {
    const KPointF d = ToDevice(anchorWorld);
    if (!Finite(d)) return std::nullopt;
    const KPointF o = KDC::AlignmentOffset(a, w, m);
    KPointF topLeft = at(d, -o.x, -o.y - m.ascent, turn);
    if (upsideDown) topLeft = at(topLeft, w, h, turn);
    KRectF box{topLeft, topLeft};
    for (const KPointF c : {KPointF{w, 0.0}, KPointF{0.0, h}, KPointF{w, h}}) {
      const KPointF corner = at(topLeft, c.x, c.y, deg);
      box = box.United(KRectF{corner, corner});
    }
    return KLabelPlace{topLeft, box, label.bounds.Contains(d)};
  };
  const auto first = place(world, align);
  if (!first) return;
  label.places.push_back(*first);
  for (const auto& [anchor, a] : moves.alternatives) {
    if (const auto p = place(anchor, a)) label.places.push_back(*p);
  }
  if (moves.slideLimit > 0.0 && std::isfinite(moves.slideLimit)) {
    const KPointF o = ToDevice(KPointF{0.0, 0.0});
    const KPointF e = ToDevice(moves.slide);
    const double dx = e.x - o.x;
    const double dy = e.y - o.y;
    const double length = std::hypot(dx, dy);
    const double pixels = moves.slideLimit * length;
    if (length > 0.0 && std::isfinite(pixels)) {
      // One-pixel steps, at most a few hundred of them.
      const double step = std::max(1.0, pixels / 400.0);
      label.slide = {dx / length * step, dy / length * step};
      label.slideSteps = static_cast<int>(pixels / step);
      label.bothWays = moves.bothWays;
    }
  }
  label.font.escapement = static_cast<std::int32_t>(std::lround(deg * 10.0));
  label.text = text;
  label.colour = colour;
  label.priority = priority;
  labels_.push_back(std::move(label));
}

bool KDrawLayer::Fit(KLabelPlace& place, const KRectF& r) {
  KRectF& b = place.box;
  if (b.Width() > r.Width() || b.Height() > r.Height()) return false;
  double dx = 0.0;
  double dy = 0.0;
  if (b.left < r.left) dx = r.left - b.left;
  if (b.right > r.right) dx = r.right - b.right;
  if (b.top < r.top) dy = r.top - b.top;
  if (b.bottom > r.bottom) dy = r.bottom - b.bottom;
  if (dx == 0.0 && dy == 0.0) return true;
  if (!place.movable) return false;
  b = {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
  place.anchor = {place.anchor.x + dx, place.anchor.y + dy};
  return true;
}

void KDrawLayer::PlaceLabels() {
  if (labels_.empty()) return;
  Flush();
  std::vector<std::size_t> order(labels_.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return labels_[a].priority < labels_[b].priority;
  });
  std::vector<KRectF> placed;
  std::vector<std::optional<KPointF>> anchors(labels_.size());
  for (const std::size_t i : order) {
    const KPendingLabel& l = labels_[i];
    // A little air between neighbours, so that they read as separate numbers.
    const double pad = 0.1 * l.font.height;
    auto free = [&](KLabelPlace p) -> std::optional<KLabelPlace> {
      if (!Fit(p, l.bounds)) return std::nullopt;
      const KRectF& b = p.box;
      const bool clash = std::any_of(placed.begin(), placed.end(), [&](const KRectF& q) {
        return b.left - pad < q.right && q.left < b.right + pad && b.top - pad < q.bottom &&
               q.top < b.bottom + pad;
      });
      if (clash) return std::nullopt;
      return p;
    };
    std::optional<KLabelPlace> chosen;
    for (const KLabelPlace& p : l.places) {
      if ((chosen = free(p))) break;
    }
    // Nearest first, along the slide from the first place.
    for (int k = 1; !chosen && k <= l.slideSteps; ++k) {
      for (const double sign : {1.0, -1.0}) {
        if (sign < 0.0 && !l.bothWays) continue;
        const double dx = sign * k * l.slide.x;
        const double dy = sign * k * l.slide.y;
        KLabelPlace p = l.places.front();
        p.anchor = {p.anchor.x + dx, p.anchor.y + dy};
        p.box = {p.box.left + dx, p.box.top + dy, p.box.right + dx, p.box.bottom + dy};
        if ((chosen = free(p))) break;
      }
    }
    if (!chosen) continue;
    placed.push_back(chosen->box);
    anchors[i] = chosen->anchor;
  }
  dc_.SetTextAlign({KHAlign::Left, KVAlign::Top});
  dc_.SetBackgroundMode(KBackgroundMode::Transparent);
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    if (!anchors[i]) continue;
    const KPendingLabel& l = labels_[i];
    dc_.SelectFont(l.font);
    dc_.SetTextColour(l.colour);
    dc_.TextOut(*anchors[i], l.text);
  }
  labels_.clear();
}

void KDrawLayer::DrawSymbol(int index, double size) {
  const KSymbolShape* shape = SymbolShape(index);
  if (shape == nullptr) return;
  const KPointF c = current_;
  MoveTo({c.x + shape->points[0].x * size, c.y + shape->points[0].y * size});
  for (int i = 1; i < shape->count; ++i) {
    LineTo({c.x + shape->points[i].x * size, c.y + shape->points[i].y * size});
  }
  MoveTo(c);
}

void KDrawLayer::DrawArrow(KPointF current, KPointF previous, double size) {
  const double l = 0.75 * size;
  const KPointF m{(current.x + previous.x) / 2, (current.y + previous.y) / 2};
  KPointF b1;
  KPointF b2;
  if (current.x != previous.x) {
    const double theta = std::atan2(previous.y - current.y, previous.x - current.x);
    constexpr double kBarb = std::numbers::pi / 8;
    b1 = {m.x + l * std::cos(theta - kBarb), m.y + l * std::sin(theta - kBarb)};
    b2 = {m.x + l * std::cos(theta + kBarb), m.y + l * std::sin(theta + kBarb)};
  } else {
    const double d = current.y > previous.y ? 1.0 : -1.0;
    b1 = {m.x - l, m.y - d * l};
    b2 = {m.x + l, m.y - d * l};
  }
  MoveTo(b1);
  LineTo(m);
  LineTo(b2);
}

void KDrawLayer::TraceLine(std::span<const double> x, std::span<const double> y, bool dataForm) {
  const std::size_t n = std::min(x.size(), y.size());
  // One pass: map, clip, join into runs; runs denser than the device are reduced.
  // A segment with both ends inside goes through as it is, one with both ends beyond
  // the same side is dropped, and only the rest is cut.
  device_.resize(n);
  codes_.resize(n);
  run_.reserve(n);
  const KPreparedAxis px(xMap_);
  const KPreparedAxis py(yMap_);
  for (std::size_t i = 0; i < n; ++i) {
    device_[i] = ToDevice(dataForm ? KPointF{px.Map(x[i]), py.Map(y[i])} : KPointF{x[i], y[i]});
    codes_[i] = static_cast<std::uint8_t>(OutCode(device_[i], clipDevice_));
  }
  for (std::size_t i = 1; i < n; ++i) {
    const unsigned ca = codes_[i - 1];
    const unsigned cb = codes_[i];
    if ((ca | cb) == 0 && !circleDevice_) {
      Emit(device_[i - 1], device_[i]);
      continue;
    }
    if ((ca & cb) != 0 || ((ca | cb) & kNotFinite) != 0) continue;
    KPointF a = device_[i - 1];
    KPointF b = device_[i];
    if (ClipSegment(a, b)) Emit(a, b);
  }
  Flush();
}

bool KDrawLayer::VisibleRange(std::span<const double> x, std::size_t& first,
                              std::size_t& last) const {
  const std::size_t n = x.size();
  const KPreparedAxis px(xMap_);
  auto deviceX = [&](std::size_t i) { return px.Map(x[i]) * ax_ + bx_; };
  if (!(deviceX(0) <= deviceX(n - 1))) return false;
  first = 0;
  last = n - 1;
  if (!clipDevice_) return true;
  // The last point left of the clip and the first right of it still draw the segments
  // that cross its sides.
  std::size_t lo = 0;
  std::size_t hi = n;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (deviceX(mid) < clipDevice_->left)
      lo = mid + 1;
    else
      hi = mid;
  }
  first = lo > 0 ? lo - 1 : 0;
  lo = first;
  hi = n;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (deviceX(mid) <= clipDevice_->right)
      lo = mid + 1;
    else
      hi = mid;
  }
  last = std::min(lo, n - 1);
  return true;
}

void KDrawLayer::PickColumns(std::span<const double> x, std::span<const double> y,
                             const KTraceEnvelope& envelope, std::size_t first, std::size_t last) {
  pickedX_.clear();
  pickedY_.clear();
  const KPreparedAxis px(xMap_);
  const KPreparedAxis py(yMap_);
  auto deviceX = [&](std::size_t i) { return px.Map(x[i]) * ax_ + bx_; };
  auto pick = [&](std::size_t i) {
    pickedX_.push_back(x[i]);
    pickedY_.push_back(y[i]);
  };
  std::size_t begin = first;
  while (begin <= last) {
    // The points of this pixel column: those before the next column starts.
    const double next = std::floor(deviceX(begin)) + 1.0;
    std::size_t lo = begin + 1;
    std::size_t hi = last + 1;
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (deviceX(mid) < next)
        lo = mid + 1;
      else
        hi = mid;
    }
    const std::size_t end = lo - 1;  // last point of the column
    const KTraceEnvelope::Extent e =
        end - begin < 4 ? KTraceEnvelope::Extent{} : envelope.Over(y, begin, end);
    // A value that does not map (not finite, or not positive on a log axis) breaks the
    // line where it lies, so such a column keeps all its points.
    const bool reduce = end - begin >= 4 && e.finite && std::isfinite(py.Map(y[e.low])) &&
                        std::isfinite(py.Map(y[e.high])) && !(py.log && y[e.low] <= 0.0);
    if (!reduce) {
      for (std::size_t i = begin; i <= end; ++i)
        pick(i);
    } else {
      const std::size_t a = std::min(e.low, e.high);
      const std::size_t b = std::max(e.low, e.high);
      pick(begin);
      if (a != begin && a != end) pick(a);
      if (b != begin && b != end && b != a) pick(b);
      pick(end);
    }
    begin = end + 1;
  }
}

int KDrawLayer::PlotTrace(std::span<const double> x, std::span<const double> y, KColour colour,
                          double width, std::int32_t lineStyle, std::int32_t symbol,
                          double symbolSize, std::int32_t interval, bool dataForm, bool arrows,
                          const KTraceEnvelope* envelope) {
  const std::size_t n = std::min(x.size(), y.size());
  const double w = std::trunc(width * PixelsPerWorldY());
  const int deviceWidth = std::isfinite(w) ? static_cast<int>(std::clamp(w, 0.0, 1000.0)) : 0;
  if (n == 0) return deviceWidth;
  const double penWidth = std::max<double>(deviceWidth, thinnestTrace_);
  if (interval < 1) interval = 1;
  const std::size_t step = static_cast<std::size_t>(interval);
  auto world = [&](std::size_t i) { return dataForm ? MapData(x[i], y[i]) : KPointF{x[i], y[i]}; };
  // Points outside [first, last] cannot show.
  std::size_t first = 0;
  std::size_t last = n - 1;
  const bool ranged = dataForm && envelope != nullptr && envelope->Usable() &&
                      envelope->Size() == n && VisibleRange(x.first(n), first, last);
  SetLineStyle(1);
  const auto style = TracePenStyle(lineStyle);
  if (style) {
    SelectPen(colour, penWidth, *style);
    const std::size_t count = last - first + 1;
    const double columns = clipDevice_ ? std::max(1.0, clipDevice_->Width()) : 4096.0;
    if (ranged && static_cast<double>(count) > 4.0 * columns) {
      PickColumns(x, y, *envelope, first, last);
      TraceLine(pickedX_, pickedY_, true);
    } else {
      TraceLine(x.subspan(first, count), y.subspan(first, count), dataForm);
    }
    current_ = world(n - 1);
    currentDevice_ = ToDevice(current_);
  }
  SelectPen(colour, penWidth, KPenStyle::Solid);
  const bool symbols = dataForm ? symbol > 0 : symbol != 0;
  if (symbols) {
    for (std::size_t i = (first + step - 1) / step * step; i <= last; i += step) {
      MoveTo(world(i));
      DrawSymbol(symbol, symbolSize);
    }
  } else if (n == 1) {
    MoveTo(world(0));
    DrawSymbol(7, symbolSize);
    DrawSymbol(8, symbolSize);
  }
  if (!dataForm && arrows && style) {
    for (std::size_t k = step / 2 + 1; k + 1 <= n; k += step) {
      DrawArrow(world(k), world(k - 1), symbolSize);
    }
  }
  Flush();
  return deviceWidth;
}

}  // namespace quill
