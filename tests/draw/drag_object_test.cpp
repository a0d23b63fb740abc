// Drawing objects: orientation codes, rotation and mirroring, rectangle handles and
// stretching, hit-testing and cursors, group chains and cloning.

#include <gtest/gtest.h>

#include <memory>

#include "draw/drag_rectangle.h"
#include "draw/orientation.h"

namespace quill {
namespace {

// Codes 1, 2, 4 and 8 cycle under quarter turns, 8 returning to 1, and 16 through 128 cycle the
// same way, so 16 turned 3 times is 128. A turn of -1 equals 3, and 5, which is not a single code,
// is left unchanged.
TEST(Orientation, RotationAndMirrorCodes) {
  EXPECT_EQ(RotateOrientation(1, 1), 2);
  EXPECT_EQ(RotateOrientation(8, 1), 1);
  EXPECT_EQ(RotateOrientation(16, 3), 128);
  EXPECT_EQ(RotateOrientation(2, -1), RotateOrientation(2, 3));
  EXPECT_EQ(RotateOrientation(5, 1), 5);
  // Columns are code, mirror with axis 1, mirror with axis 0. Mirroring twice on the same axis
  // gives the code back.
  const int table[][3] = {{1, 16, 64}, {2, 128, 32}, {4, 64, 16}, {8, 32, 128},
                          {16, 1, 4},  {32, 8, 2},   {64, 4, 1},  {128, 2, 8}};
  for (const auto& row : table) {
    EXPECT_EQ(MirrorOrientation(row[0], 1), row[1]) << row[0];
    EXPECT_EQ(MirrorOrientation(row[0], 0), row[2]) << row[0];
    EXPECT_EQ(MirrorOrientation(MirrorOrientation(row[0], 1), 1), row[0]);
  }
  // A value that is not one of the eight codes is returned unchanged.
  EXPECT_EQ(MirrorOrientation(3, 1), 3);
}

TEST(Orientation, QuarterTurnsAboutAPivot) {
  const TPoint pivot{10, 20};
  // One quarter turn takes a point to the right of the pivot to above it (y down).
  EXPECT_EQ(RotatePoint({15, 20}, 1, pivot), (TPoint{10, 15}));
  EXPECT_EQ(RotatePoint({15, 20}, 2, pivot), (TPoint{5, 20}));
  EXPECT_EQ(RotatePoint({15, 20}, -1, pivot), RotatePoint({15, 20}, 3, pivot));
  // Axis 1 reflects y about the pivot (23 to 17), and axis 0 reflects x (15 to 5).
  EXPECT_EQ(MirrorPoint({15, 23}, 1, pivot), (TPoint{15, 17}));
  EXPECT_EQ(MirrorPoint({15, 23}, 0, pivot), (TPoint{5, 23}));

  TDragRectangle r({0, 0}, {40, 10});
  const TRect before = r.GetRect();
  // Mapping (dx, dy) to (dy, -dx) turns 40 by 10 at the origin into x 0..10, y -40..0, and the
  // orientation goes from 1 to 2.
  r.Rotate(1, {0, 0});
  EXPECT_EQ(r.GetRect(), (TRect{0, -40, 10, 0}));
  EXPECT_EQ(r.Orientation(), 2);
  // Four quarter turns in all restore the rectangle, origin and orientation 1.
  for (int i = 0; i < 3; ++i)
    r.Rotate(1, {0, 0});
  EXPECT_EQ(r.GetRect(), before);
  EXPECT_EQ(r.GetOrigin(), (TPoint{0, 0}));
  EXPECT_EQ(r.Orientation(), 1);

  // Reflecting y 0..10 about y = 20 gives 30..40. Orientation 1 mirrored on axis 1 is 16, as the
  // table says.
  r.Flip(1, {0, 20});
  EXPECT_EQ(r.GetRect(), (TRect{0, 30, 40, 40}));
  EXPECT_EQ(r.Orientation(), 16);
}

TEST(DragRectangle, StretchingNormalises) {
  TDragRectangle r({10, 10}, {50, 30});
  // The top-left handle dragged past the bottom-right corner.
  r.StretchBy(kHandleTopLeft, {60, 40}, false);
  EXPECT_EQ(r.GetRect(), (TRect{50, 30, 70, 50}));
  EXPECT_EQ(r.GetOrigin(), (TPoint{50, 30}));
  struct Case {
    int handle;
    TRect expected;
  };
  // Each handle moves only its own edges by (5,5). TopRight, for example, shifts the right edge to
  // 55 and the top to 15.
  const Case cases[] = {
      {kHandleTopRight, {10, 15, 55, 30}},   {kHandleBottomRight, {10, 10, 55, 35}},
      {kHandleBottomLeft, {15, 10, 50, 35}}, {kHandleLeft, {15, 10, 50, 30}},
      {kHandleTop, {10, 15, 50, 30}},        {kHandleRight, {10, 10, 55, 30}},
      {kHandleBottom, {10, 10, 50, 35}}};
  const TDragRectangle base({10, 10}, {50, 30});
  for (const auto& c : cases) {
    // StretchedRect only computes, which is why base can be const.
    EXPECT_EQ(base.StretchedRect(c.handle, {5, 5}), c.expected) << c.handle;
  }
}

TEST(DragRectangle, HandlesOfRectanglesAndLines) {
  auto codes = [](const TDragRectangle& r) {
    std::vector<int> out;
    for (const auto& h : r.Handles())
      out.push_back(h.first);
    return out;
  };
  // Corner handles are 1 to 4 and edge midpoints are negative. A horizontal line keeps its two
  // ends and -2, a vertical one its ends and -1.
  EXPECT_EQ(codes(TDragRectangle({0, 0}, {100, 50})),
            (std::vector<int>{1, 3, 2, 4, -2, -4, -1, -3}));
  EXPECT_EQ(codes(TDragRectangle({0, 20}, {100, 20})), (std::vector<int>{1, 3, -2}));
  EXPECT_EQ(codes(TDragRectangle({20, 0}, {20, 100})), (std::vector<int>{1, 3, -1}));

  TDragRectangle r({0, 0}, {100, 50});
  // A handle at h is hit for points with p - t <= h < p + t.
  EXPECT_EQ(r.HitHandle({100, 50}, 3.9f), kHandleBottomRight);
  // Here p + t = 100, and 100 < 100 fails, so the corner is missed.
  EXPECT_EQ(r.HitHandle({97, 47}, 3.0f), kHandleNone);
  // Here p - t = 100 ≤ 100, so the corner is hit.
  EXPECT_EQ(r.HitHandle({103, 53}, 3.0f), kHandleBottomRight);
  // The top midpoint is at (50,0): 1 - 2 ≤ 0 < 1 + 2.
  EXPECT_EQ(r.HitHandle({50, 1}, 2.0f), kHandleTop);
  EXPECT_EQ(r.HitHandle({50, 25}, 2.0f), kHandleNone);
  // Corners come before the midpoints of a tiny rectangle.
  TDragRectangle tiny({0, 0}, {2, 2});
  // (1,1) lies within reach of corners and midpoints alike; the top-left corner wins.
  EXPECT_EQ(tiny.HitHandle({1, 1}, 3.0f), kHandleTopLeft);
}

TEST(DragRectangle, HitTestAndCursors) {
  TDragRectangle r({0, 0}, {100, 50});
  // An unselected object is hit only on or inside its rectangle.
  EXPECT_TRUE(r.HitTest({100, 50}, 2));  // edges included
  EXPECT_FALSE(r.HitTest({101, 50}, 2));
  EXPECT_EQ(r.GetCursor({50, 25}, 2), kCursorDefault);  // not selected
  EXPECT_TRUE(r.GetPopupCommands(0, {50, 25}, 2).empty());
  r.SetSelected(true);
  // Once selected, handle reach counts too, so (101,51) hits the bottom-right handle.
  EXPECT_TRUE(r.HitTest({101, 51}, 2));  // a handle of a selected object
  struct Case {
    TPoint at;
    int cursor;
  };
  // Corners give diagonal cursors, edge midpoints straight ones, the inside a move cursor and
  // outside the default.
  const Case cases[] = {{{0, 0}, kCursorSizeNwse},   {{100, 50}, kCursorSizeNwse},
                        {{100, 0}, kCursorSizeNesw}, {{0, 50}, kCursorSizeNesw},
                        {{0, 25}, kCursorSizeWe},    {{100, 25}, kCursorSizeWe},
                        {{50, 0}, kCursorSizeNs},    {{50, 50}, kCursorSizeNs},
                        {{30, 30}, kCursorMove},     {{300, 30}, kCursorDefault}};
  for (const auto& c : cases)
    EXPECT_EQ(r.GetCursor(c.at, 2), c.cursor) << c.at.x << "," << c.at.y;
  EXPECT_EQ(r.GetPopupCommands(0, {30, 30}, 2),
            (std::vector<std::int32_t>{kCmdViewArea, kCmdZoomOut, kCmdViewAll}));
  // Bounds are set only on stretchable objects.
  r.SetBounds({5, 5, 1, 1});
  // The swapped corners are normalised.
  EXPECT_EQ(r.GetRect(), (TRect{1, 1, 5, 5}));
  TDragObject plain;
  plain.SetBounds({0, 0, 1, 1});
  // A plain TDragObject keeps its own rectangle, 100..200.
  EXPECT_EQ(plain.GetRect(), (TRect{100, 100, 200, 200}));
}

std::unique_ptr<TDragRectangle> Rect(int l, int t, int r, int b) {
  return std::make_unique<TDragRectangle>(TPoint{l, t}, TPoint{r, b});
}

TEST(DragGroup, AttachDetachAndParents) {
  auto group = Rect(0, 0, 10, 10);
  auto child = Rect(20, 20, 30, 30);
  child->AttachChild(Rect(40, 40, 50, 50));  // child has a member of its own
  TDragObject* c = child.get();
  TDragObject* grandchild = c->Next();
  // AttachChild splices the whole chain of child, including its grandchild, into group's chain.
  group->AttachChild(std::move(child));
  group->AttachChild(Rect(-5, 60, 0, 70));
  // The later attach lands straight after the group, before child.
  TDragObject* second = group->Next();

  // Chain: group, second (spliced right after the group), child, grandchild.
  EXPECT_EQ(group->Descendants(), (std::vector<TDragObject*>{second, c, grandchild}));
  EXPECT_EQ(c->Level(), 1);
  EXPECT_EQ(grandchild->Level(), 2);
  EXPECT_EQ(grandchild->Parent(), c);
  EXPECT_EQ(c->Parent(), group.get());
  EXPECT_TRUE(c->HasFlag(kDragAttached));
  // The bounding rectangle spans every descendant: -5 and 70 from second, and 50 from the
  // grandchild.
  EXPECT_EQ(group->GetBoundingRect(), (TRect{-5, 0, 50, 70}));

  // Moving the group moves its members.
  group->OffsetAll({1, 2});
  // The offset reaches the grandchild too: 40,40 becomes 41,42.
  EXPECT_EQ(grandchild->GetRect(), (TRect{41, 42, 51, 52}));

  // Detaching hands back c with its own member. Every level drops by one, and the attached flag is
  // cleared.
  auto detached = group->DetachChild(c);
  ASSERT_EQ(detached.get(), c);
  EXPECT_EQ(c->Level(), 0);
  EXPECT_EQ(grandchild->Level(), 1);
  EXPECT_EQ(c->Parent(), nullptr);
  EXPECT_FALSE(c->HasFlag(kDragAttached));
  EXPECT_EQ(group->Descendants(), (std::vector<TDragObject*>{second}));
  // The grandchild left with c, so group can no longer detach it.
  EXPECT_EQ(group->DetachChild(grandchild), nullptr);  // not a descendant any more
}

TEST(DragGroup, CloneCopiesTheChainButSkipsMarkedMembers) {
  auto group = Rect(0, 0, 10, 10);
  group->AttachChild(Rect(1, 1, 2, 2));
  group->AttachChild(Rect(3, 3, 4, 4));
  // The later attach sits right after the group, so Next is the (3,3) member.
  group->Next()->AddFlags(kDragSkipOnClone);  // the (3,3) member
  group->SetSelected(true);
  group->SetPriority(5);
  // The copy keeps the dynamic type and priority but not the selection. Marked members are
  // skipped, and the copied members are parented to the copy.
  auto copy = group->Clone();
  EXPECT_NE(dynamic_cast<TDragRectangle*>(copy.get()), nullptr);
  EXPECT_FALSE(copy->IsSelected());
  EXPECT_EQ(copy->Priority(), 5);
  ASSERT_EQ(copy->Descendants().size(), 1u);
  EXPECT_EQ(copy->Next()->GetRect(), (TRect{1, 1, 2, 2}));
  EXPECT_EQ(copy->Next()->Parent(), copy.get());
}

TEST(DragGroup, PlaceAtMovesAndTurnsAboutTheNewOrigin) {
  auto r = Rect(10, 10, 50, 20);
  // The 40 by 10 rectangle, turned to orientation 2 about the new origin (100,100), becomes 10
  // wide and 40 tall, lying above the origin.
  r->PlaceAt({100, 100}, 2);
  EXPECT_EQ(r->GetOrigin(), (TPoint{100, 100}));
  EXPECT_EQ(r->Orientation(), 2);
  EXPECT_EQ(r->GetRect(), (TRect{100, 60, 110, 100}));
}

TEST(DragGroup, VeryLongChainsAreReleasedWithoutDeepRecursion) {
  auto head = Rect(0, 0, 1, 1);
  for (int i = 0; i < 100000; ++i)
    head->AttachChild(Rect(0, 0, 1, 1));
  EXPECT_EQ(head->Next()->Level(), 1);
  // Releasing the head destroys all 100000 members; per the test's name this must happen without
  // deep recursion.
  head.reset();
}

}  // namespace
}  // namespace quill
