#pragma once
// A device context that draws nothing and remembers every call in device pixels with
// the attributes in force, for tests of drawing code and for pictures that are drawn
// again later.

#include <optional>
#include <string>
#include <vector>

#include "platform/kdc.h"

namespace quill {

enum class KDrawKind { Polyline, Polygon, Rectangle, FillRect, Ellipse, Arc, Pixel, Text };

/// One drawing call as the device received it.
struct KDrawRecord {
  KDrawKind kind = KDrawKind::Polyline;
  std::vector<KPointF> points;  ///< polyline and polygon points; the anchor of a text or pixel
  KRectF rect;                  ///< rectangle, fill, ellipse or arc box; a text's box
  double startDeg = 0.0;        ///< arc, on the device (anticlockwise as seen)
  double sweepDeg = 0.0;
  KColour colour;  ///< fill and pixel colour
  std::string text;
  KDeviceState state;
  std::optional<KRectF> clip;
};

class KRecordingDC final : public KDC {
 public:
  /// A device of the given size in pixels and millimetres (96 dpi by default).
  explicit KRecordingDC(double widthPixels = 1000.0, double heightPixels = 1000.0,
                        double widthMillimetres = 0.0, double heightMillimetres = 0.0);

  const std::vector<KDrawRecord>& Records() const { return records_; }
  void Clear() { records_.clear(); }

  /// The records of one kind, in drawing order.
  std::vector<const KDrawRecord*> OfKind(KDrawKind kind) const;
  std::vector<std::string> Texts() const;
  /// The box around everything drawn (pen widths ignored, clip applied); none when
  /// nothing was drawn.
  std::optional<KRectF> BoundingBox() const;

  /// Text measures of this device: every character is 0.6 em wide, ascent 0.8 em and
  /// descent 0.2 em, so tests can predict layouts exactly.
  static constexpr double kCharWidth = 0.6;
  static constexpr double kAscent = 0.8;
  static constexpr double kDescent = 0.2;

  /// Text measures in em, for the ones of a real font (a common sans face: 0.55, 0.905
  /// and 0.212, whose cells are taller than their em).
  struct KTextMeasures {
    double charWidth = kCharWidth;
    double ascent = kAscent;
    double descent = kDescent;
  };
  static constexpr KTextMeasures kSansMeasures{0.55, 0.905, 0.212};
  void SetTextMeasures(const KTextMeasures& measures) { measures_ = measures; }

 protected:
  void DevicePolyline(std::span<const KPointF> points, const KDeviceState& state) override;
  void DevicePolygon(std::span<const KPointF> points, const KDeviceState& state) override;
  void DeviceRectangle(const KRectF& r, const KDeviceState& state) override;
  void DeviceFillRect(const KRectF& r, KColour colour, KRasterOp op) override;
  void DeviceEllipse(const KRectF& box, const KDeviceState& state) override;
  void DeviceArc(const KRectF& box, double startDeg, double sweepDeg,
                 const KDeviceState& state) override;
  void DeviceSetPixel(KPointF p, KColour colour, KRasterOp op) override;
  void DeviceText(KPointF anchor, std::string_view text, const KDeviceState& state) override;
  KSizeF DeviceTextExtent(std::string_view text, const KDeviceFont& font) const override;
  KTextMetrics DeviceTextMetrics(const KDeviceFont& font) const override;
  void DeviceClip(const std::optional<KRectF>& clip) override { clip_ = clip; }
  KDeviceInfo DeviceInformation() const override { return info_; }

 private:
  KDrawRecord& Add(KDrawKind kind, const KDeviceState& state);

  KDeviceInfo info_;
  KTextMeasures measures_;
  std::optional<KRectF> clip_;
  std::vector<KDrawRecord> records_;
};

}  // namespace quill
