/*
 * Draws onto a KDC in device pixels. The constructor saves the DC, switches it to an identity
 * mapping and keeps the original mapping in base_. Through base_, SetWorld builds a per-axis
 * affine world-to-device map. Each segment is clipped by a rectangle and then a circle, split into
 * dashes, and appended to run_, a pending polyline that is drawn only when flushed. Every change
 * of pen, clip or raster op flushes first, so a pending run is drawn under the state it was built
 * with. The destructor places labels, flushes and restores the DC.
 */
#include "render/draw_layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/polyline_decimation.h"
#include "platform/segment_clip.h"

// The draw layer's world and device mapping, its clipping and its straight lines, dash
// patterns, arcs, symbols and arrows. Labels are placed in label_placement.cpp, traces
// plotted (through the data mapping of the axes) in trace_plot.cpp.

namespace quill {

namespace {

// Chords are numbered from 1. Pattern 1 skips every fifth chord and pattern 2 draws every other
// one. Pattern 3 draws chords 1-4 and 6 of each seven and skips 0 and 5. Any other pattern draws
// every chord.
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

// Weights 1 to 4 give rising values; any other weight gives 0.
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

KDrawLayer::KDrawLayer(KDC& dc) : dc_(dc), base_(dc.Mapping()) {
  // The destructor's RestoreDC brings back the caller's mapping and clip from this save.
  dc_.SaveDC();
  dc_.SetMapping(KDCMapping{});  // device pixels from here on
  const KDeviceInfo info = dc_.DeviceInfo();
  if (info.widthMillimetres > 0.0 && info.widthPixels > 1.0) {
    // For example, a device 1001 pixels and 250 mm wide gives 1000 / 25 = 40 pixels per cm. A
    // device reporting no width leaves the default.
    pixelsPerCm_ = (info.widthPixels - 1.0) / (info.widthMillimetres * 0.1);
  }
  thinnestTrace_ = info.PixelsAt96(kThinnestTrace96);
  // An identity world makes world units the base mapping's logical units.
  SetWorld(1.0, 0.0, 1.0, 0.0);
}

KDrawLayer::~KDrawLayer() {
  PlaceLabels();
  Flush();
  dc_.RestoreDC();
}

// Maps the points (ox, oy) and (sx + ox, sy + oy) through base_, so device = a * world + b on each
// axis. For example, sx = 2 and ox = 1 send world x 0 to logical 1 and world x 1 to logical 3. The
// world clip is mapped again because it depends on this map.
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
  // Normalised, because an axis that flips, such as y growing upward in the world, would otherwise
  // invert the rectangle.
  return KRectF(ToDevice(KPointF{world.left, world.top}),
                ToDevice(KPointF{world.right, world.bottom}))
      .Normalised();
}

// Returns the previous world clip so the caller can put it back.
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
      // right is kept at or above left, so a clip lying wholly off one side collapses to zero
      // width instead of inverting.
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
  // The radius is scaled with the x factor. A zero, negative, infinite or absent circle leaves no
  // circle clip.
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
  // Each push saves the DC and each pop restores to that save. A pop with nothing pushed only
  // flushes.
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
  // Negative widths are clamped to 0.
  dc_.SelectPen({style, std::max(0.0, deviceWidth), colour, true});
}

void KDrawLayer::SetLineStyle(int style) {
  Flush();
  // Dash and gap lengths are given in centimetres and turned into device pixels: style 2 is long
  // dashes, 3 short dashes, 4 dash-dot, and any other style is solid. The dash phase restarts.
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
  // The dash phase restarts at each MoveTo but carries across LineTo, so a connected line keeps
  // its pattern.
  patternIndex_ = 0;
  patternLeft_ = pattern_.empty() ? 0.0 : pattern_[0];
}

void KDrawLayer::LineTo(KPointF world) {
  const KPointF d = ToDevice(world);
  Segment(currentDevice_, d);
  current_ = world;
  currentDevice_ = d;
}

