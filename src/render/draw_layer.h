#pragma once
// The drawing layer the grids and traces draw through: a world coordinate system
// (y up) mapped onto a device context, the data mapping of each axis (linear or
// log10) onto a box of the world, geometric clipping of straight segments, the
// physical-length dash patterns of grid lines, chord-drawn arcs, symbols, arrows and
// text. Everything is drawn in device pixels; the context's own mapping and clip are
// restored when the layer goes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "graph/trace_style.h"
#include "platform/font_description.h"
#include "platform/kdc.h"

namespace quill {

class KTraceEnvelope;
/// Line width of a weight index (0 ... 4); others 0.
double WeightValue(std::int32_t weight);
/// Pen style of a grid line style: 0 solid, 1 dash, 2 dot, 3 dash-dot; others solid.
KPenStyle GridPenStyle(std::int32_t style);

/// Where a label may go instead when it would touch a label placed before it.
struct KLabelMoves {
  /// Other anchors (world) with their alignments, tried in order.
  std::vector<std::pair<KPointF, KTextAlign>> alternatives;
  /// A direction (world) along which the label may slide from its first place, up to
  /// `slideLimit` world units; both ways when `bothWays`, the given way first.
  KPointF slide{0.0, 0.0};
  double slideLimit = 0.0;
  bool bothWays = false;
};

/// One axis of the data mapping.
struct KAxisMapping {
  double minimum = 0.0;
  double maximum = 1.0;
  bool log = false;
  double boxLow = 0.0;  ///< world coordinate of the minimum
  double boxHigh = 1.0;
  double Map(double v) const;
};

class KDrawLayer {
 public:
  /// The world starts as the context's logical space.
  explicit KDrawLayer(KDC& dc);
  ~KDrawLayer();
  KDrawLayer(const KDrawLayer&) = delete;
  KDrawLayer& operator=(const KDrawLayer&) = delete;

  KDC& DC() { return dc_; }

  /// world -> logical: (x * sx + ox, y * sy + oy).
  void SetWorld(double sx, double ox, double sy, double oy);
  KPointF ToDevice(KPointF world) const { return {world.x * ax_ + bx_, world.y * ay_ + by_}; }
  /// Device pixels per world unit (magnitudes).
  double PixelsPerWorldX() const;
  double PixelsPerWorldY() const;
  /// A world rectangle in device pixels, normalised.
  KRectF ToDevice(const KRectF& world) const;

  void SetXMapping(const KAxisMapping& m) { xMap_ = m; }
  void SetYMapping(const KAxisMapping& m) { yMap_ = m; }
  KPointF MapData(double x, double y) const { return {xMap_.Map(x), yMap_.Map(y)}; }

  /// Segments are cut to this world rectangle while it is set; returns the previous one.
  std::optional<KRectF> SetClip(std::optional<KRectF> world);
  /// A circle of the world, for a world of equal scales.
  struct KCircle {
    KPointF centre;
    double radius = 0.0;
  };
  /// Segments are also cut to this circle while it is set.
  void SetClipCircle(std::optional<KCircle> world);
  /// Clips the context (text and all) to a rectangle of device pixels.
  void SetDeviceClip(const KRectF& pixels);
  /// Narrows the context's clip to a rectangle of device pixels until PopDeviceClip.
  void PushDeviceClip(const KRectF& pixels);
  void PopDeviceClip();

  void SelectPen(KColour colour, double deviceWidth, KPenStyle style);
  /// Straight-line pattern: 1 solid, 2 dashes, 3 dots, 4 dash-dot; others solid.
  void SetLineStyle(int style);
  void SetRasterOp(KRasterOp op);

  void MoveTo(KPointF world);
  void LineTo(KPointF world);
  KPointF Current() const { return current_; }
  /// An arc about `centre` from the current point through sweepDeg (positive is
  /// anticlockwise), as chords of stepDeg drawn by `pattern` (0 solid, 1 dashes, 2
  /// dots, 3 dash-dot).
  void DrawArc(KPointF centre, double sweepDeg, double stepDeg, int pattern);

  /// Text extent in world units for the given font height.
  KSizeF TextExtent(const std::string& text, const KFontDescription& font, double heightWorld);

