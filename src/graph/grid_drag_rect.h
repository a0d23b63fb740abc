#pragma once
// The plot-area object of a graph page: where the grid is drawn. The grid stores the
// box of its data (axes box or chart square) here at every render.

#include <cstdint>

#include "draw/drag_rectangle.h"

namespace quill {

class TOutputDocument;

/// Flags of the two page objects: stretchable, and never cut, pasted or removed.
inline constexpr std::uint32_t kGraphPageObjectFlags =
    kDragStretchable | kDragNeverCut | kDragNeverPasted | kDragAttached;

/// The page objects cannot be stretched below this size (page units).
inline constexpr std::int32_t kPageObjectMinWidth = 300;
inline constexpr std::int32_t kPageObjectMinHeight = 150;

/// The rectangle after dragging `handle` by `offset`, a moved edge kept at least the
/// minimum size away from the opposite one.
TRect LimitedStretch(const TRect& bounds, std::int32_t handle, TPoint offset);

class KGridDragRect : public TDragRectangle {
 public:
  KGridDragRect();
  KGridDragRect(TPoint a, TPoint b);

  std::string StreamableName() const override { return "KGridDragRect"; }
  std::uint32_t StreamableVersion() const override { return 1; }
  void Write(KObjectStreamWriter& out) const override;
  void Read(KObjectStreamReader& in, std::uint32_t version) override;

  void SetDocument(TOutputDocument* document) { document_ = document; }
  TOutputDocument* Document() const { return document_; }
  const TRect& DataRect() const { return dataRect_; }
  /// Inside the axes box of a rectangular graph, inside the outer circle of a chart.
  bool InDataArea(TPoint p) const;
  void SetDataRect(const TRect& r) { dataRect_ = r; }
  bool Placed() const { return placed_; }
  void SetPlaced(bool placed) { placed_ = placed; }

  /// The first time: the default rectangle around the origin for the grid spacing,
  /// wider to the left on a rectangular graph.
  void PlaceDefault(TPoint gridSpacing, bool rectangular);

  /// On the grid's data box (rectangular), its outer circle (polar, normal or compressed
  /// Smith chart), or, selected or framed, on the object's own outline.
  /// A handle of the selected plot area starts a stretch, its outline a move.
  std::unique_ptr<TCommand> CreateMouseCommand(std::uint32_t keyFlags, TPoint point,
                                               float tolerance) override;
  /// Format Graph when the body is hit.
  std::unique_ptr<TCommand> CreateEditCommand(TPoint point, float tolerance) override;
  /// The rectangle's list with Format Graph first.
  std::vector<std::int32_t> GetPopupCommands(std::uint32_t keyFlags, TPoint point,
                                             float tolerance) const override;
  /// The data box moves with the plot area (until the next render stores it again).
  void Offset(TPoint offset) override;
  /// Without a legend border the handles come with a dotted outline.
  void DrawHandles(KDC& dc,
                   const std::vector<std::pair<std::int32_t, TPoint>>& device) const override;
  bool HitBody(TPoint point, float tolerance) const;
  bool HitBody(TPoint point) const override { return HitBody(point, 1.0f); }
  bool HitTest(TPoint point, float tolerance) const override;
  TRect GetBoundingRect() const override;
  void Draw(KDC&) const override {}
  void Rotate(std::int32_t, TPoint) override {}
  void Flip(std::int32_t, TPoint) override {}
  std::int32_t GetCursor(TPoint point, float tolerance) const override;
  TRect StretchedRect(std::int32_t handle, TPoint offset) const override {
    return LimitedStretch(GetRect(), handle, offset);
  }

 protected:
  KGridDragRect(const KGridDragRect&) = default;
  std::unique_ptr<TDragObject> CloneSelf() const override;

 private:
  TOutputDocument* document_ = nullptr;
  TRect dataRect_{0, 0, 100, 100};
  bool placed_ = false;
};

/// The dotted outline through the four corners of a page object's handles.
void DrawDottedOutline(KDC& dc, const TDragObject& object);

/// True when p is within t of the outline of r.
bool NearOutline(const TRect& r, TPoint p, std::int32_t t);

}  // namespace quill
