/*
 * Queues text labels in device pixels and draws them later by priority. Label measures a label and
 * stores its rotated bounding box at the main anchor and at each alternative anchor, plus a slide
 * step along a given direction. PlaceLabels sorts the queue stably by priority, tries each label's
 * places in turn, then slide steps nearest first, rejecting any place that leaves its clip bounds
 * or comes within padding of a label already placed. It then draws the labels that found a place;
 * the others are dropped, and the queue is empty afterwards.
 */
#include "render/draw_layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/segment_clip.h"

// The draw layer's labels: measured and queued as they are given, then placed by priority
// so that none overlaps another or leaves the drawable area.

namespace quill {

KFontDescription KDrawLayer::DeviceFont(const KFontDescription& font, double heightWorld) const {
  KFontDescription f = font;
  // The device height is kept between 1 and 100000 pixels: 2.5 world units at 4 pixels per unit
  // gives 10.
  const double px = std::max(1.0, heightWorld * PixelsPerWorldY());
  f.height = static_cast<std::int32_t>(std::lround(std::min(px, 1.0e5)));
  // Escapement is zeroed so measuring is done unrotated; Label sets the rotation only on the
  // queued font.
  f.escapement = 0;
  return f;
}

KSizeF KDrawLayer::TextExtent(const std::string& text, const KFontDescription& font,
                              double heightWorld) {
  dc_.SelectFont(DeviceFont(font, heightWorld));
  const KSizeF e = dc_.GetTextExtent(text);
  // A non-positive scale is treated as 1 so the conversion back to world units stays defined.
  const double sx = PixelsPerWorldX() > 0 ? PixelsPerWorldX() : 1.0;
  const double sy = PixelsPerWorldY() > 0 ? PixelsPerWorldY() : 1.0;
  return {e.cx / sx, e.cy / sy};
}

void KDrawLayer::Label(KPointF world, const std::string& text, const KFontDescription& font,
                       double heightWorld, KColour colour, KTextAlign align, double rotationDeg,
                       int priority, const KLabelMoves& moves) {
  // Empty text or a non-finite rotation queues nothing.
  if (text.empty() || !std::isfinite(rotationDeg)) return;
  Flush();
  KPendingLabel label;
  label.font = DeviceFont(font, heightWorld);
  dc_.SelectFont(label.font);
  const double w = dc_.GetTextExtent(text).cx;
  const KTextMetrics m = dc_.GetTextMetrics();
  const double h = m.ascent + m.descent;
  // The clip box at queue time bounds every place of this label; a place is movable only when its
  // anchor lies inside it.
  label.bounds = dc_.GetClipBox().Normalised();
  // A point of the text's own frame (y down, from the anchor) on the device, the text
  // turned anticlockwise by deg as the device context turns it.
  auto at = [](KPointF origin, double x, double y, double deg) {
    const double r = deg * std::numbers::pi / 180.0;
    return KPointF{origin.x + x * std::cos(r) + y * std::sin(r),
                   origin.y - x * std::sin(r) + y * std::cos(r)};
  };
  // The angle is folded into -180 to 180, and an upside-down one is turned by half a turn to read
  // upright: 200 becomes -160, then 20, drawn with escapement 200 in tenths of a degree.
  const double turn = std::remainder(rotationDeg, 360.0);
  // Upside down: the same cell read the other way round starts at its far corner.
  const bool upsideDown = std::fabs(turn) > 90.0 + 1e-9;
  const double deg = upsideDown ? turn - std::copysign(180.0, turn) : turn;
  auto place = [&](KPointF anchorWorld, KTextAlign a) -> std::optional<KLabelPlace> {
    const KPointF d = ToDevice(anchorWorld);
    if (!Finite(d)) return std::nullopt;
    const KPointF o = KDC::AlignmentOffset(a, w, m);
    // The start point is the alignment-corrected top of the text cell at the full turn; when
    // upside down the cell's far corner becomes the start, so upright text drawn at deg covers the
    // same cell, and the box spans all four corners.
    KPointF topLeft = at(d, -o.x, -o.y - m.ascent, turn);
    if (upsideDown) topLeft = at(topLeft, w, h, turn);
    KRectF box{topLeft, topLeft};
    for (const KPointF c : {KPointF{w, 0.0}, KPointF{0.0, h}, KPointF{w, h}}) {
      const KPointF corner = at(topLeft, c.x, c.y, deg);
      box = box.United(KRectF{corner, corner});
    }
    return KLabelPlace{topLeft, box, label.bounds.Contains(d)};
  };
  // If the main anchor maps to no finite device point the whole label is dropped; a failing
  // alternative is only skipped.
  const auto first = place(world, align);
  if (!first) return;
  label.places.push_back(*first);
  for (const auto& [anchor, a] : moves.alternatives) {
    if (const auto p = place(anchor, a)) label.places.push_back(*p);
  }
  // The slide is a world vector measured on the device: if it spans 300 pixels and slideLimit is
  // 2, that gives 600 pixels, a step of 1.5 and 400 steps.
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

// Shifts a place that sticks out back into r: a box whose left is at -5 with r starting at 0 moves
// 5 right, anchor included. A box larger than r, or an unmovable one that sticks out, fails.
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
  // A stable sort keeps queue order among equal priorities, so the first queued of them claims its
  // spot first.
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
      // Rectangles grown by the pad that overlap on both axes clash; ones that only touch within
      // the pad also clash.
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
  // Anchors are top-left corners of the cell, hence the top-left alignment; drawing follows queue
  // order, not priority.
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

}  // namespace quill
