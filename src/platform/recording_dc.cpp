/*
 * Implements the recording device. Each Device call appends a KDrawRecord carrying the state in
 * force and the clip set by the last DeviceClip. Text is measured from fixed em fractions times
 * the font's pixel size, never from a real font. The query methods then read the record list: by
 * kind, by text alone, or as the union of every record's clipped box.
 */
#include "platform/recording_dc.h"

#include <cmath>
#include <numbers>

namespace quill {

namespace {

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx). For example, "é" is two
// bytes but one point.
std::size_t CodePoints(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) ++n;
  }
  return n;
}

// Starts from the first point, so the span must hold at least one.
KRectF BoxOf(std::span<const KPointF> points) {
  KRectF box{points.front(), points.front()};
  for (const KPointF& p : points)
    box = box.United(KRectF{p, p});
  return box;
}

}  // namespace

KRecordingDC::KRecordingDC(double widthPixels, double heightPixels, double widthMillimetres,
                           double heightMillimetres) {
  info_.widthPixels = widthPixels;
  info_.heightPixels = heightPixels;
  // Without a size in millimetres, 96 pixels per inch is assumed: 1000 pixels gives 1000 * 25.4 /
  // 96 ≈ 264.6 mm.
  info_.widthMillimetres = widthMillimetres > 0.0 ? widthMillimetres : widthPixels * 25.4 / 96.0;
  info_.heightMillimetres =
      heightMillimetres > 0.0 ? heightMillimetres : heightPixels * 25.4 / 96.0;
  info_.bitsPerPixel = 32;
  info_.rasterOps = true;
}

// Each record keeps a copy of the clip in force when it was drawn, so a later DeviceClip leaves
// earlier records as they were. The returned reference holds only until the next Add, since
// emplace_back may reallocate.
KDrawRecord& KRecordingDC::Add(KDrawKind kind, const KDeviceState& state) {
  KDrawRecord& r = records_.emplace_back();
  r.kind = kind;
  r.state = state;
  r.clip = clip_;
  return r;
}

void KRecordingDC::DevicePolyline(std::span<const KPointF> points, const KDeviceState& state) {
  Add(KDrawKind::Polyline, state).points.assign(points.begin(), points.end());
}

void KRecordingDC::DevicePolygon(std::span<const KPointF> points, const KDeviceState& state) {
  Add(KDrawKind::Polygon, state).points.assign(points.begin(), points.end());
}

void KRecordingDC::DeviceRectangle(const KRectF& r, const KDeviceState& state) {
  Add(KDrawKind::Rectangle, state).rect = r;
}

void KRecordingDC::DeviceFillRect(const KRectF& r, KColour colour, KRasterOp op) {
  // Fills and pixels get no device state from their caller, so a default state carrying only the
  // raster op is stored.
  KDeviceState s;
  s.rasterOp = op;
  KDrawRecord& rec = Add(KDrawKind::FillRect, s);
  rec.rect = r;
  rec.colour = colour;
}

void KRecordingDC::DeviceEllipse(const KRectF& box, const KDeviceState& state) {
  Add(KDrawKind::Ellipse, state).rect = box;
}

void KRecordingDC::DeviceArc(const KRectF& box, double startDeg, double sweepDeg,
                             const KDeviceState& state) {
  KDrawRecord& r = Add(KDrawKind::Arc, state);
  r.rect = box;
  r.startDeg = startDeg;
  r.sweepDeg = sweepDeg;
  // The end points on the device, so a test can see where the arc starts and stops.
  const KPointF c = box.Centre();
  // For example, a 100 by 100 box centred at (50, 50), with start 0 and sweep 90, records (100,
  // 50) and (50, 0). The sine is subtracted because y runs downward on the device.
  for (const double deg : {startDeg, startDeg + sweepDeg}) {
    const double a = deg * std::numbers::pi / 180.0;
    r.points.push_back({c.x + box.Width() / 2 * std::cos(a), c.y - box.Height() / 2 * std::sin(a)});
  }
}

void KRecordingDC::DeviceSetPixel(KPointF p, KColour colour, KRasterOp op) {
  KDeviceState s;
  s.rasterOp = op;
  KDrawRecord& r = Add(KDrawKind::Pixel, s);
  r.points.push_back(p);
  r.colour = colour;
}

