#pragma once
// Temporary mouse modes of a drawing view. The one in use is the zoom-area rubber band:
// the user drags a rectangle and the view zooms onto it.

#include <cstdint>
#include <functional>
#include <utility>

#include "draw/geometry.h"

namespace quill {

class KDC;

class KViewManipulator {
 public:
  /// A manipulator that goes while active is cancelled first.
  virtual ~KViewManipulator();
  virtual void Start() { active_ = true; }
  /// Inactive; the view scrolls automatically again.
  virtual void Cancel();
  virtual void MouseDown(TPoint point) {
    anchor_ = current_ = point;
    pressed_ = true;
  }
  virtual void MouseMove(TPoint point) {
    if (pressed_) current_ = point;
  }
  /// Inactive; the view scrolls automatically again.
  virtual void MouseUp();
  /// A double click (the second press of one) anchors the rectangle there.
  virtual void DoubleClick(TPoint point);
  /// How the manipulator switches the view's automatic scrolling.
  void SetAutoScroll(std::function<void(bool)> autoScroll) { autoScroll_ = std::move(autoScroll); }
  /// The dotted rectangle from the anchor to the current point (logical units).
  virtual void DrawFeedback(KDC& dc) const;
  virtual std::int32_t Cursor() const { return 0; }

  bool IsActive() const { return active_; }
  bool IsPressed() const { return pressed_; }
  TRect Rectangle() const { return TRect(anchor_, current_).Normalized(); }

 protected:
  void AutoScroll(bool on) const {
    if (autoScroll_) autoScroll_(on);
  }

  std::function<void(bool)> autoScroll_;
  bool active_ = false;
  bool pressed_ = false;
  TPoint anchor_;
  TPoint current_;
};

/// View Area: on release the view zooms onto the dragged rectangle.
class KZoomAreaVwManip : public KViewManipulator {
 public:
  explicit KZoomAreaVwManip(std::function<void(const TRect&)> zoomToRect)
      : zoomToRect_(std::move(zoomToRect)) {}
  /// The view does not scroll by itself while the rectangle is dragged.
  void Start() override;
  void MouseUp() override;
  std::int32_t Cursor() const override;

 private:
  std::function<void(const TRect&)> zoomToRect_;
};

/// The dotted inverting rectangle of rubber bands (logical units).
void DrawRubberRect(KDC& dc, const TRect& rect);

}  // namespace quill
