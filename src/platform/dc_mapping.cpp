/*
 * Validates extents and derives the per-axis scales that the header's inline ToDevice and
 * ToLogical use; isotropic mode shrinks the larger scale to the smaller.
 */
#include "platform/dc_mapping.h"

#include <cmath>

namespace quill {

namespace {

bool Usable(KSizeF e) {
  // Rejects NaN, infinities and zero on either axis; a negative extent is accepted and flips that
  // axis.
  return std::isfinite(e.cx) && std::isfinite(e.cy) && e.cx != 0.0 && e.cy != 0.0;
}

}  // namespace

bool KDCMapping::SetWindowExt(KSizeF e) {
  if (!Usable(e)) return false;
  windowExt_ = e;
  return true;
}

bool KDCMapping::SetViewportExt(KSizeF e) {
  if (!Usable(e)) return false;
  viewportExt_ = e;
  return true;
}

KSizeF KDCMapping::EffectiveViewportExt() const {
  switch (mode_) {
    case KMapMode::Text:
      // Text mode returns the window extent itself, which makes both ratios 1.
      return windowExt_;
    case KMapMode::Anisotropic:
      return viewportExt_;
    case KMapMode::Isotropic:
      break;
  }
  // For example, window 100 x 50 and viewport 400 x -100 give sx 4, sy -2 and s 2, so the
  // effective viewport is 200 x -100.
  const double sx = viewportExt_.cx / windowExt_.cx;
  const double sy = viewportExt_.cy / windowExt_.cy;
  const double s = std::min(std::fabs(sx), std::fabs(sy));
  return {std::copysign(s, sx) * windowExt_.cx, std::copysign(s, sy) * windowExt_.cy};
}

double KDCMapping::ScaleX() const {
  if (mode_ == KMapMode::Text) return 1.0;
  if (mode_ == KMapMode::Anisotropic) return viewportExt_.cx / windowExt_.cx;
  return EffectiveViewportExt().cx / windowExt_.cx;
}

double KDCMapping::ScaleY() const {
  if (mode_ == KMapMode::Text) return 1.0;
  if (mode_ == KMapMode::Anisotropic) return viewportExt_.cy / windowExt_.cy;
  return EffectiveViewportExt().cy / windowExt_.cy;
}

KRectF KDCMapping::ToDevice(const KRectF& r) const {
  // A negative scale can swap the mapped corners; Normalised puts them back in order.
  return KRectF(ToDevice(KPointF{r.left, r.top}), ToDevice(KPointF{r.right, r.bottom}))
      .Normalised();
}

KRectF KDCMapping::ToLogical(const KRectF& r) const {
  return KRectF(ToLogical(KPointF{r.left, r.top}), ToLogical(KPointF{r.right, r.bottom}))
      .Normalised();
}

}  // namespace quill
