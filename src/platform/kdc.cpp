/*
 * Implements a device context over logical coordinates. It keeps a current state (mapping, pen,
 * brush, font, text attributes, clip and current point), a stack of saved states, and a cached
 * device form of the attributes. Drawing calls map their points, keep them within kDeviceLimit and
 * pass device coordinates to the Device* calls. Lines are clipped to the limit square, while
 * rectangles, polygons and clip rectangles are clamped to it. A pixel or a text anchor that is not
 * finite or lies outside the square is dropped. DeviceState builds the device form and reuses it
 * while resolvedValid_ holds; the attribute setters call Changed.
 */
#include "platform/kdc.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/segment_clip.h"

namespace quill {

namespace {

bool Inside(KPointF p) {
  // NaN compares false, so a NaN coordinate counts as outside.
  return std::fabs(p.x) <= KDC::kDeviceLimit && std::fabs(p.y) <= KDC::kDeviceLimit;
}

/// Cuts the segment a-b to the device limit square. False when no part of it lies inside.
bool ClipToLimit(KPointF& a, KPointF& b) {
  constexpr double lim = KDC::kDeviceLimit;
  return ClipSegment(a, b, KRectF{-lim, -lim, lim, lim});
}

double Clamp(double v) {
  // std::clamp would return NaN unchanged, so NaN becomes 0 first.
  if (std::isnan(v)) return 0.0;
  return std::clamp(v, -KDC::kDeviceLimit, KDC::kDeviceLimit);
}

KRectF ClampRect(const KRectF& r) {
  return {Clamp(r.left), Clamp(r.top), Clamp(r.right), Clamp(r.bottom)};
}

double Sign(double v) {
  // Zero counts as positive, so a zero scale does not mirror arc angles.
  return v < 0.0 ? -1.0 : 1.0;
}

}  // namespace

// --- Mapping ---------------------------------------------------------------------

void KDC::SetMapping(const KDCMapping& mapping) {
  state_.mapping = mapping;
  Changed();
}

void KDC::SetMapMode(KMapMode mode) {
  state_.mapping.SetMode(mode);
  Changed();
}

void KDC::SetWindowOrg(KPointF origin) {
  state_.mapping.SetWindowOrg(origin);
}

bool KDC::SetWindowExt(KSizeF extent) {
  Changed();
  return state_.mapping.SetWindowExt(extent);
}

void KDC::SetViewportOrg(KPointF origin) {
  state_.mapping.SetViewportOrg(origin);
}

bool KDC::SetViewportExt(KSizeF extent) {
  Changed();
  return state_.mapping.SetViewportExt(extent);
}

// --- Attributes ------------------------------------------------------------------

KPen KDC::SelectPen(const KPen& pen) {
  Changed();
  // The old pen is returned so that the caller can select it back.
  return std::exchange(state_.pen, pen);
}

KBrush KDC::SelectBrush(const KBrush& brush) {
  Changed();
  return std::exchange(state_.brush, brush);
}

KFontDescription KDC::SelectFont(const KFontDescription& font) {
  Changed();
  return std::exchange(state_.font, font);
}

KTextAlign KDC::SetTextAlign(KTextAlign align) {
  Changed();
  return std::exchange(state_.align, align);
}

KColour KDC::SetTextColour(KColour colour) {
  Changed();
  return std::exchange(state_.textColour, colour);
}

KBackgroundMode KDC::SetBackgroundMode(KBackgroundMode mode) {
  Changed();
  return std::exchange(state_.backgroundMode, mode);
}

KColour KDC::SetBackgroundColour(KColour colour) {
  Changed();
  return std::exchange(state_.backgroundColour, colour);
}

KRasterOp KDC::SetRasterOp(KRasterOp op) {
  Changed();
  return std::exchange(state_.rasterOp, op);
}

KDeviceFont KDC::ResolveFont() const {
  const KFontDescription& f = state_.font;
  const double sx = std::fabs(state_.mapping.ScaleX());
  const double sy = std::fabs(state_.mapping.ScaleY());
  KDeviceFont d;
  d.faceName = f.faceName;
  // A zero height asks for the device's usual text size.
  d.pixelSize = f.height == 0 ? 12.0 : std::fabs(static_cast<double>(f.height)) * sy;
  // The result is kept between one pixel and kDeviceLimit.
  d.pixelSize = std::clamp(d.pixelSize, 1.0, kDeviceLimit);
  d.widthScale = std::min(std::fabs(static_cast<double>(f.width)) * sx, kDeviceLimit);
  // A weight of 0 means normal (400); other weights are held to 1..1000, so 1200 becomes 1000.
  d.weight = f.weight == 0 ? 400 : std::clamp(f.weight, 1, 1000);
  // Tenths of a degree become degrees: 450 becomes 45.
  d.escapementDeg = f.escapement / 10.0;
  d.italic = f.italic != 0;
  d.underline = f.underline != 0;
  d.strikeOut = f.strikeOut != 0;
  return d;
}

const KDeviceState& KDC::DeviceState() const {
  if (resolvedValid_) return resolved_;
  // The pen width scales by the geometric mean of the two scale magnitudes: sx 4 and sy 1 give 2.
  const double scale = std::sqrt(std::fabs(state_.mapping.ScaleX() * state_.mapping.ScaleY()));
  resolved_.pen.style = state_.pen.style;
  // A NaN or infinite width becomes 0.
  resolved_.pen.width = std::isfinite(state_.pen.width)
                            ? std::min(std::fabs(state_.pen.width) * scale, kDeviceLimit)
                            : 0.0;
  resolved_.pen.colour = state_.pen.colour;
  resolved_.pen.antialias = state_.pen.antialias;
  resolved_.brush = state_.brush;
  resolved_.font = ResolveFont();
  resolved_.align = state_.align;
  resolved_.textColour = state_.textColour;
  resolved_.backgroundMode = state_.backgroundMode;
  resolved_.backgroundColour = state_.backgroundColour;
  resolved_.rasterOp = state_.rasterOp;
  resolvedValid_ = true;
  return resolved_;
}

// --- Saved states ----------------------------------------------------------------

int KDC::SaveDC() {
  saved_.push_back(state_);
  // The level returned is the new stack depth, so the first save returns 1.
  return static_cast<int>(saved_.size());
}

bool KDC::RestoreDC(int level) {
  const auto depth = static_cast<long>(saved_.size());
  // A positive level counts from the bottom (1 is the first save) and a negative one from the top.
  // With three saves, level -1 gives index 2 and level 2 gives index 1.
  const long index = level < 0 ? depth + level : static_cast<long>(level) - 1;
  // Level 0, or a level past either end of the stack, fails and changes nothing.
  if (level == 0 || index < 0 || index >= depth) return false;
  const bool clipChanged = saved_[static_cast<std::size_t>(index)].clip != state_.clip;
  state_ = saved_[static_cast<std::size_t>(index)];
  // The restored save and every later save are dropped from the stack.
  saved_.resize(static_cast<std::size_t>(index));
  Changed();
  // The device clip is reapplied only when the restored clip differs from the old one.
  if (clipChanged) DeviceClip(state_.clip);
  return true;
}

// --- Clipping --------------------------------------------------------------------

void KDC::SetClipRect(const KRectF& logical) {
  // The clip is stored in clamped device coordinates, so ClipRect and GetClipBox map it back
  // through the current mapping.
  state_.clip = ClampRect(LPtoDP(logical));
  DeviceClip(state_.clip);
}

void KDC::IntersectClipRect(const KRectF& logical) {
  const KRectF r = ClampRect(LPtoDP(logical));
  // With no clip yet, the new rectangle becomes the clip instead of being intersected.
  state_.clip = state_.clip ? state_.clip->Intersected(r) : r;
  DeviceClip(state_.clip);
}

void KDC::ClearClip() {
  state_.clip.reset();
  DeviceClip(state_.clip);
}

std::optional<KRectF> KDC::ClipRect() const {
  if (!state_.clip) return std::nullopt;
  return DPtoLP(*state_.clip);
}

KRectF KDC::GetClipBox() const {
  if (state_.clip) return DPtoLP(*state_.clip);
  // Without a clip, the box is the whole device surface mapped back to logical units.
  const KDeviceInfo info = DeviceInformation();
  return DPtoLP(KRectF{0.0, 0.0, info.widthPixels, info.heightPixels});
}

// --- Drawing ---------------------------------------------------------------------

void KDC::LineTo(KPointF p) {
  const KPointF segment[2] = {state_.current, p};
  // The current point moves even when nothing is drawn, for example with the null pen.
  state_.current = p;
  if (state_.pen.style == KPenStyle::Null) return;
  DrawMappedLine(segment, DeviceState());
}

void KDC::Polyline(std::span<const KPointF> points) {
  // Fewer than two points draw nothing.
  if (points.size() < 2 || state_.pen.style == KPenStyle::Null) return;
  DrawMappedLine(points, DeviceState());
}

void KDC::FlushRun(const KDeviceState& state) {
  if (run_.size() >= 2) DevicePolyline(run_, state);
  run_.clear();
}

void KDC::DrawMappedLine(std::span<const KPointF> logical, const KDeviceState& state) {
  // One pass maps every point with the scales computed once; the usual line lies
  // wholly on the device and goes to the backend in one call.
  const KDCMapping& m = state_.mapping;
  const double sx = m.ScaleX();
  const double sy = m.ScaleY();
  // The mapping is d = (l - windowOrg) * scale + viewportOrg, folded into one offset per axis.
  const double ox = m.ViewportOrg().x - m.WindowOrg().x * sx;
  const double oy = m.ViewportOrg().y - m.WindowOrg().y * sy;
  scratch_.resize(logical.size());
  bool clean = true;
  for (std::size_t i = 0; i < logical.size(); ++i) {
    const KPointF d{logical[i].x * sx + ox, logical[i].y * sy + oy};
    scratch_[i] = d;
    clean = clean && Inside(d);  // false for NaN as well
  }
  if (clean) {
    DevicePolyline(scratch_, state);
    return;
  }
  // Otherwise the line is cut into the pieces that lie within the device limit.
  run_.clear();
  // Each segment is clipped on its own, and pieces that continue from the run's end are joined. A
  // line that leaves the square and comes back is therefore drawn as separate polylines.
  for (std::size_t i = 1; i < scratch_.size(); ++i) {
    KPointF a = scratch_[i - 1];
    KPointF b = scratch_[i];
    // A segment wholly outside the square ends the current run.
    if (!ClipToLimit(a, b)) {
      FlushRun(state);
      continue;
    }
    // A clipped start that differs from the run's last point means the line came back in, so a new
    // run begins.
    if (run_.empty() || !(run_.back() == a)) {
      FlushRun(state);
      run_.push_back(a);
    }
    run_.push_back(b);
    // A cut end means the line left the square here, so the run is drawn and closed.
    if (!(b == scratch_[i])) FlushRun(state);
  }
  FlushRun(state);
}

void KDC::Polygon(std::span<const KPointF> points) {
  if (points.size() < 2) return;
  scratch_.clear();
  for (const KPointF& p : points) {
    const KPointF d = LPtoDP(p);
    // Points that are not finite are dropped, and the rest are clamped, not clipped: a vertex far
    // outside is pulled onto the edge of the square.
    if (Finite(d)) scratch_.push_back({Clamp(d.x), Clamp(d.y)});
  }
  // Fewer than two usable points draw nothing.
  if (scratch_.size() < 2) return;
  DevicePolygon(scratch_, DeviceState());
}

void KDC::Rectangle(const KRectF& r) {
  DeviceRectangle(ClampRect(LPtoDP(r)), DeviceState());
}

void KDC::FillRect(const KRectF& r, KColour colour) {
  // The fill uses the given colour and the raster operation, not the brush, so it needs no
  // DeviceState.
  DeviceFillRect(ClampRect(LPtoDP(r)), colour, state_.rasterOp);
}

void KDC::Ellipse(const KRectF& box) {
  DeviceEllipse(ClampRect(LPtoDP(box)), DeviceState());
}

void KDC::Arc(const KRectF& box, double startDeg, double sweepDeg) {
  if (state_.pen.style == KPenStyle::Null || !std::isfinite(startDeg) || !std::isfinite(sweepDeg)) {
    return;
  }
  // A mapping that turns one axis round mirrors the arc: angles change sign.
  const double gx = Sign(state_.mapping.ScaleX());
  const double gy = Sign(state_.mapping.ScaleY());
  const double a = startDeg * std::numbers::pi / 180.0;
  // The start angle is mapped through its unit vector. With both scales positive, 30 becomes -30
  // and a sweep of 90 becomes -90. With only the y scale negative, both keep their values.
  const double deviceStart =
      std::atan2(-gy * std::sin(a), gx * std::cos(a)) * 180.0 / std::numbers::pi;
  // The sweep is held to one full turn either way before its sign is adjusted.
  const double deviceSweep = -gx * gy * std::clamp(sweepDeg, -360.0, 360.0);
  DeviceArc(ClampRect(LPtoDP(box)), deviceStart, deviceSweep, DeviceState());
}

void KDC::SetPixel(KPointF p, KColour colour) {
  const KPointF d = LPtoDP(p);
  if (Finite(d) && Inside(d)) DeviceSetPixel(d, colour, state_.rasterOp);
}

void KDC::TextOut(KPointF p, std::string_view text) {
  const KPointF d = LPtoDP(p);
  // Empty text, or an anchor that is not finite or lies beyond the limit, draws nothing.
  if (text.empty() || !Finite(d) || !Inside(d)) return;
  DeviceText(d, text, DeviceState());
}

// --- Measures --------------------------------------------------------------------

KSizeF KDC::GetTextExtent(std::string_view text) const {
  const KSizeF d = DeviceTextExtent(text, DeviceState().font);
  // The device extent goes back to logical units by dividing by the scale magnitudes.
  return {d.cx / std::fabs(state_.mapping.ScaleX()), d.cy / std::fabs(state_.mapping.ScaleY())};
}

KTextMetrics KDC::GetTextMetrics() const {
  KTextMetrics m = DeviceTextMetrics(DeviceState().font);
  const double sx = std::fabs(state_.mapping.ScaleX());
  const double sy = std::fabs(state_.mapping.ScaleY());
  // Vertical measures are divided by the y scale, and widths below by the x scale.
  m.height /= sy;
  m.ascent /= sy;
  m.descent /= sy;
  m.internalLeading /= sy;
  m.externalLeading /= sy;
  m.averageCharWidth /= sx;
  m.maxCharWidth /= sx;
  return m;
}

KPointF KDC::AlignmentOffset(KTextAlign align, double width, const KTextMetrics& metrics) {
  KPointF o;
  switch (align.horizontal) {
    case KHAlign::Left:
      o.x = 0.0;
      break;
    case KHAlign::Centre:
      // Centre takes half the width: a width of 40 gives 20.
      o.x = width / 2;
      break;
    case KHAlign::Right:
      o.x = width;
      break;
  }
  switch (align.vertical) {
    case KVAlign::Top:
      // Vertical offsets are taken from the baseline: ascent 9 gives -9 for Top, and Bottom takes
      // the descent.
      o.y = -metrics.ascent;
      break;
    case KVAlign::Baseline:
      o.y = 0.0;
      break;
    case KVAlign::Bottom:
      o.y = metrics.descent;
      break;
  }
  return o;
}

}  // namespace quill
