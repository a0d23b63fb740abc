/*
 * Draws the KDC primitives with a QPainter, turning quill pens, brushes, fonts and raster
 * operations into Qt calls. The constructor saves the painter's state and checks once what its
 * paint engine supports; Finish or the destructor restores it. Each drawing call first sets the
 * painter's pen, brush, hints and composition mode from the given state, then draws. Polylines and
 * polygons are copied into one reused point buffer. The last font built is cached so that repeated
 * text calls with an equal font skip rebuilding it. A DC whose painter was not active draws
 * nothing.
 */
#include "platform/qt/qt_dc.h"

#include <QBrush>
#include <QColor>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <cmath>
#include <limits>

#include "platform/qt/qt_strings.h"

namespace quill::qt {

namespace {

QColor ToQColor(KColour c) {
  return QColor(c.r, c.g, c.b);
}

Qt::PenStyle ToQtStyle(KPenStyle style) {
  switch (style) {
    case KPenStyle::Solid:
      return Qt::SolidLine;
    case KPenStyle::Dash:
      return Qt::DashLine;
    case KPenStyle::Dot:
      return Qt::DotLine;
    case KPenStyle::DashDot:
      return Qt::DashDotLine;
    case KPenStyle::DashDotDot:
      return Qt::DashDotDotLine;
    case KPenStyle::Null:
      return Qt::NoPen;
  }
  // Reached only for a value outside the listed styles, which then draws solid.
  return Qt::SolidLine;
}

QRectF ToQRect(const KRectF& r) {
  return QRectF(r.left, r.top, r.Width(), r.Height());
}

QString ToQText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The engine is asked only once, here, so every later choice between raster modes and the
// thin-line path uses these flags. An inactive painter is not saved, and every drawing call
// returns early.
KQtDC::KQtDC(QPainter& painter) : painter_(painter) {
  active_ = painter_.isActive();
  if (!active_) return;
  painter_.save();
  const QPaintEngine* engine = painter_.paintEngine();
  rasterOps_ = engine != nullptr && engine->hasFeature(QPaintEngine::RasterOpModes);
  raster_ = engine != nullptr && engine->type() == QPaintEngine::Raster;
}

KQtDC::~KQtDC() {
  Finish();
}

// Clearing active_ makes a second call, such as the destructor after an explicit Finish, do
// nothing.
void KQtDC::Finish() {
  if (!active_) return;
  painter_.restore();
  active_ = false;
}

// Without raster-op support every op draws as plain source-over, so Xor or Invert become ordinary
// painting. The mode is only set when it differs, which avoids needless state changes on the
// painter.
void KQtDC::ApplyRasterOp(KRasterOp op) {
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  if (rasterOps_) {
    switch (op) {
      case KRasterOp::Copy:
        break;
      case KRasterOp::Xor:
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
      case KRasterOp::NotXor:
        mode = QPainter::RasterOp_NotSourceXorDestination;
        break;
      case KRasterOp::Invert:
        mode = QPainter::RasterOp_NotDestination;
        break;
    }
  }
  if (painter_.compositionMode() != mode) painter_.setCompositionMode(mode);
}

void KQtDC::ApplyStroke(const KDeviceState& state, bool fill) {
  const KDevicePen& p = state.pen;
  QPen pen(ToQColor(p.colour));
  pen.setStyle(ToQtStyle(p.style));
  pen.setWidthF(p.width);
  // A width up to one pixel is cosmetic, staying one device pixel thick under any scale the
  // painter has.
  pen.setCosmetic(p.width <= 1.0);
  if (p.width > 1.0) {
    // Wide lines end and join round, as a drawn stroke does.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  } else {
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
  }
  painter_.setPen(pen);
  // Only the filled shapes pass true; a hatched or hollow brush leaves the inside unpainted.
  if (fill && state.brush.style == KBrushStyle::Solid) {
    painter_.setBrush(QBrush(ToQColor(state.brush.colour)));
  } else {
    painter_.setBrush(Qt::NoBrush);
  }
  painter_.setRenderHint(QPainter::Antialiasing, p.antialias);
  ApplyRasterOp(state.rasterOp);
}

void KQtDC::DevicePolyline(std::span<const KPointF> points, const KDeviceState& state) {
  if (!active_) return;
  ApplyStroke(state, false);
  points_.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i)
    points_[i] = QPointF(points[i].x, points[i].y);
  // A solid line up to two pixels wide over many points (a dense trace) costs Qt's
  // stroker tens of times what its one-pixel line costs; on a pixel device the same
  // width comes from one-pixel lines side by side, up to a pixel apart.
  constexpr std::size_t kDense = 256;
  const KDevicePen& p = state.pen;
  // For example, width 1.5 over 1000 points on an image gives d = 0.5, and the line is drawn four
  // times as zero-width lines shifted by (0,0), (0.5,0), (0,0.5) and (0.5,0.5). Dashes, other
  // raster ops and vector devices keep the real wide pen.
  if (raster_ && p.width > 1.0 && p.width <= 2.0 && p.style == KPenStyle::Solid &&
      points_.size() > kDense && state.rasterOp == KRasterOp::Copy) {
    QPen thin = painter_.pen();
    thin.setWidthF(0.0);
    thin.setCosmetic(true);
    painter_.setPen(thin);
    const double d = p.width - 1.0;
    for (const QPointF offset : {QPointF(0, 0), QPointF(d, 0), QPointF(0, d), QPointF(d, d)}) {
      painter_.translate(offset);
      DrawPoints();
      // Each shift is undone at once, so the painter's transform is left as it was found.
      painter_.translate(-offset);
    }
    return;
  }
  DrawPoints();
}

void KQtDC::DrawPoints() {
  // drawPolyline takes an int count; a longer line goes in pieces that share ends.
  constexpr std::size_t kChunk = static_cast<std::size_t>(std::numeric_limits<int>::max() / 2);
  std::size_t start = 0;
  // Consecutive pieces overlap by one point so the line stays joined. With a piece size of 3 and 5
  // points, points 0 to 2 are drawn, start moves to 2, then points 2 to 4 are drawn and start
  // reaches 4, which ends the loop. Fewer than two points draw nothing.
  while (start + 1 < points_.size()) {
    const std::size_t count = std::min(kChunk, points_.size() - start);
    painter_.drawPolyline(points_.data() + start, static_cast<int>(count));
    start += count - 1;
  }
}

void KQtDC::DevicePolygon(std::span<const KPointF> points, const KDeviceState& state) {
  if (!active_) return;
  ApplyStroke(state, true);
  points_.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i)
    points_[i] = QPointF(points[i].x, points[i].y);
  // A polygon whose count does not fit an int is not drawn at all.
  if (points_.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return;
  painter_.drawPolygon(points_.data(), static_cast<int>(points_.size()));
}

void KQtDC::DeviceRectangle(const KRectF& r, const KDeviceState& state) {
  if (!active_) return;
  ApplyStroke(state, true);
  painter_.drawRect(ToQRect(r));
}

void KQtDC::DeviceFillRect(const KRectF& r, KColour colour, KRasterOp op) {
  if (!active_) return;
  ApplyRasterOp(op);
  painter_.fillRect(ToQRect(r), ToQColor(colour));
}

void KQtDC::DeviceEllipse(const KRectF& box, const KDeviceState& state) {
  if (!active_) return;
  ApplyStroke(state, true);
  painter_.drawEllipse(ToQRect(box));
}

void KQtDC::DeviceArc(const KRectF& box, double startDeg, double sweepDeg,
                      const KDeviceState& state) {
  if (!active_) return;
  ApplyStroke(state, false);
  // Qt takes sixteenths of a degree.
  painter_.drawArc(ToQRect(box), static_cast<int>(std::lround(startDeg * 16.0)),
                   static_cast<int>(std::lround(sweepDeg * 16.0)));
}

void KQtDC::DeviceSetPixel(KPointF p, KColour colour, KRasterOp op) {
  if (!active_) return;
  ApplyRasterOp(op);
  // The point is snapped to the pixel cell that holds it: (3.7, 2.2) fills the one-pixel square at
  // (3, 2).
  painter_.fillRect(QRectF(std::floor(p.x), std::floor(p.y), 1.0, 1.0), ToQColor(colour));
}

const QFont& KQtDC::FontFor(const KDeviceFont& font) const {
  // A cache hit needs the whole font description to compare equal; the const methods may still
  // replace the cache, which is why both fields are mutable.
  if (fontKey_ && *fontKey_ == font) return font_;
  QFont f(ToQString(font.faceName));
  // A size that rounds below 1, such as 0.4, is raised to 1 pixel.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize))));
  f.setWeight(static_cast<QFont::Weight>(font.weight));
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setStrikeOut(font.strikeOut);
  if (font.widthScale > 0.0) {
    // Stretch the face so that its average character has the asked width.
    const QFontMetricsF natural(f, painter_.device());
    const double avg = natural.averageCharWidth();
    if (avg > 0.0) {
      // For example, an asked width of 6 with a natural average of 8 gives a stretch of 75
      // percent. The result is clamped to Qt's range of 1 to 4000.
      f.setStretch(
          std::clamp(static_cast<int>(std::lround(100.0 * font.widthScale / avg)), 1, 4000));
    }
  }
  font_ = f;
  fontKey_ = font;
  return font_;
}

void KQtDC::DeviceText(KPointF anchor, std::string_view text, const KDeviceState& state) {
  if (!active_) return;
  const QFont& font = FontFor(state.font);
  const QString s = ToQText(text);
  const QFontMetricsF fm(font, painter_.device());
  KTextMetrics m;
  m.ascent = fm.ascent();
  m.descent = fm.descent();
  const double width = fm.horizontalAdvance(s);
  // The offset moves the anchor to the point the alignment names, measured from the text's
  // baseline start.
  const KPointF o = AlignmentOffset(state.align, width, m);

  // The save keeps the translation and rotation made here from reaching later drawing calls.
  painter_.save();
  ApplyRasterOp(state.rasterOp);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.translate(anchor.x, anchor.y);
  // Qt turns positive angles clockwise on a y-down device, so the angle is negated to turn the
  // text the other way.
  if (state.font.escapementDeg != 0.0) painter_.rotate(-state.font.escapementDeg);
  if (state.backgroundMode == KBackgroundMode::Opaque) {
    // The box runs from the ascent above the baseline to the descent below it, across the measured
    // width.
    painter_.fillRect(QRectF(-o.x, -o.y - m.ascent, width, m.ascent + m.descent),
                      ToQColor(state.backgroundColour));
  }
  painter_.setFont(font);
  painter_.setPen(QPen(ToQColor(state.textColour)));
  painter_.drawText(QPointF(-o.x, -o.y), s);
  painter_.restore();
}

KSizeF KQtDC::DeviceTextExtent(std::string_view text, const KDeviceFont& font) const {
  const QFontMetricsF fm(FontFor(font), painter_.device());
  return {fm.horizontalAdvance(ToQText(text)), fm.height()};
}

KTextMetrics KQtDC::DeviceTextMetrics(const KDeviceFont& font) const {
  const QFontMetricsF fm(FontFor(font), painter_.device());
  KTextMetrics m;
  m.ascent = fm.ascent();
  m.descent = fm.descent();
  m.height = fm.height();
  // For example, a line height of 15 for a 12-pixel font gives 3; a face shorter than its pixel
  // size gives 0.
  m.internalLeading = std::max(0.0, fm.height() - font.pixelSize);
  m.externalLeading = fm.leading();
  m.averageCharWidth = fm.averageCharWidth();
  m.maxCharWidth = fm.maxWidth();
  return m;
}

void KQtDC::DeviceClip(const std::optional<KRectF>& clip) {
  if (!active_) return;
  if (clip) {
    painter_.setClipRect(ToQRect(*clip));
  } else {
    // An empty optional turns clipping off instead of setting an empty rectangle.
    painter_.setClipping(false);
  }
}

KDeviceInfo KQtDC::DeviceInformation() const {
  if (standIn_) return *standIn_;
  KDeviceInfo info;
  const QPaintDevice* device = painter_.device();
  // Without a device the sizes keep the KDeviceInfo defaults.
  if (device != nullptr) {
    info.widthPixels = device->width();
    info.heightPixels = device->height();
    info.widthMillimetres = device->widthMM();
    info.heightMillimetres = device->heightMM();
    info.bitsPerPixel = device->depth();
  }
  info.rasterOps = rasterOps_;
  return info;
}

}  // namespace quill::qt
