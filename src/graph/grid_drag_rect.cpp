/*
 * Gives the plot-area page object its mouse behaviour: hit tests that follow the grid's data box
 * or chart circle, stretch limits, the commands a press, double-click or popup makes, and the
 * stored form of the data box. The grid stores dataRect_ at each render through SetDataRect.
 * HitBody, HitTest and InDataArea read it together with the attached document's graph type, so
 * without a document each test takes the rectangular case. CreateMouseCommand tries a handle
 * stretch, then a body move, and only then a marker drag or a trace cursor inside the data area.
 */
#include "graph/grid_drag_rect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "draw/move_command.h"
#include "draw/view_manipulator.h"
#include "draw/view_mapping.h"
#include "graph/graph_kind.h"
#include "graph/grid_doc_imp_base.h"
#include "graph/grid_menu_handler.h"
#include "graph/marker_commands.h"
#include "graph/output_document.h"
#include "graph/trace_cursor.h"
#include "platform/command_ids.h"
#include "platform/kdc.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

namespace {
// A marker is grabbed within a few pixels of its tip.
double MarkerHitRadius(float tolerance) {
  // Grows with the view's tolerance: a tolerance of 1 gives 8, a tolerance of 2 gives 14.
  return 6.0 * tolerance + 2.0;
}
}  // namespace

namespace {
// Linear search; the sets passed here hold three handles each.
bool In(std::int32_t h, std::initializer_list<std::int32_t> set) {
  return std::find(set.begin(), set.end(), h) != set.end();
}

// Keeps a scaled page coordinate within the view mapping's range, so PlaceDefault's corners stay
// inside what the mapping accepts.
std::int32_t Clamp(std::int32_t v) {
  return std::clamp(v, -TViewMapping::kCoordinateLimit, TViewMapping::kCoordinateLimit);
}
}  // namespace

// An edge moves only for the handles that touch it and stays the minimum size from the opposite
// edge: with left 0, right 1000 and a left handle dragged by +900, left stops at min(900, 700) =
// 700.
TRect LimitedStretch(const TRect& bounds, std::int32_t h, TPoint offset) {
  TRect r = bounds;
  if (In(h, {kHandleTopLeft, kHandleLeft, kHandleBottomLeft}))
    r.left = std::min(r.left + offset.x, r.right - kPageObjectMinWidth);
  if (In(h, {kHandleTopRight, kHandleRight, kHandleBottomRight}))
    r.right = std::max(r.right + offset.x, r.left + kPageObjectMinWidth);
  if (In(h, {kHandleTopLeft, kHandleTop, kHandleTopRight}))
    r.top = std::min(r.top + offset.y, r.bottom - kPageObjectMinHeight);
  if (In(h, {kHandleBottomLeft, kHandleBottom, kHandleBottomRight}))
    r.bottom = std::max(r.bottom + offset.y, r.top + kPageObjectMinHeight);
  return r.Normalized();
}

// Within t of a vertical edge over its span widened by t, or of a horizontal edge likewise; the
// comparisons are strict, so a distance of exactly t misses and a t of 0 never hits.
bool NearOutline(const TRect& r, TPoint p, std::int32_t t) {
  const bool vertical = (std::abs(p.x - r.left) < t || std::abs(p.x - r.right) < t) &&
                        p.y > r.top - t && p.y < r.bottom + t;
  const bool horizontal = (std::abs(p.y - r.top) < t || std::abs(p.y - r.bottom) < t) &&
                          p.x > r.left - t && p.x < r.right + t;
  return vertical || horizontal;
}

void DrawDottedOutline(KDC& dc, const TDragObject& object) {
  DrawRubberRect(dc, object.GetRect());
}

// Starts at the same corners as the page's initial rectangle.
KGridDragRect::KGridDragRect() : KGridDragRect({1, 1}, {10, 10}) {}

std::unique_ptr<TCommand> KGridDragRect::CreateMouseCommand(std::uint32_t /*keyFlags*/,
                                                            TPoint point, float tolerance) {
  // A handle hit is tried first, then the body's move, so both take precedence over the data-area
  // commands below.
  if (auto stretch = HandleCommand(point, tolerance)) return stretch;
  if (HitBody(point, tolerance)) return std::make_unique<TMoveCommand>(point);
  // A press inside the data area of an unselected plot area drags the marker under it, or
  // reads values off a trace.
  if (document_ == nullptr || IsSelected() || !InDataArea(point)) return nullptr;
  // A nonzero result names the marker within the hit radius of the press.
  const KPointF p{static_cast<double>(point.x), static_cast<double>(point.y)};
  if (const std::int32_t hit = MarkerAt(*document_, p, MarkerHitRadius(tolerance)); hit != 0)
    return std::make_unique<KMarkerDragCom>(*document_, hit, point);
  // Any other press in the data area starts a trace cursor instead.
  return std::make_unique<KGridTraceCursorCom>(*document_, point, tolerance);
}

