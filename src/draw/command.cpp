/*
 * Provides coordinate helpers that keep command results within plus or minus kCommandLimit, and
 * the behaviour all commands share. TCommand reaches the views and the document through its
 * container, so with no container its notices and status calls do nothing. TMouseCommand takes a
 * snapshot of the selection when it starts and snaps points to the grid when snapping is on. It
 * builds the pointer read-out: FormatReadout gives the texts and ReadoutLayout measures their box.
 */
#include "draw/command.h"

#include <algorithm>
#include <cmath>

#include "draw/drag_codes.h"
#include "draw/drag_doc_implement_base.h"
#include "draw/drag_object_document.h"
#include "platform/kdc.h"

namespace quill {

TPoint SnapToGrid(TPoint p, TPoint g) {
  const auto snap = [](std::int32_t v, std::int32_t step) {
    if (step <= 0) return v;
    // Rounds half up to the nearest multiple: with step 100, 149 gives 100, 150 gives 200 and -150
    // gives -100.
    auto s = static_cast<std::int32_t>(std::floor(static_cast<double>(v) / step + 0.5) * step);
    // A multiple that lands past the limit moves one step back inside it.
    if (s < -kCommandLimit) s += step;
    if (s > kCommandLimit) s -= step;
    return s;
  };
  return {snap(p.x, g.x), snap(p.y, g.y)};
}

TPoint ClampOffset(TPoint d, const TRect& r) {
  const auto clamp = [](std::int32_t v, std::int32_t low, std::int32_t high) {
    // Each check shortens v so the moved edge sits exactly on the limit. With limit L, high L-10
    // and v 30, high+v is L+20, so v becomes 10.
    if (low + v <= -kCommandLimit) v -= low + v + kCommandLimit;
    if (high + v > kCommandLimit) v -= high + v - kCommandLimit;
    return v;
  };
  return {clamp(d.x, r.left, r.right), clamp(d.y, r.top, r.bottom)};
}

TRect UnionOfBounds(const KDragList& objects) {
  if (objects.IsEmpty()) return {};
  TRect box = objects[0]->GetBoundingRect();
  // The first box is unioned again, which leaves it unchanged.
  for (const TDragObject* o : objects)
    box = box.Union(o->GetBoundingRect());
  return box;
}

// --- TCommand ------------------------------------------------------------------------------

TCommand::~TCommand() {
  if (active_) {
    Notify(vnDragSetCursor, kCursorDefault);
    Notify(vnDragAutoScroll, 1);
  }
}

void TCommand::Notify(std::int32_t code, std::int32_t value) const {
  if (container_ != nullptr) container_->NotifyAll({code, std::nullopt, value});
}

void TCommand::FeedbackChanged() const {
  Notify(vnDragFeedback);
}

TDragObjectDocument* TCommand::Document() const {
  return container_ != nullptr ? container_->Owner() : nullptr;
}

// --- TMouseCommand -------------------------------------------------------------------------

void TMouseCommand::Do() {
  // Flushing first keeps a second Do from listing objects twice.
  objects_.Flush();
  if (container_ != nullptr) {
    for (TDragObject* o : container_->Selection())
      objects_.Append(o);
  }
  // The command is active even without a container, with an empty snapshot.
  active_ = true;
}

bool TMouseCommand::CanSnap() const {
  return container_ != nullptr && container_->Snap();
}

TPoint TMouseCommand::GetGridSpacing() const {
  return container_ != nullptr ? container_->GetGridSpacing() : TPoint{100, 100};
}

TPoint TMouseCommand::Snapped(TPoint p) const {
  return CanSnap() ? SnapToGrid(p, GetGridSpacing()) : p;
}

std::vector<std::string> TMouseCommand::FormatReadout(TPoint point) const {
  const TDragObjectDocument* document = Document();
  if (document == nullptr) return {};
  const bool relative = container_->RelativeStatus();
  // Relative mode measures from the start point to the snapped point; absolute mode shows the raw
  // point.
  const TPoint p = relative ? Snapped(point) - StartPoint() : point;
  // The drawing's own texts, also in documents that show other values in the status bar.
  return {document->TDragObjectDocument::FormatStatus(1, p.x),
          document->TDragObjectDocument::FormatStatus(2, p.y)};
}

KReadoutLayout TMouseCommand::ReadoutLayout(KDC& dc, const std::vector<std::string>& lines) const {
  // Clear of the pointer, which covers the point and the pixels below and right of it.
  constexpr double kPointerClearance = 16.0;
  KReadoutLayout layout;
  layout.lineHeight = dc.GetTextMetrics().height;
  const double margin = std::trunc(layout.lineHeight / 4.0);
  double widest = 0.0;
  for (const std::string& line : lines)
    widest = std::max(widest, dc.GetTextExtent(line).cx);
  layout.box = {
      kPointerClearance, kPointerClearance, kPointerClearance + widest + 2.0 * margin,
      kPointerClearance + static_cast<double>(lines.size()) * layout.lineHeight + 2.0 * margin};
  layout.text = {layout.box.left + margin, layout.box.top + margin};
  return layout;
}

void TMouseCommand::SetStatus(TPoint start, TPoint current, std::int32_t kind) const {
  if (TDragObjectDocument* document = Document())
    document->SetStatusRecord({name_, start, current, kind});
}

void TMouseCommand::ClearStatus() const {
  if (TDragObjectDocument* document = Document()) document->ClearStatus();
}

void TMouseCommand::ReselectObjects() const {
  if (container_ == nullptr) return;
  container_->DeselectAll();
  // Restores the snapshot Do took, dropping anything selected since.
  for (TDragObject* o : objects_)
    container_->Select(o);
}

}  // namespace quill
