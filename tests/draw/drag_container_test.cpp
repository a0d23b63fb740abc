// The object container and its document: selection with its paired handle
// notifications, repaint areas, insertion rules, extent, and status texts.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "draw/drag_doc_implement.h"
#include "draw/drag_object_document.h"
#include "draw/drag_rectangle.h"
#include "platform/doc_manager.h"

namespace quill {
namespace {

// One manager is shared by every document in this file, built on first call.
KDocManager& Manager() {
  static KDocManager manager("test");
  return manager;
}

// Keeps whole notices, not just codes, so tests can also check the repaint rectangles.
struct Recorder : TDragDocumentListener {
  void OnDragNotice(const TDragNotice& n) override { notices.push_back(n); }
  std::vector<int> Codes() const {
    std::vector<int> out;
    for (const auto& n : notices)
      out.push_back(n.code);
    return out;
  }
  std::vector<TDragNotice> notices;
};

struct Fixture : ::testing::Test {
  Fixture() { doc.AddListener(&views); }
  TDragObject* Add(int l, int t, int r, int b) {
    return box().InsertObject(std::make_unique<TDragRectangle>(TPoint{l, t}, TPoint{r, b}));
  }
  TDragDocImplementBase& box() { return doc.Container(); }

  TDragObjectDocument doc{Manager()};
  Recorder views;
};

using DragContainer = Fixture;

TEST_F(DragContainer, SelectionChangesAreBracketedByHandleToggles) {
  TDragObject* a = Add(0, 0, 10, 10);
  TDragObject* b = Add(20, 0, 30, 10);
  views.notices.clear();

  box().Select(a);
  box().Select(b);
  // Each Select sends two code-100 notices, so two selections give four. Deselect below sends two,
  // and DeselectAll sends only one.
  EXPECT_EQ(views.Codes(), (std::vector<int>{100, 100, 100, 100}));
  EXPECT_TRUE(a->IsSelected());
  EXPECT_EQ(box().Selection().Count(), 2);
  // Selection keeps the order objects were selected in.
  EXPECT_EQ(box().Selection()[0], a);

  views.notices.clear();
  box().Deselect(a);
  EXPECT_EQ(views.Codes(), (std::vector<int>{100, 100}));
  EXPECT_FALSE(a->IsSelected());
  EXPECT_EQ(box().Selection().Count(), 1);

  views.notices.clear();
  box().DeselectAll();
  EXPECT_EQ(views.Codes(), (std::vector<int>{100}));
  EXPECT_FALSE(b->IsSelected());
  EXPECT_TRUE(box().Selection().IsEmpty());
}

TEST_F(DragContainer, GroupSelectionRules) {
  TDragObject* group = Add(0, 0, 100, 100);
  auto member = std::make_unique<TDragRectangle>(TPoint{10, 10}, TPoint{20, 20});
  TDragObject* m = member.get();
  // With kDragSelectParent, selecting this member selects its group instead.
  m->AddFlags(kDragSelectParent);
  group->AttachChild(std::move(member));
  TDragObject* exclusive = Add(200, 0, 210, 10);
  exclusive->AddFlags(kDragExclusive);

  // A member that selects its parent.
  box().Select(m);
  EXPECT_TRUE(group->IsSelected());
  EXPECT_FALSE(m->IsSelected());
  box().DeselectAll();

  // Rubber band: the outermost object inside, never its members, never exclusive ones.
  box().SelectInRect({-1, -1, 300, 300});
  EXPECT_EQ(box().Selection().Count(), 1);
  EXPECT_EQ(box().Selection()[0], group);
  box().DeselectAll();
  // This band holds the member (10..20) but not the group (0..100), so the member itself is
  // selected.
  box().SelectInRect({5, 5, 50, 50});
  EXPECT_EQ(box().Selection().Count(), 1);
  EXPECT_EQ(box().Selection()[0], m);

  // Selecting a group drops its selected members from the selection.
  box().Select(group);
  EXPECT_FALSE(m->IsSelected());
  EXPECT_EQ(box().Selection().Count(), 1);

  // Attached children cannot be removed directly; groups can.
  EXPECT_FALSE(box().RemoveObject(m));
  EXPECT_TRUE(box().RemoveObject(group));
  EXPECT_EQ(box().Count(), 1);
  EXPECT_TRUE(box().Selection().IsEmpty());
}

TEST_F(DragContainer, InsertRemoveAndOrder) {
  views.notices.clear();
  TDragObject* a = Add(0, 0, 10, 10);
  // Inserting sends exactly one invalidate, covering the new object's rectangle.
  ASSERT_EQ(views.notices.size(), 1u);
  EXPECT_EQ(views.notices[0].code, vnDragInvalidate);
  EXPECT_EQ(views.notices[0].rect, (TRect{0, 0, 10, 10}));

  TDragObject* b = Add(5, 5, 15, 15);
  // ObjectAt searches from the top: b, inserted later, covers (7,7) over a.
  EXPECT_EQ(box().ObjectAt({7, 7}, 1), b);  // topmost first
  box().Select(a);
  box().BringToFront();
  // Object indices start at 1, and the highest index is drawn on top.
  EXPECT_EQ(box().Object(2), a);
  EXPECT_EQ(box().ObjectAt({7, 7}, 1), a);
  box().SendToBack();
  EXPECT_EQ(box().Object(1), a);

  // TakeObject hands ownership back and also drops the object from the selection.
  auto taken = box().TakeObject(a);
  EXPECT_EQ(taken.get(), a);
  EXPECT_EQ(box().Count(), 1);
  EXPECT_FALSE(a->IsSelected());
  EXPECT_TRUE(box().Selection().IsEmpty());
}

TEST_F(DragContainer, SelectionEditsRepaintBeforeAndAfter) {
  TDragObject* a = Add(0, 0, 10, 10);
  TDragObject* pinned = Add(100, 0, 110, 10);
  pinned->AddFlags(kDragIgnoreRotate | kDragIgnoreFlip);
  box().Select(a);
  box().Select(pinned);
  views.notices.clear();
  // The move repaints twice: the union of the selection before (0..110) and after (5..115).
  box().MoveSelection({5, 0});
  ASSERT_EQ(views.notices.size(), 2u);
  EXPECT_EQ(views.notices[0].rect, (TRect{0, 0, 110, 10}));
  EXPECT_EQ(views.notices[1].rect, (TRect{5, 0, 115, 10}));

  // A quarter turn maps an offset (dx, dy) from the pivot to (dy, -dx). For a at x 5..15, y 0..10
  // this gives x 0..10, y -15..-5. Its rotate and flip flags keep pinned where it was.
  box().RotateSelection(1, {0, 0});
  EXPECT_EQ(a->GetRect(), (TRect{0, -15, 10, -5}));
  EXPECT_EQ(pinned->GetRect(), (TRect{105, 0, 115, 10}));
  // Mirror code 1 reflects y about the pivot, so y -15..-5 becomes 5..15.
  box().FlipSelection(1, {0, 0});
  EXPECT_EQ(a->GetRect(), (TRect{0, 5, 10, 15}));
  EXPECT_EQ(pinned->GetRect(), (TRect{105, 0, 115, 10}));
}

TEST_F(DragContainer, PriorityDecidesWhichSelectedObjectTakesTheMouse) {
  TDragObject* a = Add(0, 0, 10, 10);
  TDragObject* b = Add(0, 0, 10, 10);
  TDragObject* c = Add(0, 0, 10, 10);
  box().Select(a);
  box().Select(b);
  box().Select(c);
  // All three cover (5,5); at equal priority the earliest selected wins.
  EXPECT_EQ(box().SelectedObjectAt({5, 5}, 1), a);  // ties: selection order
  // A higher priority beats selection order.
  b->SetPriority(3);
  EXPECT_EQ(box().SelectedObjectAt({5, 5}, 1), b);
  EXPECT_EQ(box().SelectedObjectAt({50, 50}, 1), nullptr);
}

TEST_F(DragContainer, ExtentStateAndStatus) {
  // An empty container reports a default extent of 0,0 to 4096,4096.
  EXPECT_EQ(box().GetExtent(), (TRect{0, 0, 4096, 4096}));
  TDragObject* g = Add(-10, 0, 10, 10);
  g->AttachChild(std::make_unique<TDragRectangle>(TPoint{0, 0}, TPoint{5, 500}));
  Add(30, -4, 40, 5);
  // The extent takes in attached children: g's member reaches y 500, and the last rectangle
  // supplies top -4 and right 40.
  EXPECT_EQ(box().GetExtent(), (TRect{-10, -4, 40, 500}));

  // State 3 marks both the document and the container modified.
  box().ChangeState(3);
  EXPECT_TRUE(doc.IsDirty());
  EXPECT_TRUE(box().IsModified());
  box().ClearModified();
  // After ClearModified, state 7 leaves both clean.
  box().ChangeState(7);
  EXPECT_FALSE(doc.IsDirty());
  EXPECT_FALSE(box().IsModified());
  // State 8 marks only the container modified, not the document.
  box().ChangeState(8);
  EXPECT_FALSE(doc.IsDirty());
  EXPECT_TRUE(box().IsModified());
  // SetGridSpacing returns the spacing it replaced, here the 100 by 100 default.
  EXPECT_EQ(box().SetGridSpacing({50, 25}), (TPoint{100, 100}));
  EXPECT_EQ(box().GetGridSpacing(), (TPoint{50, 25}));
  EXPECT_EQ(
      box().GetDefaultPopupCommands(),
      (std::vector<std::int32_t>{kCmdRotate, kCmdFlip, kCmdViewArea, kCmdZoomOut, kCmdViewAll}));

  // The value is rounded half away from zero, 12.5 to 13 and -3.4 to -3. 1e300 is clamped to the
  // largest int, and kind 3 yields an empty text.
  EXPECT_EQ(doc.FormatStatus(1, 12.5), "x : 13");
  EXPECT_EQ(doc.FormatStatus(2, -3.4), "y : -3");
  EXPECT_EQ(doc.FormatStatus(2, 1e300), "y : 2147483647");
  EXPECT_EQ(doc.FormatStatus(3, 1), "");
  std::string bar = "old";
  // Status texts go to this callback rather than being stored.
  doc.SetMessageBar([&](std::string_view text) { bar = text; });
  doc.SetStatusRecord({"Move", {0, 0}, {1, 1}, 2});
  doc.ShowStatus();
  EXPECT_EQ(bar, "Move");
  // ClearStatus sends an empty text and resets the record's kind to 0.
  doc.ClearStatus();
  EXPECT_EQ(bar, "");
  EXPECT_EQ(doc.StatusRecord().kind, 0);

  box().Select(g);
  // Locking the document empties the selection.
  doc.SetLocked(true);
  EXPECT_TRUE(box().Selection().IsEmpty());
}

}  // namespace
}  // namespace quill