bool KGridDragRect::InDataArea(TPoint p) const {
  const TRect& d = dataRect_;
  if (document_ != nullptr && document_->Settings().graphType != kGraphRect) {
    // For a chart, a circle centred on the data box with half its width as radius: box
    // (0,0,200,200) gives centre (100,100) and radius 100, so (190,100) is inside.
    const double r = (d.right - d.left) / 2.0;
    return std::hypot(p.x - (d.left + r), p.y - (d.top + (d.bottom - d.top) / 2.0)) <= r;
  }
  // Half-open: the right and bottom edges are outside.
  return p.x >= d.left && p.x < d.right && p.y >= d.top && p.y < d.bottom;
}

std::unique_ptr<TCommand> KGridDragRect::CreateEditCommand(TPoint point, float tolerance) {
  // Anywhere on the plot (the axes box with its traces, the chart, the outline), not only
  // on the outline that moves it: users double-click the traces they want to format.
  if (document_ == nullptr || !HitTest(point, tolerance)) return nullptr;
  // Null when no format dialog is set, so the double-click then makes no command.
  return CreateFormatCommand(*document_);
}

std::vector<std::int32_t> KGridDragRect::GetPopupCommands(std::uint32_t keyFlags, TPoint point,
                                                          float tolerance) const {
  // WithFormatGraph keeps an empty list empty, so Format Graph appears only when the rectangle
  // offers commands.
  std::vector<std::int32_t> commands =
      WithFormatGraph(TDragRectangle::GetPopupCommands(keyFlags, point, tolerance));
  if (document_ == nullptr || document_->Settings().graphType == kGraphTable) return commands;
  if (IsSelected() || !InDataArea(point)) {
    // With no place stored, a marker command chosen from this popup behaves as if chosen from the
    // menu bar.
    document_->SetPopupPlace(std::nullopt, 0);
    return commands;
  }
  // In the data area: markers first, at the pointer, then what the page offers there.
  if (commands.empty()) commands = document_->Page().GetDefaultPopupCommands();
  const KPointF p{static_cast<double>(point.x), static_cast<double>(point.y)};
  const std::int32_t hit = MarkerAt(*document_, p, MarkerHitRadius(tolerance));
  // KGridMenHan::CreateCommand reads this place once and clears it.
  document_->SetPopupPlace(p, hit);
  std::vector<std::int32_t> markers = {cmd::kAddMarker};
  if (hit != 0) markers.push_back(cmd::kDeleteMarker);
  // A 0 separates the marker entries from the rest: with a hit and a non-empty list the result is
  // Add Marker, Delete Marker, 0, Format Graph and so on.
  if (!commands.empty()) markers.push_back(0);
  commands.insert(commands.begin(), markers.begin(), markers.end());
  return commands;
}

void KGridDragRect::Offset(TPoint offset) {
  TDragRectangle::Offset(offset);
  // Keeps hit tests aligned with the moved object until the next render stores a new data box.
  dataRect_ = dataRect_.Offset(offset);
}

void KGridDragRect::DrawHandles(KDC& dc,
                                const std::vector<std::pair<std::int32_t, TPoint>>& device) const {
  // Without a legend border the object has no visible frame, so the dotted outline shows its
  // extent along with the handles.
  if (document_ != nullptr && !document_->Settings().legendBorder) DrawDottedOutline(dc, *this);
  TDragRectangle::DrawHandles(dc, device);
}

KGridDragRect::KGridDragRect(TPoint a, TPoint b) : TDragRectangle(a, b) {
  AddFlags(kGraphPageObjectFlags);
}

std::unique_ptr<TDragObject> KGridDragRect::CloneSelf() const {
  auto copy = std::unique_ptr<KGridDragRect>(new KGridDragRect(*this));
  // A copy lives on the clipboard, which outlives the graph: it belongs to none.
  copy->document_ = nullptr;
  // Unplaced, so PlaceDefault lays the copy out afresh.
  copy->placed_ = false;
  return copy;
}

// After the rectangle's own fields come the four data-box coordinates, then the placed flag; Read
// takes them in the same order.
void KGridDragRect::Write(KObjectStreamWriter& out) const {
  TDragRectangle::Write(out);
  out.WriteInt32(dataRect_.left);
  out.WriteInt32(dataRect_.top);
  out.WriteInt32(dataRect_.right);
  out.WriteInt32(dataRect_.bottom);
  out.WriteWord(placed_ ? 1u : 0u);
}

