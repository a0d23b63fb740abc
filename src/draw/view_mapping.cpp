/*
 * Maps logical drawing coordinates to client pixels in isotropic mode. ComputeLayout makes the
 * logical window from the drawing extent plus margins. ScrollAreaFromWindow surrounds that window
 * by one window size on each side, and ComputeRanges turns the area into scroll ranges in
 * kScrollUnit steps with a base position that centres the window. ViewportExtent and
 * ViewportOrigin derive the pixel rectangle from client size, zoom and scroll position, and
 * PrepareDC and every conversion go through them. Each zoom command saves zoom, scroll and window,
 * then runs layout, ranges and scrolling in that order; ViewPrevious swaps the saved state back.
 */
#include "draw/view_mapping.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/kdc.h"

namespace quill {

namespace {

constexpr std::int64_t kLimit = TViewMapping::kCoordinateLimit;
constexpr std::int32_t kUnit = TViewMapping::kScrollUnit;

std::int32_t ClampLimit(std::int64_t v) {
  // The 64-bit argument lets callers add margins before clamping to ±kCoordinateLimit without
  // overflowing int32.
  return static_cast<std::int32_t>(std::clamp(v, -kLimit, kLimit));
}

/// trunc() of a double into int32, saturating (zoomed mappings can leave int32).
std::int32_t Trunc(double v) {
  // NaN gives 0, and infinities and huge values saturate at ±2147483647.
  if (std::isnan(v)) return 0;
  constexpr double kMax = 2147483647.0;
  return static_cast<std::int32_t>(std::clamp(std::trunc(v), -kMax, kMax));
}

TRect Grow(const TRect& r, std::int64_t m) {
  return {ClampLimit(r.left - m), ClampLimit(r.top - m), ClampLimit(r.right + m),
          ClampLimit(r.bottom + m)};
}

/// Width and height never below one unit, so mappings never divide by zero.
double Span(std::int32_t a, std::int32_t b) {
  // The difference is taken in double so that edges at the int32 extremes do not overflow.
  return std::max(1.0, static_cast<double>(b) - a);
}

/// One axis of the scroll ranges: the range and the scroll position that centres.
void AxisRange(std::int64_t before, std::int64_t after, std::int32_t& range, std::int32_t& base) {
  // before is how far the area reaches past the client's start, and after how far it reaches past
  // its end; negative values count as zero.
  const std::int64_t a = std::max<std::int64_t>(0, before);
  const std::int64_t b = std::max<std::int64_t>(0, after);
  // With a = 3 units and b = 5 units, the range is trunc(8.5) = 8 and the base trunc(8*3/8 + 0.5)
  // = 3. An odd range is raised to even, and a range below 2 becomes -1, which ClampScroll treats
  // as 0.
  range = Trunc(static_cast<double>(a + b) / kUnit + 0.5);
  if (range % 2 != 0) ++range;
  if (range < 2) range = -1;
  base =
      a > 0
          ? Trunc(static_cast<double>(range) * static_cast<double>(a) / static_cast<double>(a + b) +
                  0.5)
          : 0;
}

/// One axis of scrolling to a region.
std::int32_t AxisScroll(std::int32_t base, std::int32_t range, std::int32_t regionStart,
                        std::int32_t areaStart, double areaSpan, double regionSpan) {
  // At either end of the range the region is ignored. Otherwise the region's offset in the area
  // scales by range over the spare span: range 10, offset 300, spans 1000 and 400 give trunc(5.5)
  // = 5.
  if (base == 0) return 0;
  if (base == range) return range;
  // Equal spans would divide by zero, so the centring base is kept.
  if (areaSpan == regionSpan) return base;
  return Trunc((static_cast<double>(regionStart) - areaStart) * range / (areaSpan - regionSpan) +
               0.5);
}

}  // namespace

TRect TViewMapping::DrawingMargins(const TRect& extent, TPoint gridSpacing) {
  // Each axis takes 5% of its size or its grid step, whichever is larger, and every side then uses
  // the larger margin. Extent 1000x200 with grid 10 gives max(50, 10), so a margin of 50 all
  // round.
  const std::int64_t mx = std::max<std::int64_t>(Trunc(0.05 * extent.Width()), gridSpacing.x);
  const std::int64_t my = std::max<std::int64_t>(Trunc(0.05 * extent.Height()), gridSpacing.y);
  return Grow(extent, std::max(mx, my));
}

TRect TViewMapping::GraphPageMargins(const TRect& extent) {
  // Every side grows by 1% of the larger side, with no grid minimum; an extent of 300x50 grows by
  // 3.
  return Grow(extent, std::max(Trunc(0.01 * extent.Width()), Trunc(0.01 * extent.Height())));
}

void TViewMapping::SetScrollPosition(TPoint position) {
  scrollPos_ = position;
  ClampScroll();
}

void TViewMapping::ClampScroll() {
  // A negative range counts as 0 and pins the position to 0.
  scrollPos_.x = std::clamp(scrollPos_.x, 0, std::max(0, scrollRange_.x));
  scrollPos_.y = std::clamp(scrollPos_.y, 0, std::max(0, scrollRange_.y));
}

TPoint TViewMapping::ViewportExtent() const {
  // The viewport keeps the window's aspect ratio and fills whichever client side limits, times
  // zoom. Client 800x600 with a 1000x500 window gives ratio 0.5; since 0.75 > 0.5, width limits
  // and zoom 1 gives 800x400.
  const double cw = std::max(1, client_.x);
  const double ch = std::max(1, client_.y);
  const double ratio = Span(logicalWindow_.top, logicalWindow_.bottom) /
                       Span(logicalWindow_.left, logicalWindow_.right);
  TPoint v;
  if (ch / cw > ratio) {
    v = {Trunc(cw * zoom_ + 0.5), Trunc(ratio * cw * zoom_ + 0.5)};
  } else {
    v = {Trunc(ch * zoom_ / ratio + 0.5), Trunc(ch * zoom_ + 0.5)};
  }
  // Never below one pixel, so the conversions never divide by zero.
  return {std::max(1, v.x), std::max(1, v.y)};
}

TPoint TViewMapping::ViewportOrigin() const {
  const TPoint v = ViewportExtent();
  // Centres the viewport in the client, then shifts it by kScrollUnit pixels per step between base
  // and position. The sums are done in 64 bits, and Trunc saturates the result.
  const std::int64_t x = (static_cast<std::int64_t>(client_.x) - v.x) / 2 +
                         (static_cast<std::int64_t>(baseScroll_.x) - scrollPos_.x) * kUnit;
  const std::int64_t y = (static_cast<std::int64_t>(client_.y) - v.y) / 2 +
                         (static_cast<std::int64_t>(baseScroll_.y) - scrollPos_.y) * kUnit;
  return {Trunc(static_cast<double>(x)), Trunc(static_cast<double>(y))};
}

void TViewMapping::PrepareDC(KDC& dc) const {
  const TPoint v = ViewportExtent();
  const TPoint o = ViewportOrigin();
  // Isotropic mode keeps logical units square; the window is the logical window and the viewport
  // is the computed pixel rectangle.
  dc.SetMapMode(KMapMode::Isotropic);
  dc.SetWindowOrg(
      {static_cast<double>(logicalWindow_.left), static_cast<double>(logicalWindow_.top)});
  dc.SetWindowExt({Span(logicalWindow_.left, logicalWindow_.right),
                   Span(logicalWindow_.top, logicalWindow_.bottom)});
  dc.SetViewportOrg({static_cast<double>(o.x), static_cast<double>(o.y)});
  dc.SetViewportExt({static_cast<double>(v.x), static_cast<double>(v.y)});
  dc.SetBackgroundMode(KBackgroundMode::Transparent);
}

TPoint TViewMapping::PixelToLogical(TPoint pixel) const {
  const TPoint v = ViewportExtent();
  const TPoint o = ViewportOrigin();
  const double w = Span(logicalWindow_.left, logicalWindow_.right);
  const double h = Span(logicalWindow_.top, logicalWindow_.bottom);
  // Both directions truncate toward zero, so a round trip through pixels can be off by one unit.
  return {Trunc((static_cast<double>(pixel.x) - o.x) * w / v.x + logicalWindow_.left),
          Trunc((static_cast<double>(pixel.y) - o.y) * h / v.y + logicalWindow_.top)};
}

TPoint TViewMapping::LogicalToPixel(TPoint logical) const {
  const TPoint v = ViewportExtent();
  const TPoint o = ViewportOrigin();
  const double w = Span(logicalWindow_.left, logicalWindow_.right);
  const double h = Span(logicalWindow_.top, logicalWindow_.bottom);
  return {Trunc((static_cast<double>(logical.x) - logicalWindow_.left) * v.x / w + o.x),
          Trunc((static_cast<double>(logical.y) - logicalWindow_.top) * v.y / h + o.y)};
}

TRect TViewMapping::PixelToLogical(const TRect& pixels) const {
  // Each corner is mapped on its own and the result is normalised, so left <= right and top <=
  // bottom.
  return TRect(PixelToLogical(pixels.TopLeft()), PixelToLogical(pixels.BottomRight())).Normalized();
}

TRect TViewMapping::LogicalToPixel(const TRect& logical) const {
  return TRect(LogicalToPixel(logical.TopLeft()), LogicalToPixel(logical.BottomRight()))
      .Normalized();
}

void TViewMapping::ComputeLayout(const TRect& extent) {
  // addMargins_ grows the normalised extent before any rounding to scroll units.
  TRect r = addMargins_(extent.Normalized());
  // Left and top on whole scroll units; right and bottom rounded outwards a little.
  r.left = (r.left / kUnit) * kUnit;
  r.top = (r.top / kUnit) * kUnit;
  // With a unit of 16, a right edge of 100 becomes trunc(108.5) = 108.
  r.right = Trunc(r.right + 0.5 + kUnit / 2.0);
  r.bottom = Trunc(r.bottom + 0.5 + kUnit / 2.0);
  r = {ClampLimit(r.left), ClampLimit(r.top), ClampLimit(r.right), ClampLimit(r.bottom)};
  // A degenerate window is widened to one unit so that its spans stay positive.
  if (r.right <= r.left) r.right = r.left + 1;
  if (r.bottom <= r.top) r.bottom = r.top + 1;
  logicalWindow_ = r;
  ScrollAreaFromWindow();
}

void TViewMapping::ScrollAreaFromWindow() {
  const TRect& r = logicalWindow_;
  const std::int64_t w = r.Width();
  const std::int64_t h = r.Height();
  // Window (0,0,100,50) gives the area (-100,-50,200,100), which is clamped to the coordinate
  // limit.
  scrollArea_ = {ClampLimit(r.left - w), ClampLimit(r.top - h), ClampLimit(r.right + w),
                 ClampLimit(r.bottom + h)};
}

void TViewMapping::ComputeRanges() {
  // With no client size, the old ranges and base positions stay.
  if (client_.x <= 0 || client_.y <= 0) return;
  const TRect area = LogicalToPixel(scrollArea_);
  const TRect window = LogicalToPixel(logicalWindow_);
  // Shift the area so that the window's centre is on the client's centre.
  const std::int64_t dx =
      client_.x / 2 - (static_cast<std::int64_t>(window.left) + window.right) / 2;
  const std::int64_t dy =
      client_.y / 2 - (static_cast<std::int64_t>(window.top) + window.bottom) / 2;
  // Each axis passes how far the shifted area starts before pixel 0 and how far it ends past the
  // client's far edge.
  AxisRange(-(area.left + dx), area.right + dx - client_.x, scrollRange_.x, baseScroll_.x);
  AxisRange(-(area.top + dy), area.bottom + dy - client_.y, scrollRange_.y, baseScroll_.y);
  ClampScroll();
}

void TViewMapping::ScrollToRegion(const TRect& region) {
  scrollPos_.x = AxisScroll(baseScroll_.x, scrollRange_.x, region.left, scrollArea_.left,
                            scrollArea_.Width(), region.Width());
  scrollPos_.y = AxisScroll(baseScroll_.y, scrollRange_.y, region.top, scrollArea_.top,
                            scrollArea_.Height(), region.Height());
  ClampScroll();
}

void TViewMapping::SaveState() {
  // Only zoom, scroll position and window are stored; the scroll area and ranges are rebuilt on
  // restore.
  previousZoom_ = zoom_;
  savedScroll_ = scrollPos_;
  savedWindow_ = logicalWindow_;
}

void TViewMapping::ViewAll(const TRect& extent) {
  SaveState();
  // Layout, then ranges, then scrolling: each step reads what the one before set. Scrolling to the
  // window itself puts its offset w inside an area 3w wide, giving position range/2, which is
  // centred.
  zoom_ = 1.0;
  ComputeLayout(extent);
  ComputeRanges();
  ScrollToRegion(logicalWindow_);
}

TRect TViewMapping::VisibleRegion() const {
  return PixelToLogical(TRect{0, 0, client_.x, client_.y});
}

bool TViewMapping::ZoomIn(const TRect& extent, TPoint gridSpacing) {
  TRect v = VisibleRegion();
  // Refuses when the visible region is under two grid steps either way, and nothing is saved.
  if (v.Width() < 2 * gridSpacing.x || v.Height() < 2 * gridSpacing.y) return false;
  SaveState();
  const std::int32_t qx = v.Width() / 4;
  const std::int32_t qy = v.Height() / 4;
  // The middle half of the visible region is what shows after the zoom doubles: (0,0,400,200)
  // becomes (100,50,300,150).
  v = {v.left + qx, v.top + qy, v.right - qx, v.bottom - qy};
  zoom_ *= 2.0;
  ComputeLayout(extent);
  ComputeRanges();
  ScrollToRegion(v);
  return true;
}

void TViewMapping::ZoomOut(const TRect& extent) {
  SaveState();
  TRect v = VisibleRegion();
  // Once the whole limit square would fit, zoom so that it just fills the window. Its
  // size is measured unrounded, so repeating the command does not creep.
  const TPoint ve = ViewportExtent();
  // sw and sh are the pixel size of the whole ±kCoordinateLimit square at the current zoom.
  const double sw = 2.0 * kCoordinateLimit * ve.x / Span(logicalWindow_.left, logicalWindow_.right);
  const double sh = 2.0 * kCoordinateLimit * ve.y / Span(logicalWindow_.top, logicalWindow_.bottom);
  // Each test holds when the square is under twice the client size, that is, when halving the zoom
  // would already make the square smaller than the client.
  bool xFit = sw < 2.0 * client_.x;
  bool yFit = sh < 2.0 * client_.y;
  if (xFit && yFit) {
    // When both fit, comparing aspect ratios picks the side that limits: if sh/sw is below the
    // client's height/width ratio, the width decides.
    xFit = sh / sw < static_cast<double>(client_.y) / std::max(1, client_.x);
    yFit = !xFit;
  }
  if (xFit || yFit) {
    // Zooming out never zooms in, whatever the rounding of the viewport.
    zoom_ = std::min(zoom_, zoom_ * (xFit ? client_.x / sw : client_.y / sh));
    ComputeLayout(extent);
    ComputeRanges();
    // Scrolls to the middle of each range.
    scrollPos_ = {std::max(0, scrollRange_.x) / 2, std::max(0, scrollRange_.y) / 2};
    ClampScroll();
    return;
  }
  // Otherwise the visible region grows by half its size on each side and the zoom halves:
  // (0,0,400,200) becomes (-200,-100,600,300).
  const std::int32_t hx = v.Width() / 2;
  const std::int32_t hy = v.Height() / 2;
  v = {v.left - hx, v.top - hy, v.right + hx, v.bottom + hy};
  zoom_ /= 2.0;
  ComputeLayout(extent);
  ComputeRanges();
  ScrollToRegion(v);
}

bool TViewMapping::ZoomToRect(const TRect& region, const TRect& extent, TPoint gridSpacing) {
  TRect r = region.Normalized();
  if (client_.x <= 0 || client_.y <= 0 || r.Width() == 0 || r.Height() == 0) return false;
  const TRect k = VisibleRegion();
  // Regions narrower than a grid step are widened to one step from their left or top edge.
  if (r.Width() < gridSpacing.x) r.right = r.left + gridSpacing.x;
  if (r.Height() < gridSpacing.y) r.bottom = r.top + gridSpacing.y;
  r = {ClampLimit(r.left), ClampLimit(r.top), ClampLimit(r.right), ClampLimit(r.bottom)};
  if (r.Width() <= 0 || r.Height() <= 0) return false;
  // The tighter axis decides: a visible width of 800 at zoom 1 and a region 200 wide give zoom 4
  // on that axis.
  const double zoom = std::min(k.Width() * zoom_ / r.Width(), k.Height() * zoom_ / r.Height());
  // Zero, negative, NaN and infinite zooms are refused before any state is saved.
  if (!(zoom > 0.0) || !std::isfinite(zoom)) return false;
  SaveState();
  zoom_ = zoom;
  ComputeLayout(extent);
  ComputeRanges();
  ScrollToRegion(r);
  return true;
}

void TViewMapping::ViewPrevious() {
  std::swap(zoom_, previousZoom_);
  std::swap(scrollPos_, savedScroll_);
  std::swap(logicalWindow_, savedWindow_);
  // The swapped position is set aside, because ComputeRanges clamps against ranges rebuilt for the
  // restored window; it is put back and clamped again. A second call swaps back, so the call
  // toggles between two views.
  const TPoint restored = scrollPos_;
  ScrollAreaFromWindow();
  ComputeRanges();
  scrollPos_ = restored;
  ClampScroll();
}

}  // namespace quill
