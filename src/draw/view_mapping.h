#pragma once
// How a drawing view shows its drawing: an isotropic mapping in which, at zoom 1, the
// drawing's extent with a margin fits the window, zoom scales that picture, and the
// scroll bars pan over a region three times the drawing's size. The view owns one
// and asks it for the mapping of every paint and for every pixel conversion.

#include <cstdint>
#include <functional>
#include <utility>

#include "draw/geometry.h"

namespace quill {

class KDC;

class TViewMapping {
 public:
  /// Objects are kept within +-kCoordinateLimit logical units.
  static constexpr std::int32_t kCoordinateLimit = 50000;
  /// The scroller steps 10 x 10 pixels.
  static constexpr std::int32_t kScrollUnit = 10;

  /// The margin rule of a drawing view: 5 % of the larger side, at least one grid step.
  static TRect DrawingMargins(const TRect& extent, TPoint gridSpacing);
  /// The margin rule of a graph page: 1 % of the larger side.
  static TRect GraphPageMargins(const TRect& extent);

  /// The rule that turns the document's extent into the window; DrawingMargins with
  /// the default grid spacing unless the view sets another.
  void SetMarginRule(std::function<TRect(const TRect&)> rule) { addMargins_ = std::move(rule); }

  // --- State ----------------------------------------------------------------------
  double Zoom() const { return zoom_; }
  double PreviousZoom() const { return previousZoom_; }
  const TRect& LogicalWindow() const { return logicalWindow_; }
  const TRect& ScrollArea() const { return scrollArea_; }
  TPoint BaseScroll() const { return baseScroll_; }
  /// Scroll positions and ranges in scroll units; a range of -1 means no scrolling.
  TPoint ScrollPosition() const { return scrollPos_; }
  TPoint ScrollRange() const { return scrollRange_; }
  void SetScrollPosition(TPoint position);
  TPoint ClientSize() const { return client_; }

  // --- Mapping --------------------------------------------------------------------
  /// Sets the client area (pixels) the mapping fits into.
  void SetClientSize(TPoint size) { client_ = size; }
  TPoint ViewportExtent() const;
  TPoint ViewportOrigin() const;
  /// Puts the mapping of the present state into dc: isotropic, window at the logical
  /// window, viewport per zoom and scroll, transparent background.
  void PrepareDC(KDC& dc) const;
  TPoint PixelToLogical(TPoint pixel) const;
  TPoint LogicalToPixel(TPoint logical) const;
  TRect PixelToLogical(const TRect& pixels) const;
  TRect LogicalToPixel(const TRect& logical) const;

  // --- Layout and zoom --------------------------------------------------------------
  /// The logical window from the document's extent (margins, rounding to scroll units,
  /// clamping to the coordinate limit) and the scroll area around it.
  void ComputeLayout(const TRect& extent);
  /// The scroll ranges and the centred scroll positions for the present client size;
  /// nothing when the client area is empty.
  void ComputeRanges();
  /// Scrolls so that `region` (logical) is shown, centred as far as the range allows.
  void ScrollToRegion(const TRect& region);
  /// The whole drawing with its margin, centred in the window, at zoom 1.
  void ViewAll(const TRect& extent);
  /// Twice the zoom about the middle of the window; refused (false) when the visible
  /// region is less than two grid steps wide or high.
  bool ZoomIn(const TRect& extent, TPoint gridSpacing);
  /// Half the zoom about the middle of the window, but never further out than the
  /// coordinate-limit square filling the window.
  void ZoomOut(const TRect& extent);
  /// Shows `region` (logical) as large as the window allows; a region narrower or
  /// lower than one grid step is widened to it. False (nothing done) for an empty
  /// client area or a region without width or height.
  bool ZoomToRect(const TRect& region, const TRect& extent, TPoint gridSpacing);
  /// Back to the zoom, window and scroll position before the last zoom change; twice
  /// returns to where it started.
  void ViewPrevious();
  /// The client area in logical units.
  TRect VisibleRegion() const;

 private:
  void SaveState();
  void ClampScroll();
  void ScrollAreaFromWindow();

  std::function<TRect(const TRect&)> addMargins_ = [](const TRect& r) {
    return DrawingMargins(r, TPoint{100, 100});
  };
  double zoom_ = 1.0;
  double previousZoom_ = 1.0;
  TRect logicalWindow_{0, 0, 4096, 4096};
  TRect scrollArea_{-4096, -4096, 8192, 8192};
  TPoint baseScroll_{0, 0};
  TPoint scrollPos_{0, 0};
  TPoint scrollRange_{10, 10};
  TPoint client_{0, 0};
  // One level of View Previous.
  TPoint savedScroll_{0, 0};
  TRect savedWindow_{0, 0, 4096, 4096};
};

}  // namespace quill