void KGridDragRect::Read(KObjectStreamReader& in, std::uint32_t version) {
  TDragRectangle::Read(in, version);
  TRect r;
  r.left = in.ReadInt32();
  r.top = in.ReadInt32();
  r.right = in.ReadInt32();
  r.bottom = in.ReadInt32();
  const bool placed = in.ReadWord32() != 0;
  // On a failed read the data box and placed flag keep their previous values.
  if (in.Failed()) return;
  constexpr std::int32_t kLimit = kReadCoordinateLimit;
  // Clamped to the read limit, so stored coordinates cannot put the data box beyond it.
  dataRect_ = {std::clamp(r.left, -kLimit, kLimit), std::clamp(r.top, -kLimit, kLimit),
               std::clamp(r.right, -kLimit, kLimit), std::clamp(r.bottom, -kLimit, kLimit)};
  placed_ = placed;
  // Reapplied after the rectangle's fields are read, so the page-object flags hold whatever the
  // stream carried.
  AddFlags(kGraphPageObjectFlags);
}

void KGridDragRect::PlaceDefault(TPoint s, bool rectangular) {
  // Only the first call places the object; later calls keep its layout.
  if (placed_) return;
  // With a spacing of (10,10), a rectangular graph gets (-300,-150)-(150,150) and a chart the
  // square (-150,-150)-(150,150).
  const TRect r{Clamp((rectangular ? -30 : -15) * s.x), Clamp(-15 * s.y), Clamp(15 * s.x),
                Clamp(15 * s.y)};
  SetBoundsDirect(r);
  SetOrigin(r.TopLeft());
  placed_ = true;
}

bool KGridDragRect::HitBody(TPoint p, float tolerance) const {
  const auto t = static_cast<std::int32_t>(tolerance);
  bool hit = false;
  int type = kGraphRect;
  std::int32_t smithSize = 1;
  bool legendBorder = false;
  if (document_ != nullptr) {
    type = document_->Settings().graphType;
    // The Smith axis maximum is truncated to an integer; sizes 1 and 0 are tested on their circle
    // like polar, and other sizes fall to the outline test below.
    smithSize = static_cast<std::int32_t>(document_->Settings().smith.chartAxis.maximum);
    legendBorder = document_->Settings().legendBorder;
  }
  if (type == kGraphRect) {
    hit = NearOutline(dataRect_, p, t);
  } else if (type == kGraphPolar || (type == kGraphSmith && (smithSize == 1 || smithSize == 0))) {
    const std::int32_t r = (dataRect_.right - dataRect_.left) / 2;
    const double cx = dataRect_.left + r;
    const double cy = dataRect_.top + (dataRect_.bottom - dataRect_.top) / 2;
    // Within t of the circle on either side: centre (100,100) with r 100 puts (195,100) at a
    // distance of 5.
    hit = std::fabs(std::hypot(p.x - cx, p.y - cy) - r) < t;
  }
  // The outline is tried when selected, when framed by a legend border, or for any Smith size
  // other than 1, 0 included.
  if (!hit && (IsSelected() || legendBorder || (type == kGraphSmith && smithSize != 1)))
    hit = NearOutline(GetRect(), p, t);
  return hit;
}

// Broader than HitBody: for a chart anything inside the bounds counts, for a rectangular graph
// anything inside the data box; other points fall back to HitBody.
bool KGridDragRect::HitTest(TPoint p, float tolerance) const {
  if (IsSelected() && HitHandle(p, tolerance) != kHandleNone) return true;
  const TRect b = GetRect();
  const bool inBounds = p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom;
  if (inBounds) {
    const int type = document_ != nullptr ? document_->Settings().graphType : kGraphRect;
    if (type != kGraphRect) return true;
    if (p.x >= dataRect_.left && p.x < dataRect_.right && p.y >= dataRect_.top &&
        p.y < dataRect_.bottom)
      return true;
  }
  return HitBody(p, tolerance);
}

TRect KGridDragRect::GetBoundingRect() const {
  TRect r = GetRect();
  // The bounds grow by 20 to the right and downward and, with a document, take in the legend's
  // rectangle.
  r.right += 20;
  r.bottom += 20;
  if (document_ != nullptr) r = r.Union(document_->Page().Legend().GetRect());
  return r;
}

std::int32_t KGridDragRect::GetCursor(TPoint p, float tolerance) const {
  // An unselected plot area never shows a sizing or move cursor, even over its outline.
  if (!IsSelected()) return kCursorDefault;
  switch (HitHandle(p, tolerance)) {
    case kHandleTopLeft:
    case kHandleBottomRight:
      return kCursorSizeNwse;
    case kHandleTopRight:
    case kHandleBottomLeft:
      return kCursorSizeNesw;
    case kHandleTop:
    case kHandleBottom:
      return kCursorSizeNs;
    case kHandleLeft:
    case kHandleRight:
      return kCursorSizeWe;
    default:
      // Away from the handles, the body decides between the move cursor and the default one.
      return HitBody(p, tolerance) ? kCursorMove : kCursorDefault;
  }
}

}  // namespace quill
