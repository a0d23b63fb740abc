#pragma once
// KDC: the one abstract device context that every picture of the program is drawn
// through: windows, images, SVG and PDF files, printers, and the recording context
// of the tests. Callers work in logical units under a mapping; the base class keeps
// the state (mapping, attributes, clip, current position, saved states) and hands
// the backend each primitive in device pixels with its attributes resolved, so a
// backend is only a painter and every backend behaves alike.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dc_mapping.h"
#include "platform/dc_state.h"
#include "platform/dc_types.h"
#include "platform/device_state.h"
#include "platform/font_description.h"

namespace quill {

class KDC {
 public:
  virtual ~KDC() = default;
  KDC(const KDC&) = delete;
  KDC& operator=(const KDC&) = delete;

  // --- Mapping -----------------------------------------------------------------
  const KDCMapping& Mapping() const { return state_.mapping; }
  void SetMapping(const KDCMapping& mapping);
  void SetMapMode(KMapMode mode);
  void SetWindowOrg(KPointF origin);
  /// False (and no change) for a zero or non-finite extent.
  bool SetWindowExt(KSizeF extent);
  void SetViewportOrg(KPointF origin);
  bool SetViewportExt(KSizeF extent);

  KPointF LPtoDP(KPointF p) const { return state_.mapping.ToDevice(p); }
  KPointF DPtoLP(KPointF p) const { return state_.mapping.ToLogical(p); }
  KRectF LPtoDP(const KRectF& r) const { return state_.mapping.ToDevice(r); }
  KRectF DPtoLP(const KRectF& r) const { return state_.mapping.ToLogical(r); }

  // --- Attributes (each returns the previous one) --------------------------------
  KPen SelectPen(const KPen& pen);
  KBrush SelectBrush(const KBrush& brush);
  /// The font's height is in logical units of the mapping in force when drawing.
  KFontDescription SelectFont(const KFontDescription& font);
  KTextAlign SetTextAlign(KTextAlign align);
  KColour SetTextColour(KColour colour);
  KBackgroundMode SetBackgroundMode(KBackgroundMode mode);
  KColour SetBackgroundColour(KColour colour);
  KRasterOp SetRasterOp(KRasterOp op);

  const KPen& Pen() const { return state_.pen; }
  const KBrush& Brush() const { return state_.brush; }
  const KFontDescription& Font() const { return state_.font; }
  KTextAlign TextAlign() const { return state_.align; }
  KRasterOp RasterOp() const { return state_.rasterOp; }

  // --- Saved states ----------------------------------------------------------------
  /// Saves mapping, attributes, clip and current position; returns the new depth (>= 1).
  int SaveDC();
  /// Restores the state saved at `level` (1 = first save) and drops it and every later
  /// one; a negative level counts back from the last save. False when there is no
  /// such state.
  bool RestoreDC(int level = -1);

  // --- Clipping (kept in device pixels: later mapping changes do not move it) ----------
  void SetClipRect(const KRectF& logical);
  void IntersectClipRect(const KRectF& logical);
  void ClearClip();
  /// The clip in logical units of the present mapping, none when unclipped.
  std::optional<KRectF> ClipRect() const;
  /// The area that can be drawn on, in logical units: the clip, else the whole device.
  KRectF GetClipBox() const;

  // --- Drawing -------------------------------------------------------------------------
  void MoveTo(KPointF p) { state_.current = p; }
  /// A line from the current position to p with the pen; p becomes the current position.
  void LineTo(KPointF p);
  KPointF CurrentPosition() const { return state_.current; }

