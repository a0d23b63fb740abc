#include "render/draw_layer.h"

#include <algorithm>
#include <cmath>

#include "platform/segment_clip.h"
#include "render/trace_envelope.h"

// The draw layer's data mapping of the axes and its plotting of traces: one pass that maps,
// clips and joins the points, visiting only those in view and reducing a run denser than
// the pixel columns.

namespace quill {

namespace {

constexpr double kLogFloor = -100.0;  // log10 of a value <= 0: far outside any box

double AxisValue(double v, bool log) {
  if (!log) return v;
  return v > 0.0 ? std::log10(v) : kLogFloor;
}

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

double KAxisMapping::Map(double v) const {
  const double lo = AxisValue(minimum, log);
  const double hi = AxisValue(maximum, log);
  if (hi == lo) return boxLow;
  return boxLow + (AxisValue(v, log) - lo) * (boxHigh - boxLow) / (hi - lo);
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
