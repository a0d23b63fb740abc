/*
 * Turns window mouse events in pixels into logical points and sends them, in order of precedence,
 * to an active view manipulator (the zoom-area tool), to a rubber-band selection, or to the
 * document and its command handler. Painting overlays the selection handles, the feedback of the
 * running command, the rubber band, the manipulator and a read-out box, and draws a dot grid
 * behind. Zooming and scrolling go through mapping_, and each window effect goes through an
 * optional dragWindow_ callback. capturing_ is set by a press, a double click or a begin-capture
 * notice, and it is cleared only through EndCapture.
 */
#include "draw/drag_object_view.h"

#include <algorithm>
#include <cmath>

#include "draw/command_handler.h"
#include "draw/drag_clipboard.h"
#include "draw/drag_codes.h"
#include "draw/drag_object_document.h"
#include "platform/command_ids.h"
#include "platform/kdc.h"
#include "platform/posted_calls.h"

namespace quill {

TDragObjectView::TDragObjectView(TDragObjectDocument& document) : KView(document), drag_(document) {
  // The view listens for its whole lifetime, and the destructor removes it, so the document never
  // calls a destroyed view.
  drag_.AddListener(this);
  RegisterCommands();
}

TDragObjectView::~TDragObjectView() {
  drag_.RemoveListener(this);
}

void TDragObjectView::RegisterCommands() {
  TCommandHandler& handler = drag_.Handler();
  // The lock is checked each time a command runs or is enabled, not when the command is
  // registered.
  const auto unlocked = [this] { return !drag_.IsLocked(); };
  OnCommand(cmd::kEditUndo, [this, &handler, unlocked] {
    if (!unlocked()) return;
    // Undo and redo drop any manipulator first, so a zoom-area drag does not outlive the change.
    manipulator_.reset();
    handler.Undo();
  });
  OnEnable(cmd::kEditUndo, [&handler, unlocked](KCommandEnabler& ce) {
    ce.Enable(handler.CanUndo() && unlocked());
  });
  OnCommand(cmd::kEditRedo, [this, &handler, unlocked] {
    if (!unlocked()) return;
    manipulator_.reset();
    handler.Redo();
  });
  OnEnable(cmd::kEditRedo, [&handler, unlocked](KCommandEnabler& ce) {
    ce.Enable(handler.CanRedo() && unlocked());
  });
  struct TEditCommand {
    int id;
    std::function<bool()> enabled;
  };
  // Paste needs the handler's CanPaste and no clipboard object marked kDragNeverPasted; an empty
  // clipboard passes the second test and leaves the decision to CanPaste.
  const auto pasteable = [&handler] {
    const auto& objects = TDragClipboard::Global().Objects();
    return handler.CanPaste() && std::none_of(objects.begin(), objects.end(), [](const auto& o) {
             return o->HasFlag(kDragNeverPasted);
           });
  };
  // Copy is the only one of these that stays enabled in a locked document.
  const TEditCommand edits[] = {
      {cmd::kEditCut, [this, unlocked] { return SelectionLacks(kDragNeverCut) && unlocked(); }},
      {cmd::kEditCopy, [this] { return SelectionLacks(kDragNoCopy); }},
      {cmd::kEditPaste, [pasteable, unlocked] { return pasteable() && unlocked(); }},
      {cmd::kEditDelete, [this, unlocked] { return SelectionLacks(kDragAttached) && unlocked(); }},
      {cmd::kRotate, [this, unlocked] { return SelectionLacks(kDragIgnoreRotate) && unlocked(); }},
      {cmd::kFlip, [this, unlocked] { return SelectionLacks(kDragIgnoreFlip) && unlocked(); }},
  };
  for (const TEditCommand& edit : edits) {
    const int id = edit.id;
    // The condition is copied into each handler because the local array is gone once registration
    // ends.
    const std::function<bool()> enabled = edit.enabled;
    // The condition is checked again at run time, so a command that arrives while disabled does
    // nothing.
    OnCommand(id, [this, id, enabled] {
      if (enabled()) MenuCommand(id);
    });
    OnEnable(id, [enabled](KCommandEnabler& ce) { ce.Enable(enabled()); });
  }
  OnCommand(cmd::kViewAll, [this] { ViewAll(); });
  OnCommand(cmd::kViewArea, [this] { BeginViewArea(); });
  OnCommand(cmd::kViewPrevious, [this] { ViewPrevious(); });
  OnCommand(cmd::kZoomIn, [this] { ZoomIn(); });
  OnCommand(cmd::kZoomOut, [this] { ZoomOut(); });
  OnCommand(cmd::kRedraw, [this] { InvalidatePage(); });
  OnCommand(cmd::kCancelMouse, [this] { CancelMouse(); });
}

// True when at least one selected object lacks the flag, so an empty selection disables these
// commands. For example, if one of two selected objects has kDragNeverCut, Cut stays enabled.
bool TDragObjectView::SelectionLacks(std::uint32_t flag) const {
  const KDragList& selection = drag_.Container().Selection();
  return std::any_of(selection.begin(), selection.end(),
                     [flag](const TDragObject* o) { return !o->HasFlag(flag); });
}

void TDragObjectView::MenuCommand(std::int32_t id) {
  manipulator_.reset();
  // View Area starts the zoom manipulator here instead of going to the handler.
  if (id == cmd::kViewArea) {
    BeginViewArea();
    return;
  }
  drag_.Handler().ExecuteMenuCommand(id);
  UpdateOverlay();
}

void TDragObjectView::InvalidatePage() {
  if (dragWindow_.invalidatePage) dragWindow_.invalidatePage();
}

void TDragObjectView::UpdateOverlay() {
  if (dragWindow_.updateOverlay) dragWindow_.updateOverlay();
}

void TDragObjectView::SetCursor(std::int32_t cursor) {
  // The window is called only when the cursor really changes.
  if (cursor == cursor_) return;
  cursor_ = cursor;
  if (dragWindow_.setCursor) dragWindow_.setCursor(cursor);
}

TPoint TDragObjectView::ToLogical(TPoint pixel) const {
  return mapping_.PixelToLogical(pixel);
}

TPoint TDragObjectView::ClampToClient(TPoint pixel) const {
  // Clamps into [0, size - 1]; for a client of zero size, both coordinates become 0.
  const TPoint c = mapping_.ClientSize();
  return {std::clamp(pixel.x, 0, std::max(0, c.x - 1)),
          std::clamp(pixel.y, 0, std::max(0, c.y - 1))};
}

// Converts the handle half-size in pixels to logical units. For example, a logical window 1000
// wide shown on 500 pixels gives 2 units per pixel, so a half size of 3 gives a tolerance of 6.
// The max(1) guards against an empty viewport.
float TDragObjectView::HitTolerance() const {
  const double perPixel = static_cast<double>(mapping_.LogicalWindow().Width()) /
                          std::max(1, mapping_.ViewportExtent().x);
  return static_cast<float>(handleHalfSize_ * perPixel);
}

// --- Mouse ------------------------------------------------------------------------------------

void TDragObjectView::LeftButtonDown(std::uint32_t keys, TPoint pixel) {
  capturing_ = true;
  lastPixel_ = pixel;
  const TPoint p = ToLogical(pixel);
  anchorPoint_ = lastPoint_ = p;
  // An active manipulator takes the press, and the document never sees it.
  if (manipulator_ && manipulator_->IsActive()) {
    manipulator_->MouseDown(p);
    UpdateOverlay();
    return;
  }
  const bool taken = drag_.MouseDown(keys, p, HitTolerance());
  // A rubber band starts only when no command took the press and the document is unlocked.
  rubberBand_ = !taken && !drag_.IsLocked();
  UpdateOverlay();
}

void TDragObjectView::MouseMove(std::uint32_t /*keys*/, TPoint pixel) {
  MoveMouse(pixel, false);
}

void TDragObjectView::MoveMouse(TPoint pixel, bool force) {
  // While capturing, the pixel is clamped so that the logical point stays inside the visible
  // client area.
  lastPixel_ = capturing_ ? ClampToClient(pixel) : pixel;
  const TPoint p = ToLogical(lastPixel_);
  // Hover path (no capture, no running command): the cursor comes from the objects in ordinal
  // order, starting at 1, and the first nonzero cursor wins.
  if (!capturing_ && !drag_.Handler().ActiveCommand()) {
    if (manipulator_ && manipulator_->IsActive()) {
      SetCursor(manipulator_->Cursor());
    } else {
      // The cursor of the first object that has one here.
      std::int32_t cursor = 0;
      const TDragDocImplementBase& box = drag_.Container();
      for (std::int32_t i = 1; i <= box.Count() && cursor == 0; ++i)
        cursor = box.Object(i)->GetCursor(p, HitTolerance());
      SetCursor(cursor);
    }
    MouseAt(p);
    return;
  }
  if (manipulator_ && manipulator_->IsActive()) {
    manipulator_->MouseMove(p);
    UpdateOverlay();
  } else if (rubberBand_) {
    lastPoint_ = p;
    UpdateOverlay();
  } else {
    lastPoint_ = p;
    drag_.MouseMove(p, force);
  }
  MouseAt(p);
}

void TDragObjectView::LeftButtonUp(std::uint32_t /*keys*/, TPoint pixel) {
  // A release without a capture is ignored.
  if (!capturing_) return;
  const TPoint p = ToLogical(ClampToClient(pixel));
  bool ended = true;
  if (manipulator_ && manipulator_->IsActive()) {
    // The manipulator is moved to the release point before MouseUp so it ends where the mouse
    // ended; it is kept while it still reports itself active.
    manipulator_->MouseMove(p);
    manipulator_->MouseUp();
    if (!manipulator_->IsActive()) {
      manipulator_.reset();
      SetCursor(0);
    }
  } else if (rubberBand_) {
    rubberBand_ = false;
    // Normalized, so dragging up and to the left selects the same area as dragging down and to the
    // right.
    drag_.Container().SelectInRect(TRect(anchorPoint_, p).Normalized());
  } else {
    // A false result keeps the capture, because the command is still running.
    ended = drag_.MouseUp(p);
  }
  if (ended) EndCapture();
  UpdateOverlay();
}

void TDragObjectView::LeftDoubleClick(std::uint32_t /*keys*/, TPoint pixel) {
  // Only a capture that this double click started is ended afterwards; a capture that was already
  // held stays.
  const bool began = !capturing_;
  capturing_ = true;
  const TPoint p = ToLogical(pixel);
  if (ManipulatorActive()) {
    // The rectangle is dragged on from here, so the press holds the mouse.
    manipulator_->DoubleClick(p);
    anchorPoint_ = lastPoint_ = p;
    lastPixel_ = pixel;
    UpdateOverlay();
    return;
  }
  drag_.DoubleClick(p, HitTolerance());
  if (began) EndCapture();
  UpdateOverlay();
}

void TDragObjectView::RightDoubleClick(std::uint32_t /*keys*/, TPoint pixel) {
  drag_.RightDoubleClick(ToLogical(pixel));
  UpdateOverlay();
}

std::vector<std::int32_t> TDragObjectView::RightButtonDown(std::uint32_t keys, TPoint pixel) {
  std::vector<std::int32_t> ids = drag_.QueryPopup(keys, ToLogical(pixel), HitTolerance());
  // While capturing, the popup ids are queried but no menu is shown, and the result is empty.
  if (capturing_) return {};
  if (!ids.empty() && dragWindow_.popup) dragWindow_.popup(ids, pixel);
  return ids;
}

void TDragObjectView::CancelMouse() {
  // The page is repainted only when a running command was actually cancelled.
  const bool cancelled = drag_.Handler().CancelActive();
  if (manipulator_) {
    manipulator_->Cancel();
    manipulator_.reset();
    SetCursor(0);
  }
  rubberBand_ = false;
  EndCapture();
  if (cancelled) InvalidatePage();
  UpdateOverlay();
}

void TDragObjectView::EndCapture() {
  capturing_ = false;
}

// --- Notifications -----------------------------------------------------------------------------

void TDragObjectView::OnDragNotice(const TDragNotice& notice) {
  switch (notice.code) {
    case vnDragToggleHandles:
    case vnDragFeedback:
    case vnDragUpdate:
      UpdateOverlay();
      break;
    case vnDragSetCursor:
      SetCursor(notice.value);
      break;
    case vnDragInvalidate:
      InvalidatePage();
      break;
    case vnDragEndCapture:
      EndCapture();
      break;
    case vnDragBeginCapture:
      capturing_ = true;
      break;
    case vnDragAutoScroll:
      autoScroll_ = notice.value != 0;
      break;
    case vnDragShowRect:
      if (notice.rect) {
        // The shown area is the rectangle widened by twice its size on every side: a rectangle
        // spanning x 100..110 is shown over 80..130, five times its width.
        const TRect r = notice.rect->Normalized();
        ZoomToRect({r.left - 2 * r.Width(), r.top - 2 * r.Height(), r.right + 2 * r.Width(),
                    r.bottom + 2 * r.Height()});
      }
      // The window that shows it comes forward.
      platform::Posted().Post(platform::kMsgActivateChild, static_cast<const KView*>(this));
      break;
    default:
      break;
  }
}

// --- Read-out box
// ----------------------------------------------------------------------------------

std::int32_t TDragObjectView::ReadoutDelay() const {
  const TMouseCommand* command = drag_.Handler().ActiveCommand();
  // -1 means no read-out: there is no running command, or its readout level is below the
  // document's MinStatusSteps.
  if (command == nullptr || command->GetReadoutLevel() < drag_.MinStatusSteps()) return -1;
  return command->GetReadoutDelay();
}

std::vector<std::string> TDragObjectView::ReadoutLines() const {
  const TMouseCommand* command = drag_.Handler().ActiveCommand();
  // ReadoutDelay is negative when command is null, so command is used only when it exists.
  if (!capturing_ || ReadoutDelay() < 0) return {};
  return command->FormatReadout(lastPoint_);
}

std::optional<TDragObjectView::TReadoutBox> TDragObjectView::ReadoutBox(KDC& dc) const {
  const TMouseCommand* command = drag_.Handler().ActiveCommand();
  std::vector<std::string> lines = ReadoutLines();
  if (command == nullptr || lines.empty()) return std::nullopt;
  const TPoint at = mapping_.LogicalToPixel(command->ReadoutPoint(lastPoint_));
  const TPoint client = mapping_.ClientSize();
  // No box is shown when the read-out point falls outside the client area.
  if (at.x < 0 || at.y < 0 || at.x >= client.x || at.y >= client.y) return std::nullopt;
  // The font is selected only to measure the layout, and the DC is put back before placing the
  // box.
  const int level = dc.SaveDC();
  dc.SelectFont(ReadoutFont());
  const KReadoutLayout layout = command->ReadoutLayout(dc, lines);
  dc.RestoreDC(level);
  TReadoutBox shown;
  shown.lines = std::move(lines);
  shown.lineHeight = layout.lineHeight;
  shown.opaque = drag_.OpaqueReadout();
  // Placed at the point, but kept inside the window, where it can be read.
  double x = at.x;
  double y = at.y;
  // The box is pushed left or up when it would pass two pixels inside the right or bottom edge,
  // and then right or down when it would pass the left or top edge, so the left and top edges win
  // for an oversized box. For example, with a client 400 wide, at.x 390 and box.right 50, x
  // becomes 348.
  x -= std::max(0.0, x + layout.box.right - (client.x - 2));
  y -= std::max(0.0, y + layout.box.bottom - (client.y - 2));
  x += std::max(0.0, -(x + layout.box.left));
  y += std::max(0.0, -(y + layout.box.top));
  shown.box = {layout.box.left + x, layout.box.top + y, layout.box.right + x,
               layout.box.bottom + y};
  shown.text = {layout.text.x + x, layout.text.y + y};
  return shown;
}

// One fixed font serves both measuring and painting, so the painted text fits the measured layout.
KFontDescription TDragObjectView::ReadoutFont() {
  KFontDescription font;
  font.faceName = "Arial";
  font.height = 16;
  font.weight = 400;
  return font;
}

void TDragObjectView::PaintReadout(KDC& dc) const {
  const std::optional<TReadoutBox> shown = ReadoutBox(dc);
  if (!shown) return;
  const int level = dc.SaveDC();
  dc.SelectFont(ReadoutFont());
  dc.SetTextAlign({KHAlign::Left, KVAlign::Top});
  dc.SetBackgroundMode(KBackgroundMode::Transparent);
  if (shown->opaque) {
    dc.FillRect(shown->box, kWhite);
    dc.SetTextColour(kBlack);
  } else {
    // White text combined by exclusive-or: the page shows through, the text inverts it.
    dc.SetRasterOp(KRasterOp::Xor);
    dc.SetTextColour(kWhite);
  }
  for (std::size_t i = 0; i < shown->lines.size(); ++i) {
    // Each line sits lineHeight below the one before it, starting at the placed text point.
    dc.TextOut({shown->text.x, shown->text.y + static_cast<double>(i) * shown->lineHeight},
               shown->lines[i]);
  }
  dc.RestoreDC(level);
}

// --- Painting ------------------------------------------------------------------------------------

void TDragObjectView::PaintOverlay(KDC& dc) const {
  const int level = dc.SaveDC();
  // The mapping is applied so objects and commands draw in logical units; handles come first, then
  // the command feedback, then the rubber band, then the manipulator.
  mapping_.PrepareDC(dc);
  for (const TDragObject* o : drag_.Container().Selection())
    o->DrawSelection(dc);
  if (const TMouseCommand* command = drag_.Handler().ActiveCommand()) command->DrawFeedback(dc);
  // The rubber band is drawn only while the press is still held.
  if (rubberBand_ && capturing_) DrawRubberRect(dc, TRect(anchorPoint_, lastPoint_).Normalized());
  if (manipulator_) manipulator_->DrawFeedback(dc);
  dc.RestoreDC(level);
}

void TDragObjectView::DrawBackground(KDC& dc, bool printing) const {
  const TPoint spacing = drag_.Container().GetGridSpacing();
  const KRectF box = dc.GetClipBox().Normalised();
  // Pixels per logical unit; both max(1) guards keep the ratio finite.
  const double perUnit = static_cast<double>(std::max(1, mapping_.ViewportExtent().x)) /
                         std::max(1, mapping_.LogicalWindow().Width());
  // Dots closer than a few pixels would only grey the background over.
  constexpr double kMinDotGap = 4.0;
  // Grid dots appear only when the grid is on, both spacings are positive, and dots are at least 4
  // pixels apart. For example, spacing 10 at 0.3 pixels per unit gives 3 pixels, so no grid is
  // drawn.
  if (drag_.ShowGrid() != 0 && spacing.x > 0 && spacing.y > 0 &&
      std::min(spacing.x, spacing.y) * perUnit >= kMinDotGap) {
    constexpr KColour kDot{192, 192, 192};
    const double sx = spacing.x;
    const double sy = spacing.y;
    // Only dots inside the area painted.
    for (double x = std::ceil(box.left / sx) * sx; x <= box.right; x += sx) {
      for (double y = std::ceil(box.top / sy) * sy; y <= box.bottom; y += sy)
        dc.SetPixel({x, y}, kDot);
    }
  }
  constexpr double kL = TViewMapping::kCoordinateLimit;
  // The frame shows only when the view reaches the limit.
  const bool inside = box.left > -kL && box.right < kL && box.top > -kL && box.bottom < kL;
  // The dashed frame at plus or minus kCoordinateLimit is drawn only on screen, and only when the
  // clip box reaches the limit on some side.
  if (printing || inside) return;
  const int level = dc.SaveDC();
  dc.SelectPen(KPen{KPenStyle::Dash, 0.0, kBlack, false});
  dc.SelectBrush(KBrush::HollowBrush());
  dc.Rectangle(KRectF(-kL, -kL, kL, kL));
  dc.RestoreDC(level);
}

// --- Zoom ----------------------------------------------------------------------------------------

TRect TDragObjectView::DrawingExtent() const {
  return drag_.Container().GetExtent();
}

void TDragObjectView::ApplyZoomChange() {
  InvalidatePage();
  if (dragWindow_.scrollChanged) dragWindow_.scrollChanged();
  ZoomChanged();
}

void TDragObjectView::Resize(std::int32_t width, std::int32_t height) {
  // A running command is cancelled because its logical points are about to map to other pixels.
  drag_.Handler().CancelActive();
  // A view counts as untouched while it is at zoom 1 and at its base scroll position.
  const bool untouched =
      mapping_.Zoom() == 1.0 && mapping_.ScrollPosition() == mapping_.BaseScroll();
  const TRect before = mapping_.VisibleRegion();
  mapping_.SetClientSize({width, height});
  if (untouched || mapping_.ClientSize().x <= 0 || before.Width() <= 0) {
    // A view that was never zoomed or scrolled keeps showing the whole drawing.
    mapping_.ComputeLayout(DrawingExtent());
    mapping_.ComputeRanges();
    mapping_.ScrollToRegion(mapping_.LogicalWindow());
  } else {
    // The zoom stays and the middle of the view stays where it was.
    mapping_.ComputeRanges();
    const TRect now = mapping_.VisibleRegion();
    // Integer halves: for a region 101 wide starting at 0, the centre is at 50.
    const TPoint centre{before.left + before.Width() / 2, before.top + before.Height() / 2};
    mapping_.ScrollToRegion({centre.x - now.Width() / 2, centre.y - now.Height() / 2,
                             centre.x - now.Width() / 2 + now.Width(),
                             centre.y - now.Height() / 2 + now.Height()});
  }
  ApplyZoomChange();
}

void TDragObjectView::ScrollTo(TPoint position) {
  // Scrolling to the current position does nothing at all.
  if (position == mapping_.ScrollPosition()) return;
  mapping_.SetScrollPosition(position);
  InvalidatePage();
  if (dragWindow_.scrollChanged) dragWindow_.scrollChanged();
  // A running command (or rubber band) follows the scrolled contents: the mouse now
  // points at another place of the drawing.
  if (capturing_) MoveMouse(lastPixel_, true);
}

bool TDragObjectView::AutoScrollStep(TPoint pixel) {
  if (!capturing_ || !autoScroll_) return false;
  const TPoint client = mapping_.ClientSize();
  // One scroll unit per step, more the further out the mouse is.
  auto step = [](std::int32_t at, std::int32_t size) {
    // One unit per step inside a 32-pixel band beyond the edge, plus one for each further 32
    // pixels: x = -70 gives -3, and x = size + 10 gives 1.
    if (at < 0) return -(1 + (-at) / 32);
    if (at >= size) return 1 + (at - size) / 32;
    return 0;
  };
  const TPoint delta{step(pixel.x, client.x), step(pixel.y, client.y)};
  if (delta.x == 0 && delta.y == 0) return false;
  const TPoint before = mapping_.ScrollPosition();
  ScrollTo({before.x + delta.x, before.y + delta.y});
  // Reports whether the scroll position really changed, since the mapping may stop at its range.
  return !(mapping_.ScrollPosition() == before);
}

void TDragObjectView::ViewAll() {
  // Every zoom change cancels the running command first, because its feedback was drawn under the
  // old mapping.
  drag_.Handler().CancelActive();
  mapping_.ViewAll(DrawingExtent());
  ApplyZoomChange();
}

bool TDragObjectView::ZoomIn() {
  drag_.Handler().CancelActive();
  const bool done = mapping_.ZoomIn(DrawingExtent(), drag_.Container().GetGridSpacing());
  // ZoomIn may refuse, for example at its limit; in that case nothing is repainted.
  if (done) ApplyZoomChange();
  return done;
}

void TDragObjectView::ZoomOut() {
  drag_.Handler().CancelActive();
  mapping_.ZoomOut(DrawingExtent());
  ApplyZoomChange();
}

void TDragObjectView::ViewPrevious() {
  drag_.Handler().CancelActive();
  mapping_.ViewPrevious();
  ApplyZoomChange();
}

void TDragObjectView::BeginViewArea() {
  drag_.Handler().CancelActive();
  // The manipulator reports its chosen rectangle back through ZoomToRect and switches autoscroll
  // on and off itself.
  manipulator_ = std::make_unique<KZoomAreaVwManip>([this](const TRect& r) { ZoomToRect(r); });
  manipulator_->SetAutoScroll([this](bool on) { autoScroll_ = on; });
  manipulator_->Start();
  SetCursor(manipulator_->Cursor());
  UpdateOverlay();
}

bool TDragObjectView::ZoomToRect(const TRect& region) {
  const bool done =
      mapping_.ZoomToRect(region, DrawingExtent(), drag_.Container().GetGridSpacing());
  if (done) ApplyZoomChange();
  return done;
}

}  // namespace quill
