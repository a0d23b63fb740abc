// Commands through the document's mouse entry points and menu commands: the stored
// drawing before and after undo and redo, the bounded undo stack and the save point,
// presses that change nothing, stretching, rotating, mirroring, and the drawing's own
// clipboard.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "draw/command_handler.h"
#include "draw/drag_clipboard.h"
#include "draw/drag_codes.h"
#include "draw/drag_doc_implement.h"
#include "draw/drag_object_document.h"
#include "draw/drag_rectangle.h"
#include "draw/move_command.h"
#include "platform/doc_manager.h"
#include "platform/object_stream_writer.h"
#include "platform/recording_dc.h"
#include "platform/scripted_ui_services.h"
#include "platform/services.h"
#include "support/stored_bytes.h"

namespace quill {
namespace {

KDocManager& Manager() {
  static KDocManager manager("test");
  return manager;
}

constexpr float kTolerance = 5.0f;
constexpr std::uint32_t kLeft = kKeyLeftButton;

struct Recorder : TDragDocumentListener {
  void OnDragNotice(const TDragNotice& n) override { codes.push_back(n.code); }
  std::vector<int> codes;
};

struct Commands : ::testing::Test {
  Commands() {
    doc.AddListener(&views);
    TDragClipboard::Global().Clear();
  }
  TDragObject* Add(int l, int t, int r, int b) {
    return box().InsertObject(std::make_unique<TDragRectangle>(TPoint{l, t}, TPoint{r, b}));
  }
  TDragDocImplementBase& box() { return doc.Container(); }
  TCommandHandler& handler() { return doc.Handler(); }
  std::string Bytes() const { return quill::testing::StoredBytes(doc); }
  void Drag(TPoint from, TPoint to, std::uint32_t keys = kLeft) {
    doc.MouseDown(keys, from, kTolerance);
    doc.MouseMove({(from.x + to.x) / 2, (from.y + to.y) / 2}, false);
    doc.MouseMove(to, false);
    doc.MouseUp(to);
  }