// Returns false when nothing of the segment is left; otherwise it trims a and b to the part from
// t0 to t1. A non-finite endpoint drops the segment. The rectangle narrows t0 and t1 first, then
// the circle narrows them further.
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
    // These are the coefficients of qa t^2 + qb t + qc <= 0, which holds while the point lies
    // inside the circle.
    const double qa = dx * dx + dy * dy;
    const double qb = 2.0 * (fx * dx + fy * dy);
    const double qc = fx * fx + fy * fy - circleDevice_->radius * circleDevice_->radius;
    // A zero-length segment is kept only when its point lies inside the circle.
    if (qa == 0.0) {
      if (qc > 0.0) return false;
    } else {
      const double disc = qb * qb - 4.0 * qa * qc;
      // A line that misses the circle or only touches it leaves nothing.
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
  // Walks the segment in pieces no longer than what is left of the current dash or gap; even
  // indexes are dashes and odd ones gaps. With 40 pixels per cm, style 2 is {12, 4}, so a 20-pixel
  // segment draws 0-12, skips 12-16 and draws 16-20. That leaves 8 pixels of the next dash for the
  // following segment.
  while (done < length) {
    const double piece = std::min(patternLeft_, length - done);
    const KPointF p0{a.x + dx * done / length, a.y + dy * done / length};
    const KPointF p1{a.x + dx * (done + piece) / length, a.y + dy * (done + piece) / length};
    if (patternIndex_ % 2 == 0) Emit(p0, p1);
    done += piece;
    patternLeft_ -= piece;
    // The tolerance stops a floating-point remainder from producing an endless tiny piece.
    if (patternLeft_ <= 1e-9) {
      patternIndex_ = (patternIndex_ + 1) % pattern_.size();
      patternLeft_ = pattern_[patternIndex_];
    }
  }
}

void KDrawLayer::Emit(KPointF a, KPointF b) {
  // A piece that starts exactly where the run ends extends it, so many LineTo calls go out as one
  // polyline. Any other piece draws the pending run and starts a new one.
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
  // The run is cleared in every case, even when it holds fewer than two points.
  run.clear();
}

void KDrawLayer::Flush() {
  DrawRun(run_);
}

void KDrawLayer::DrawArc(KPointF centre, double sweepDeg, double stepDeg, int pattern) {
  // The arc starts at the current point, with the radius taken as its distance from the centre.
  const double r = std::hypot(current_.x - centre.x, current_.y - centre.y);
  if (!(r > 0.0) || !std::isfinite(r) || !(stepDeg > 0.0) || !std::isfinite(sweepDeg)) return;
  constexpr double kRad = std::numbers::pi / 180.0;
  const double start = std::atan2(current_.y - centre.y, current_.x - centre.x) / kRad;
  const double sign = sweepDeg < 0.0 ? -1.0 : 1.0;
  // n counts whole steps, capped at 100000, and the final LineTo reaches the exact end angle
  // whatever the pattern. For example, a sweep of 100 with step 30 gives chords to 30, 60 and 90,
  // then one to 100.
  const long n = std::min(100000L, static_cast<long>(std::trunc(std::fabs(sweepDeg) / stepDeg)));
  auto at = [&](double deg) {
    return KPointF{centre.x + r * std::cos(deg * kRad), centre.y + r * std::sin(deg * kRad)};
  };
  for (long i = 1; i <= n; ++i) {
    const KPointF p = at(start + sign * static_cast<double>(i) * stepDeg);
    if (ChordDrawn(pattern, i)) {
      LineTo(p);
    } else {
      // A skipped chord moves the pen without drawing and leaves the dash phase alone, which
      // MoveTo would reset.
      current_ = p;
      currentDevice_ = ToDevice(p);
    }
  }
  LineTo(at(start + sweepDeg));
}

void KDrawLayer::DrawSymbol(int index, double size) {
  // An unknown index draws nothing.
  const KSymbolShape* shape = SymbolShape(index);
  if (shape == nullptr) return;
  const KPointF c = current_;
  MoveTo({c.x + shape->points[0].x * size, c.y + shape->points[0].y * size});
  for (int i = 1; i < shape->count; ++i) {
    LineTo({c.x + shape->points[i].x * size, c.y + shape->points[i].y * size});
  }
  // Returning to the centre lets the next LineTo continue from the data point, not the outline.
  MoveTo(c);
}

void KDrawLayer::DrawArrow(KPointF current, KPointF previous, double size) {
  // Barbs of length 0.75 * size sit at the midpoint of previous to current, pointing back toward
  // previous at 22.5 degrees either side.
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
    // On a vertical segment the barbs run at 45 degrees, away from the direction of travel.
    const double d = current.y > previous.y ? 1.0 : -1.0;
    b1 = {m.x - l, m.y - d * l};
    b2 = {m.x + l, m.y - d * l};
  }
  MoveTo(b1);
  LineTo(m);
  // The current point is left at the second barb's tip.
  LineTo(b2);
}

}  // namespace quill