  /// A label of the grid (numbers, titles, captions), drawn by PlaceLabels in its own
  /// colour: labels are placed by priority (lower first, then in the order given) so
  /// that none overlaps another or leaves the drawable area of the moment. One that
  /// sticks out is moved inside when its anchor lies inside; one that would touch a label
  /// placed before it tries its `moves`, and is left out only when none is free. Text
  /// that would read upside down is turned.
  void Label(KPointF world, const std::string& text, const KFontDescription& font,
             double heightWorld, KColour colour, KTextAlign align, double rotationDeg = 0.0,
             int priority = 0, const KLabelMoves& moves = {});
  /// Places and draws the pending labels; also done when the layer goes.
  void PlaceLabels();

  /// Symbol 1 ... 9 of the world form around the current point, which stays there.
  void DrawSymbol(int index, double size);
  /// An open arrow head at the middle of previous -> current, pointing towards current.
  void DrawArrow(KPointF current, KPointF previous, double size);

  /// Draws a trace, never thinner than the thinnest trace line; returns the device pen
  /// width its weight asks for. `dataForm` maps the points through the
  /// data mapping and clips them to the clip rectangle; the chart form takes world
  /// points as they are. With the trace's envelope (data form, rising frequencies) only
  /// the points in view are visited, and a run denser than the pixel columns is drawn
  /// from each column's first, extreme and last points.
  int PlotTrace(std::span<const double> x, std::span<const double> y, KColour colour, double width,
                std::int32_t lineStyle, std::int32_t symbol, double symbolSize,
                std::int32_t interval, bool dataForm, bool arrows,
                const KTraceEnvelope* envelope = nullptr);

  /// Draws what is pending; called before anything outside the layer draws.
  void Flush();

 private:
  void Segment(KPointF a, KPointF b);  // device pixels
  void Emit(KPointF a, KPointF b);
  bool ClipSegment(KPointF& a, KPointF& b) const;
  void DrawRun(std::vector<KPointF>& run);
  /// Maps, clips and joins the points into runs (the line of a trace).
  void TraceLine(std::span<const double> x, std::span<const double> y, bool dataForm);
  /// The range of points a trace with an envelope needs in view; false when it cannot
  /// be told (the frequencies fall on the device).
  bool VisibleRange(std::span<const double> x, std::size_t& first, std::size_t& last) const;
  /// The points of x[first ... last] that one pixel column each shows into pickedX_/Y_.
  void PickColumns(std::span<const double> x, std::span<const double> y,
                   const KTraceEnvelope& envelope, std::size_t first, std::size_t last);
  KFontDescription DeviceFont(const KFontDescription& font, double heightWorld) const;

  struct KLabelPlace {
    KPointF anchor;       // device pixels: the top-left of the text cell in its own direction
    KRectF box;           // on the device
    bool movable = true;  // may be moved inside the bounds
  };
  struct KPendingLabel {
    std::vector<KLabelPlace> places;  // the first place, then the alternatives
    std::string text;
    KFontDescription font;  // pixel height and escapement resolved
    KColour colour;
    KRectF bounds;  // where it may be drawn
    KPointF slide;  // device pixels per step along the slide
    int slideSteps = 0;
    bool bothWays = false;
    int priority = 0;
  };
  /// The place moved inside the bounds where it may be; false when it cannot be drawn
  /// there.
  static bool Fit(KLabelPlace& place, const KRectF& bounds);

  KDC& dc_;
  KDCMapping base_;
  double ax_ = 1, bx_ = 0, ay_ = 1, by_ = 0;
  KAxisMapping xMap_, yMap_;
  std::optional<KRectF> clipWorld_;
  std::optional<KRectF> clipDevice_;
  std::optional<KCircle> circleDevice_;
  KPointF current_;
  KPointF currentDevice_;
  // Dash pattern in pixels, and where along it the line is.
  std::vector<double> pattern_;
  std::size_t patternIndex_ = 0;
  double patternLeft_ = 0.0;
  double pixelsPerCm_ = 96.0 / 2.54;
  double thinnestTrace_ = kThinnestTrace96;
  std::vector<KPointF> run_;
  std::vector<int> clipLevels_;
  std::vector<KPointF> reduced_;
  std::vector<KPointF> device_;
  std::vector<std::uint8_t> codes_;
  std::vector<double> pickedX_;
  std::vector<double> pickedY_;
  std::vector<KPendingLabel> labels_;
};

}  // namespace quill