  TDragObjectDocument doc{Manager()};
  Recorder views;
};

TEST_F(Commands, ADragIsOneStepThatUndoAndRedoTakeBackAndForth) {
  TDragObject* a = Add(0, 0, 400, 400);
  doc.MarkSaved();
  const std::string before = Bytes();

  Drag({200, 200}, {500, 300});
  EXPECT_EQ(a->GetRect(), TRect(300, 100, 700, 500));
  EXPECT_TRUE(a->IsSelected());
  const std::string after = Bytes();
  EXPECT_NE(after, before);
  EXPECT_EQ(handler().UndoStack().Count(), 1u);
  EXPECT_TRUE(doc.IsDirty());

  handler().Undo();
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(doc.IsDirty());  // back at the saved state
  EXPECT_TRUE(handler().CanRedo());
  handler().Redo();
  EXPECT_EQ(Bytes(), after);
  EXPECT_TRUE(doc.IsDirty());
}

TEST_F(Commands, PressesThatChangeNothingLeaveNoStep) {
  TDragObject* a = Add(0, 0, 400, 400);
  doc.MarkSaved();
  // A drag that ends where it started, and one shorter than half a grid step.
  Drag({200, 200}, {200, 200});
  Drag({200, 200}, {230, 240});
  EXPECT_FALSE(handler().CanUndo());
  EXPECT_FALSE(doc.IsDirty());
  EXPECT_EQ(a->GetRect(), TRect(0, 0, 400, 400));
  // A click on nothing clears the selection and reports that no command took it.
  EXPECT_TRUE(a->IsSelected());
  EXPECT_FALSE(doc.MouseDown(kLeft, {2000, 2000}, kTolerance));
  doc.MouseUp({2000, 2000});
  EXPECT_FALSE(a->IsSelected());
  EXPECT_FALSE(handler().CanUndo());
}

TEST_F(Commands, TheUndoStackKeepsTheLastHundredSteps) {
  Add(0, 0, 400, 400);
  doc.MarkSaved();
  TPoint at{200, 200};
  for (int i = 0; i < 101; ++i) {
    Drag(at, at + TPoint{100, 0});
    at = at + TPoint{100, 0};
  }
  EXPECT_EQ(handler().UndoStack().Count(), 100u);
  while (handler().CanUndo())
    handler().Undo();
  // The first move fell off the stack: the saved state cannot be reached.
  EXPECT_EQ(box().Object(1)->GetRect(), TRect(100, 0, 500, 400));
  EXPECT_TRUE(doc.IsDirty());
  EXPECT_EQ(handler().RedoStack().Count(), 100u);

  // Saving empties both stacks.
  doc.MarkSaved();
  EXPECT_FALSE(handler().CanUndo());
  EXPECT_FALSE(handler().CanRedo());
  EXPECT_FALSE(doc.IsDirty());
}

TEST_F(Commands, AChangeMadeWithoutCommandsKeepsTheDocumentModifiedAfterUndo) {
  Add(0, 0, 400, 400);
  doc.SetDirty(true);
  Drag({200, 200}, {500, 200});
  handler().Undo();
  EXPECT_TRUE(doc.IsDirty());
}

TEST_F(Commands, AHandleOfTheSelectedRectangleStretchesIt) {
  TDragObject* a = Add(0, 0, 400, 400);
  box().Select(a);
  const std::string before = Bytes();
  // The top-left handle dragged past the right edge turns the rectangle over; the
  // stretch keeps to the axis the drag mostly follows.
  Drag({0, 0}, {600, 50});
  EXPECT_EQ(a->GetRect(), TRect(400, 0, 600, 400));
  const std::string after = Bytes();
  handler().Undo();
  EXPECT_EQ(Bytes(), before);
  handler().Redo();
  EXPECT_EQ(Bytes(), after);
  // An unselected rectangle is moved, not stretched, from its corner.
  TDragObject* b = Add(1000, 1000, 1400, 1400);
  Drag({1000, 1000}, {1100, 1000});
  EXPECT_EQ(b->GetRect(), TRect(1100, 1000, 1500, 1400));
}

TEST_F(Commands, SeveralSelectedObjectsMoveTogetherWithABlockOutline) {
  TDragObject* a = Add(0, 0, 400, 400);
  TDragObject* b = Add(1000, 0, 1400, 400);
  box().Select(a);
  doc.MouseDown(kLeft | kKeyShift, {1200, 200}, kTolerance);
  doc.MouseUp({1200, 200});
  ASSERT_EQ(box().Selection().Count(), 2);
  doc.MouseDown(kLeft, {1200, 200}, kTolerance);
  doc.MouseMove({1200, 500}, false);
  KRecordingDC dc;
  ASSERT_NE(handler().ActiveCommand(), nullptr);
  handler().ActiveCommand()->DrawFeedback(dc);
  // One outline per object and one around both.
  EXPECT_EQ(dc.OfKind(KDrawKind::Polyline).size() + dc.OfKind(KDrawKind::Rectangle).size(), 3u);
  doc.MouseUp({1200, 500});
  EXPECT_EQ(a->GetRect(), TRect(0, 300, 400, 700));
  EXPECT_EQ(b->GetRect(), TRect(1000, 300, 1400, 700));
}

TEST_F(Commands, EscapeCancelsARunningDrag) {
  TDragObject* a = Add(0, 0, 400, 400);
  doc.MouseDown(kLeft, {200, 200}, kTolerance);
  doc.MouseMove({900, 200}, false);
  EXPECT_TRUE(handler().CancelActive());
  doc.MouseUp({900, 200});
  EXPECT_EQ(a->GetRect(), TRect(0, 0, 400, 400));
  EXPECT_FALSE(handler().CanUndo());
}

TEST_F(Commands, RotateAndFlipFollowTheDragFromThePivot) {
  TDragObject* a = Add(0, 0, 400, 200);
  box().Select(a);
  const std::string before = Bytes();
  struct Case {
    int command;
    TPoint to;
    TRect expected;
    bool undoable;
  };
  for (const Case& c : {
           // A drag to the left is a half turn about the pivot (0, 0).
           Case{kCmdRotate, {-500, 0}, {-400, -200, 0, 0}, true},
           // Upwards: one quarter turn.
           Case{kCmdRotate, {0, -500}, {0, -400, 200, 0}, true},
           // To the right: no turn; shorter than a grid step: nothing either.
           Case{kCmdRotate, {500, 0}, {0, 0, 400, 200}, false},
           Case{kCmdRotate, {-50, 0}, {0, 0, 400, 200}, false},
           // A mainly horizontal drag mirrors top to bottom.
           Case{kCmdFlip, {500, 100}, {0, -200, 400, 0}, true},
       }) {
    ASSERT_TRUE(handler().ExecuteMenuCommand(c.command));
    ASSERT_NE(handler().ActiveCommand(), nullptr);
    Drag({0, 0}, c.to);
    EXPECT_EQ(a->GetRect(), c.expected) << c.command << " " << c.to.x << "," << c.to.y;
    EXPECT_EQ(handler().CanUndo(), c.undoable);
    if (handler().CanUndo()) handler().Undo();
    EXPECT_EQ(Bytes(), before);
    handler().ClearStacks();
  }
}

TEST_F(Commands, ARotationThatWouldLeaveTheLimitIsRefusedWithABeep) {
  KScriptedUIServices ui;
  KPlatformServices services = platform::Current();
  services.ui = &ui;
  const KPlatformServices previous = platform::Install(services);
  TDragObject* a = Add(0, 0, 45000, 100);
  box().Select(a);
  const std::string before = Bytes();
  struct Case {
    TPoint pivot;
    int beeps;
    bool undoable;
  };
  for (const Case& c : {
           // A quarter turn about (-10000, 0) would put the far end at y = -55000.
           Case{{-10000, 0}, 1, false},
           // About its own corner it stays inside.
           Case{{0, 0}, 0, true},
       }) {
    ui.beeps = 0;
    ASSERT_TRUE(handler().ExecuteMenuCommand(kCmdRotate));
    Drag(c.pivot, c.pivot + TPoint{0, -500});
    EXPECT_EQ(ui.beeps, c.beeps) << c.pivot.x;
    EXPECT_EQ(handler().CanUndo(), c.undoable) << c.pivot.x;
    if (handler().CanUndo()) handler().Undo();
    EXPECT_EQ(Bytes(), before);
    handler().ClearStacks();
  }
  platform::Install(previous);
}

TEST_F(Commands, AMoveOfAnObjectThatKeepsOffTheGridFollowsTheMouseExactly) {
  struct Case {
    std::uint32_t flags;
    TRect expected;
  };
  for (const Case& c : {
           Case{0, {0, 100, 400, 500}},             // snapped to the 100 grid
           Case{kDragNoSnap, {37, 112, 437, 512}},  // as far as the mouse went
       }) {
    TDragObject* a = Add(0, 0, 400, 400);
    a->AddFlags(c.flags);
    Drag({200, 200}, {237, 312});
    EXPECT_EQ(a->GetRect(), c.expected) << c.flags;
    handler().ClearStacks();
    box().DeselectAll();
    box().RemoveObject(a);
  }
}

TEST_F(Commands, CopyAndPastePlaceCopiesGridStepsAway) {
  TDragObject* a = Add(0, 0, 400, 400);
  box().Select(a);
  handler().ExecuteMenuCommand(kCmdEditCopy);
  EXPECT_FALSE(handler().CanUndo());  // Copy is no step
  ASSERT_TRUE(handler().CanPaste());
  handler().ExecuteMenuCommand(kCmdEditPaste);
  handler().ExecuteMenuCommand(kCmdEditPaste);
  ASSERT_EQ(box().Count(), 3);
  EXPECT_EQ(box().Object(2)->GetRect(), TRect(100, 100, 500, 500));
  EXPECT_EQ(box().Object(3)->GetRect(), TRect(200, 200, 600, 600));
  EXPECT_TRUE(box().Object(3)->IsSelected());
  EXPECT_EQ(handler().UndoStack().Count(), 2u);
  handler().Undo();
  handler().Undo();
  EXPECT_EQ(box().Count(), 1);
  handler().Redo();
  EXPECT_EQ(box().Count(), 2);
}

TEST_F(Commands, CutAndDeleteTakeObjectsOutUndoablyButNeverProtectedOnes) {
  TDragObject* a = Add(0, 0, 400, 400);
  TDragObject* kept = Add(1000, 0, 1400, 400);
  kept->AddFlags(kDragNeverCut | kDragAttached | kDragNeverPasted);
  const std::string before = Bytes();
  for (int command : {kCmdEditCut, kCmdEditDelete}) {
    box().Select(a);
    box().Select(kept);
    handler().ExecuteMenuCommand(command);
    ASSERT_EQ(box().Count(), 1) << command;
    EXPECT_EQ(box().Object(1), kept);
    handler().Undo();
    EXPECT_EQ(Bytes(), before) << command;
    box().DeselectAll();
  }
  // Cut put a copy of the cut object on the clipboard; the protected one is never
  // pasted.
  ASSERT_EQ(TDragClipboard::Global().Objects().size(), 1u);
  box().Select(kept);
  handler().ExecuteMenuCommand(kCmdEditCopy);
  handler().ExecuteMenuCommand(kCmdEditPaste);
  EXPECT_EQ(box().Count(), 2);
  EXPECT_FALSE(handler().CanUndo());
}

TEST_F(Commands, ALockedDocumentIgnoresTheMouse) {
  TDragObject* a = Add(0, 0, 400, 400);
  doc.SetLocked(true);
  Drag({200, 200}, {800, 200});
  EXPECT_EQ(a->GetRect(), TRect(0, 0, 400, 400));
  EXPECT_FALSE(handler().CanUndo());
}

TEST_F(Commands, PopupListsComeFromTheObjectUnderThePointer) {
  TDragObject* a = Add(0, 0, 400, 400);
  const std::vector<std::int32_t> drawing{kCmdRotate, kCmdFlip, kCmdViewArea, kCmdZoomOut,
                                          kCmdViewAll};
  EXPECT_EQ(doc.QueryPopup(kKeyRightButton, {200, 200}, kTolerance), drawing);
  box().Select(a);
  EXPECT_EQ(doc.QueryPopup(kKeyRightButton, {200, 200}, kTolerance),
            (std::vector<std::int32_t>{kCmdViewArea, kCmdZoomOut, kCmdViewAll}));
  EXPECT_EQ(doc.QueryPopup(kKeyRightButton, {2000, 2000}, kTolerance), drawing);
}

TEST_F(Commands, ADragTellsTheViewsOfItsFeedbackAndTheRepaint) {
  Add(0, 0, 400, 400);
  views.codes.clear();
  Drag({200, 200}, {500, 200});
  const auto has = [&](int code) {
    return std::find(views.codes.begin(), views.codes.end(), code) != views.codes.end();
  };
  EXPECT_TRUE(has(vnDragFeedback));
  EXPECT_TRUE(has(vnDragInvalidate));
  EXPECT_TRUE(has(vnDragSetCursor));
}

}  // namespace
}  // namespace quill