  /// Open polyline with the pen; the current position is not used or changed. Points
  /// that are not finite break the line.
  void Polyline(std::span<const KPointF> points);
  /// Closed polygon outlined with the pen and filled with the brush.
  void Polygon(std::span<const KPointF> points);
  void Rectangle(const KRectF& r);
  /// Fills without outline, regardless of the selected pen and brush.
  void FillRect(const KRectF& r, KColour colour);
  void Ellipse(const KRectF& box);
  /// The part of the ellipse in `box` from startDeg through sweepDeg, in logical space:
  /// the point at angle a is (centre.x + rx cos a, centre.y + ry sin a). Under a y-up
  /// mapping a positive sweep therefore turns anticlockwise on the device.
  void Arc(const KRectF& box, double startDeg, double sweepDeg);
  void SetPixel(KPointF p, KColour colour);
  /// UTF-8 text at p with the font, text colour, alignment and background mode.
  void TextOut(KPointF p, std::string_view text);

  // --- Measures (logical units) ------------------------------------------------------
  KSizeF GetTextExtent(std::string_view text) const;
  KTextMetrics GetTextMetrics() const;
  KDeviceInfo DeviceInfo() const { return DeviceInformation(); }

  /// The attributes as the backend receives them.
  const KDeviceState& DeviceState() const;

  /// Where the reference point lies relative to the start of the base line, in the
  /// text's own (unrotated) direction, y downwards.
  static KPointF AlignmentOffset(KTextAlign align, double width, const KTextMetrics& metrics);

  /// Device coordinates beyond this are cut before they reach a backend, so a point
  /// far off the page (a value mapped from a log axis at zero) cannot overflow it.
  static constexpr double kDeviceLimit = 1.0e6;

 protected:
  KDC() = default;

  // The backend. Coordinates are device pixels; rectangles are normalised.
  virtual void DevicePolyline(std::span<const KPointF> points, const KDeviceState& state) = 0;
  virtual void DevicePolygon(std::span<const KPointF> points, const KDeviceState& state) = 0;
  virtual void DeviceRectangle(const KRectF& r, const KDeviceState& state) = 0;
  virtual void DeviceFillRect(const KRectF& r, KColour colour, KRasterOp op) = 0;
  virtual void DeviceEllipse(const KRectF& box, const KDeviceState& state) = 0;
  /// Angles on the device: degrees anticlockwise as seen, from the positive x axis.
  virtual void DeviceArc(const KRectF& box, double startDeg, double sweepDeg,
                         const KDeviceState& state) = 0;
  virtual void DeviceSetPixel(KPointF p, KColour colour, KRasterOp op) = 0;
  /// `anchor` is the reference point; alignment and escapement are in `state`.
  virtual void DeviceText(KPointF anchor, std::string_view text, const KDeviceState& state) = 0;
  virtual KSizeF DeviceTextExtent(std::string_view text, const KDeviceFont& font) const = 0;
  virtual KTextMetrics DeviceTextMetrics(const KDeviceFont& font) const = 0;
  /// Replaces the device clip; none removes it.
  virtual void DeviceClip(const std::optional<KRectF>& clip) = 0;
  virtual KDeviceInfo DeviceInformation() const = 0;

 private:
  struct State {
    KDCMapping mapping;
    KPen pen;
    KBrush brush = KBrush::SolidBrush(kWhite);
    KFontDescription font;
    KTextAlign align;
    KColour textColour = kBlack;
    KBackgroundMode backgroundMode = KBackgroundMode::Opaque;
    KColour backgroundColour = kWhite;
    KRasterOp rasterOp = KRasterOp::Copy;
    std::optional<KRectF> clip;  // device pixels
    KPointF current;
  };

  void Changed() { resolvedValid_ = false; }
  KDeviceFont ResolveFont() const;
  void DrawMappedLine(std::span<const KPointF> logical, const KDeviceState& state);
  void FlushRun(const KDeviceState& state);

  State state_;
  std::vector<State> saved_;
  mutable KDeviceState resolved_;
  mutable bool resolvedValid_ = false;
  std::vector<KPointF> scratch_;  // mapped points, reused between calls
  std::vector<KPointF> run_;      // one unbroken piece of a cut polyline
};

}  // namespace quill
