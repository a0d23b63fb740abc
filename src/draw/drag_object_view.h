#pragma once
// The view of a drawing document: shows the drawing through the view mapping (zoom and
// scroll), turns mouse events in pixels into the document's mouse entry points in
// logical units, drags rubber-band selections and the zoom-area rectangle, and carries
// out and enables the edit and view commands. Its window (Qt side) keeps a picture of
// the page and paints the overlay (handles, drag feedback, rubber bands) over it; the
// page is drawn again only when the drawing or the mapping changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/drag_codes.h"
#include "draw/drag_notice.h"
#include "draw/view_manipulator.h"
#include "draw/view_mapping.h"
#include "platform/dc_types.h"
#include "platform/font_description.h"
#include "platform/view.h"

namespace quill {

class KDC;
class TDragObjectDocument;

class TDragObjectView : public KView, public TDragDocumentListener {
 public:
  /// What the window does for the view.
  struct TDragWindow {
    /// The page must be drawn again (and the overlay over it).
    std::function<void()> invalidatePage;
    /// Only the overlay changed.
    std::function<void()> updateOverlay;
    /// Shows a cursor resource (0: the default cursor).
    std::function<void(std::int32_t cursor)> setCursor;
    /// The scroll ranges or positions changed.
    std::function<void()> scrollChanged;
    /// Shows a popup menu of these commands at the pixel.
    std::function<void(const std::vector<std::int32_t>& commands, TPoint pixel)> popup;
  };

  explicit TDragObjectView(TDragObjectDocument& document);
  ~TDragObjectView() override;

  TDragObjectDocument& DragDocument() const { return drag_; }
  TViewMapping& Mapping() { return mapping_; }
  const TViewMapping& Mapping() const { return mapping_; }
  void SetDragWindow(TDragWindow window) { dragWindow_ = std::move(window); }

  // --- Mouse (pixels of the client area) ---------------------------------------------------
  void LeftButtonDown(std::uint32_t keys, TPoint pixel);
  void MouseMove(std::uint32_t keys, TPoint pixel);
  void LeftButtonUp(std::uint32_t keys, TPoint pixel);
  /// With a zoom-area rectangle being dragged, the double click anchors it anew;
  /// otherwise it goes to the drawing.
  void LeftDoubleClick(std::uint32_t keys, TPoint pixel);
  /// Goes to the running command.
  void RightDoubleClick(std::uint32_t keys, TPoint pixel);
  /// A zoom-area rectangle is being dragged (or waits for its press).
  bool ManipulatorActive() const { return manipulator_ && manipulator_->IsActive(); }
  /// The popup's commands at the pixel (shown through the window); none while a
  /// command runs.
  std::vector<std::int32_t> RightButtonDown(std::uint32_t keys, TPoint pixel);
  /// Esc: cancels a running command and a zoom-area drag.
  void CancelMouse();
  /// While the mouse is held outside the window, the window scrolls towards it a step at
  /// a time (unless the running command switched that off); true when a step was taken,
  /// so the window goes on calling it.
  bool AutoScrollStep(TPoint pixel);
  bool AutoScrollOn() const { return autoScroll_; }
  /// The handle size in logical units.
  float HitTolerance() const;
  /// Half the handle size in pixels of the window, as its screen shows handles.
  void SetHandleHalfSize(double pixels) { handleHalfSize_ = pixels; }
  bool IsCapturing() const { return capturing_; }
  bool IsRubberBand() const { return rubberBand_; }
  const KViewManipulator* Manipulator() const { return manipulator_.get(); }

  // --- Read-out box --------------------------------------------------------------------------
  /// The delay (ms) after which the running command's read-out box shows; -1: none.
  std::int32_t ReadoutDelay() const;
  /// The read-out lines for the mouse's last place (offsets from the press, or the
  /// position); empty when no command shows one.
  std::vector<std::string> ReadoutLines() const;
  /// The read-out box as the window shows it.
  struct TReadoutBox {
    std::vector<std::string> lines;
    KRectF box;    ///< the window's pixels
    KPointF text;  ///< where the first line starts
    double lineHeight = 0.0;
    bool opaque = true;
  };
  /// The box of the running command's read-out, placed by the command's rule and
  /// measured on dc (the window's pixels); none when there is no read-out or its point
  /// lies outside the window.
  std::optional<TReadoutBox> ReadoutBox(KDC& dc) const;
  /// Draws the read-out box on dc (the window's pixels): white with black text when the
  /// document shows it opaque, else its text inverting what lies under it.
  void PaintReadout(KDC& dc) const;

  // --- Painting ----------------------------------------------------------------------------
  /// The overlay over the page: selection handles, the running command's feedback, the
  /// rubber band; dc has the window's pixels (the mapping is set here).
  void PaintOverlay(KDC& dc) const;
  /// The background under the drawing on dc (mapped by the view): the grid dots when the
  /// document shows them, and on the screen the dashed frame of the coordinate limit.
  void DrawBackground(KDC& dc, bool printing) const;

  // --- View mapping and zoom -----------------------------------------------------------------
  /// The client area changed size: the zoom stays, the middle of the view stays in view.
  void Resize(std::int32_t width, std::int32_t height);
  /// Scroll positions in scroll units.
  void ScrollTo(TPoint position);
  void ViewAll();
  bool ZoomIn();
  void ZoomOut();
  void ViewPrevious();
  /// Starts the zoom-area rubber band.
  void BeginViewArea();
  bool ZoomToRect(const TRect& region);

  /// The drawing's extent that View All shows.
  virtual TRect DrawingExtent() const;

  void OnDragNotice(const TDragNotice& notice) override;

 protected:
  /// After every change of zoom or scroll.
  virtual void ZoomChanged() {}
  /// The mouse is at a logical point (no button held, or a command running).
  virtual void MouseAt(TPoint /*logical*/) {}
  /// Runs a menu command through the document's command handler (or the zoom area).
  void MenuCommand(std::int32_t id);
  void InvalidatePage();
  void UpdateOverlay();

 private:
  /// Arial of 16 pixels.
  static KFontDescription ReadoutFont();
  void RegisterCommands();
  /// A mouse move; `force` passes it to the running command even where it did not move.
  void MoveMouse(TPoint pixel, bool force);
  void EndCapture();
  void ApplyZoomChange();
  void SetCursor(std::int32_t cursor);
  TPoint ToLogical(TPoint pixel) const;
  /// The pixel held inside the client area.
  TPoint ClampToClient(TPoint pixel) const;
  /// Whether some selected object lacks flag.
  bool SelectionLacks(std::uint32_t flag) const;

  TDragObjectDocument& drag_;
  TViewMapping mapping_;
  TDragWindow dragWindow_;
  bool capturing_ = false;
  bool rubberBand_ = false;
  TPoint anchorPoint_;
  TPoint lastPoint_;
  TPoint lastPixel_;  // where the mouse was last, in the window (clamped while held)
  bool autoScroll_ = true;
  std::int32_t cursor_ = 0;
  double handleHalfSize_ = kHandleHalfSize96;
  std::unique_ptr<KViewManipulator> manipulator_;
};

}  // namespace quill
