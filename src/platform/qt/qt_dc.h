#pragma once
// KDC over a QPainter: windows (in a paint event), images, SVG and PDF generators and
// printers alike. The painter must be active on its device for the DC's lifetime.

#include <QFont>
#include <QPointF>
#include <optional>
#include <vector>

#include "platform/kdc.h"

class QPainter;

namespace quill::qt {

class KQtDC : public KDC {
 public:
  /// Draws with `painter`, which stays the caller's. The painter's state is saved
  /// here and restored when the DC goes.
  explicit KQtDC(QPainter& painter);
  ~KQtDC() override;

  QPainter& Painter() { return painter_; }
  /// False when the painter was not active (its device could not be opened); such a
  /// DC keeps its state but draws nothing.
  bool IsOpen() const { return active_; }
  /// The DC stands for another device (a printer page drawn smaller on the screen, with
  /// the painter scaled): its size and resolution are reported instead of the painter's.
  void SetDeviceInformation(const KDeviceInfo& info) { standIn_ = info; }
  /// Hands the painter back in the state it was given; drawing stops. Called by the
  /// destructor too.
  void Finish();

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
  void DeviceClip(const std::optional<KRectF>& clip) override;
  KDeviceInfo DeviceInformation() const override;

 private:
  void ApplyStroke(const KDeviceState& state, bool fill);
  /// The polyline in points_ with the painter's pen.
  void DrawPoints();
  void ApplyRasterOp(KRasterOp op);
  const QFont& FontFor(const KDeviceFont& font) const;

  QPainter& painter_;
  bool active_ = false;
  bool rasterOps_ = false;
  bool raster_ = false;          // the paint engine draws pixels (an image or a window)
  std::vector<QPointF> points_;  // reused between polylines
  std::optional<KDeviceInfo> standIn_;
  mutable std::optional<KDeviceFont> fontKey_;
  mutable QFont font_;
};

}  // namespace quill::qt