void KRecordingDC::DeviceText(KPointF anchor, std::string_view text, const KDeviceState& state) {
  KDrawRecord& r = Add(KDrawKind::Text, state);
  r.points.push_back(anchor);
  r.text = std::string(text);
  // The text's box on the device: its cell from the start of the base line, turned
  // by the escapement about the anchor.
  const KSizeF ext = DeviceTextExtent(text, state.font);
  // With the default measures, pixel size 10 and no widthScale, "abc" is 18 wide with ascent 8 and
  // descent 2. Before turning, its cell therefore runs from (0, -8) to (18, 2), shifted by the
  // alignment offset.
  const KTextMetrics m = DeviceTextMetrics(state.font);
  const KPointF o = AlignmentOffset(state.align, ext.cx, m);
  const double a = state.font.escapementDeg * std::numbers::pi / 180.0;
  const double ca = std::cos(a);
  const double sa = std::sin(a);
  KRectF box;
  bool first = true;
  for (const KPointF corner : {KPointF{0, -m.ascent}, KPointF{ext.cx, -m.ascent},
                               KPointF{0, m.descent}, KPointF{ext.cx, m.descent}}) {
    const double x = corner.x - o.x;
    const double y = corner.y - o.y;
    // Anticlockwise as seen on a y-down device.
    const KPointF d{anchor.x + x * ca + y * sa, anchor.y - x * sa + y * ca};
    // The first corner seeds the box, and the others widen it.
    box = first ? KRectF{d, d} : box.United(KRectF{d, d});
    first = false;
  }
  r.rect = box;
}

KSizeF KRecordingDC::DeviceTextExtent(std::string_view text, const KDeviceFont& font) const {
  // A positive widthScale is used as the pixel width of a character itself. Otherwise the width is
  // charWidth em times the pixel size; with kSansMeasures at size 20 that is 11 per code point.
  const double charWidth =
      font.widthScale > 0.0 ? font.widthScale : measures_.charWidth * font.pixelSize;
  return {charWidth * static_cast<double>(CodePoints(text)),
          (measures_.ascent + measures_.descent) * font.pixelSize};
}

KTextMetrics KRecordingDC::DeviceTextMetrics(const KDeviceFont& font) const {
  KTextMetrics m;
  m.ascent = measures_.ascent * font.pixelSize;
  m.descent = measures_.descent * font.pixelSize;
  m.height = m.ascent + m.descent;
  m.averageCharWidth =
      font.widthScale > 0.0 ? font.widthScale : measures_.charWidth * font.pixelSize;
  // Every character has the same width, so the average and maximum widths are equal.
  m.maxCharWidth = m.averageCharWidth;
  return m;
}

std::vector<const KDrawRecord*> KRecordingDC::OfKind(KDrawKind kind) const {
  std::vector<const KDrawRecord*> out;
  for (const KDrawRecord& r : records_) {
    if (r.kind == kind) out.push_back(&r);
  }
  return out;
}

std::vector<std::string> KRecordingDC::Texts() const {
  std::vector<std::string> out;
  for (const KDrawRecord& r : records_) {
    if (r.kind == KDrawKind::Text) out.push_back(r.text);
  }
  return out;
}

std::optional<KRectF> KRecordingDC::BoundingBox() const {
  std::optional<KRectF> box;
  for (const KDrawRecord& r : records_) {
    KRectF b;
    switch (r.kind) {
      case KDrawKind::Polyline:
      case KDrawKind::Polygon:
      case KDrawKind::Pixel:
        b = BoxOf(r.points);
        break;
      case KDrawKind::Arc:
        // The box of the whole ellipse bounds the arc; close enough for layout checks.
      case KDrawKind::Rectangle:
      case KDrawKind::FillRect:
      case KDrawKind::Ellipse:
      case KDrawKind::Text:
        b = r.rect.Normalised();
        break;
    }
    // A record whose box, cut by its clip, has a negative width or height adds nothing.
    if (r.clip) {
      b = b.Intersected(*r.clip);
      if (b.Width() < 0 || b.Height() < 0) continue;
    }
    // The first record kept seeds the box, which stays empty when there are no records.
    box = box ? box->United(b) : b;
  }
  return box;
}

}  // namespace quill
