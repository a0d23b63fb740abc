#pragma once
// The mapping from logical units to device pixels: mapping mode, window origin and
// extent, viewport origin and extent.

#include "platform/dc_types.h"

namespace quill {

enum class KMapMode {
  Text,         ///< one logical unit is one pixel, y downwards; origins still apply
  Isotropic,    ///< the window fits the viewport with equal x and y scales
  Anisotropic,  ///< the window fills the viewport, scales independent
};

/// device = (logical - windowOrg) * scale + viewportOrg, per axis. The extents are
/// kept as requested; in isotropic mode the larger of the two scales is reduced to
/// the smaller (keeping signs), so the window fits inside the viewport anchored at
/// the viewport origin, whatever order the extents were set in.
class KDCMapping {
 public:
  KMapMode Mode() const { return mode_; }
  void SetMode(KMapMode mode) { mode_ = mode; }

  KPointF WindowOrg() const { return windowOrg_; }
  KPointF ViewportOrg() const { return viewportOrg_; }
  KSizeF WindowExt() const { return windowExt_; }
  /// The extent as set; EffectiveViewportExt() is what the mapping uses.
  KSizeF ViewportExt() const { return viewportExt_; }

  void SetWindowOrg(KPointF p) { windowOrg_ = p; }
  void SetViewportOrg(KPointF p) { viewportOrg_ = p; }
  /// Zero or non-finite extents are refused (false) and the old one stays, so the
  /// mapping never divides by zero.
  bool SetWindowExt(KSizeF e);
  bool SetViewportExt(KSizeF e);

  /// Device pixels per logical unit along x and y (negative when the axis is turned).
  double ScaleX() const;
  double ScaleY() const;
  /// The viewport extent the mapping really uses (isotropic adjustment applied).
  KSizeF EffectiveViewportExt() const;

  KPointF ToDevice(KPointF p) const {
    return {(p.x - windowOrg_.x) * ScaleX() + viewportOrg_.x,
            (p.y - windowOrg_.y) * ScaleY() + viewportOrg_.y};
  }
  KPointF ToLogical(KPointF p) const {
    return {(p.x - viewportOrg_.x) / ScaleX() + windowOrg_.x,
            (p.y - viewportOrg_.y) / ScaleY() + windowOrg_.y};
  }
  /// Corners mapped one by one; the result is normalised.
  KRectF ToDevice(const KRectF& r) const;
  KRectF ToLogical(const KRectF& r) const;

  friend bool operator==(const KDCMapping&, const KDCMapping&) = default;

 private:
  KMapMode mode_ = KMapMode::Text;
  KPointF windowOrg_{};
  KPointF viewportOrg_{};
  KSizeF windowExt_{1.0, 1.0};
  KSizeF viewportExt_{1.0, 1.0};
};

}  // namespace quill
