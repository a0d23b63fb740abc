// The real graph window driven with mouse events on the offscreen platform: the legend
// and the plot area moved and stretched, each one undo step that gives back the stored
// bytes of the graph; undo depth and the save point; the drawing's clipboard; zoom and
// View Area; double clicks; the popup of the object under the pointer; rubber-band
// selection; the status read-outs; the trace cursor with its cross and read-out box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <sstream>

#include "../support/graph_project.h"
#include "depgraph/bi_graph_node.h"
#include "draw/command_handler.h"
#include "draw/drag_clipboard.h"
#include "draw/drag_codes.h"
#include "graph/graph_kind.h"
#include "graph/marker.h"
#include "graph/mouse_readout.h"
#include "graph/trace_cursor.h"
#include "platform/command_ids.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"
#include "platform/recording_dc.h"
#include "platform/scripted_services.h"
#include "platform/scripted_ui_services.h"
#include "platform/services.h"
#include "render/grid_view_base.h"
#include "render/ui/grid_view_widget.h"
#include "support/stored_bytes.h"
#include "support/test_application.h"

namespace quill {
namespace {

/// Gives the view three status fields that write into texts.
void AttachFields(TGridViewBase& view, std::vector<std::string>& texts) {
  std::vector<KStatusFieldOwner::TStatusSink> fields;
  for (std::size_t i = 0; i < texts.size(); ++i)
    fields.push_back([&texts, i](const std::string& text) { texts[i] = text; });
  view.AttachStatusBar(fields, {});
}

struct GraphWindow : ::testing::Test {
  GraphWindow() {
    quill::testing::TestApplication();
    p.AddAmplifier("amp");
    graph = &p.AddGraph("Gain and match", kGraphRect, {"amp:DB(|S[2,1]|)", "amp:DB(|S[1,1]|)"});
    p.Update();
    view = std::make_unique<TGridViewBase>(*graph);
    widget = std::make_unique<KGridViewWidget>(*view);
    widget->resize(900, 600);
    widget->show();
    Settle();
    graph->MarkSaved();
    TDragClipboard::Global().Clear();
  }
  ~GraphWindow() override {
    widget.reset();
    view.reset();
  }

  /// Lets the window paint, so that every stored box is the one of the picture shown.
  void Settle() {
    QCoreApplication::processEvents();
    widget->RefreshPage();
  }
  std::string Bytes() {
    Settle();
    return quill::testing::StoredBytes(*graph);
  }
  QImage Picture() {
    Settle();
    return widget->PagePicture();
  }
  QPoint PixelOf(TPoint logical) const {
    const TPoint pixel = view->Mapping().LogicalToPixel(logical);
    return {pixel.x, pixel.y};
  }
  QPoint LegendCentre() const {
    const TRect r = graph->Page().Legend().GetRect();
    return PixelOf({r.left + r.Width() / 2, r.top + r.Height() / 2});
  }
  void Drag(QPoint from, QPoint to) {
    QWidget* area = widget->viewport();
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(area, (from + to) / 2);
    QTest::mouseMove(area, to);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, to);
  }
  void Click(QPoint at) {
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
  bool Enabled(int command) {
    KCommandEnabler ce(command);
    return view->RunEnabler(ce) && ce.enabled;
  }
  TCommandHandler& Handler() { return graph->Handler(); }

  testing::KGraphProject p;
  TOutputDocument* graph = nullptr;
  std::unique_ptr<TGridViewBase> view;
  std::unique_ptr<KGridViewWidget> widget;
};

TEST_F(GraphWindow, DraggingTheLegendIsOneStepThatUndoAndRedoTakeBackExactly) {
  const std::string before = Bytes();
  const QImage shown = Picture();
  const TRect legend = graph->Page().Legend().GetRect();
  EXPECT_FALSE(Enabled(cmd::kEditUndo));

  Drag(LegendCentre(), LegendCentre() - QPoint(200, 0));
  const TRect moved = graph->Page().Legend().GetRect();
  EXPECT_LT(moved.left, legend.left - 100);
  EXPECT_EQ(moved.top, legend.top);
  EXPECT_EQ(moved.Width(), legend.Width());
  EXPECT_TRUE(graph->IsDirty());
  const std::string after = Bytes();
  EXPECT_NE(after, before);
  EXPECT_NE(Picture(), shown);

  ASSERT_TRUE(Enabled(cmd::kEditUndo));
  view->ProcessCommand(cmd::kEditUndo);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Picture(), shown);
  EXPECT_FALSE(graph->IsDirty());  // back at the saved state

  ASSERT_TRUE(Enabled(cmd::kEditRedo));
  view->ProcessCommand(cmd::kEditRedo);
  EXPECT_EQ(Bytes(), after);
  EXPECT_TRUE(graph->IsDirty());
}

TEST_F(GraphWindow, ADragShowsTheReadOutBoxAfterHalfASecond) {
  QWidget* area = widget->viewport();
  const QPoint at = LegendCentre();
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseMove(area, at + QPoint(-40, 0));
  QTest::mouseMove(area, at + QPoint(-80, 0));
  EXPECT_EQ(view->ReadoutDelay(), 500);
  const std::vector<std::string> lines = view->ReadoutLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("x : -", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "y : 0");
  const QImage early = area->grab().toImage();
  QTest::qWait(700);
  const QImage late = area->grab().toImage();
  EXPECT_NE(early, late);
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, at + QPoint(-80, 0));
  EXPECT_TRUE(view->ReadoutLines().empty());
}

TEST_F(GraphWindow, ADragThatEndsWhereItStartedAddsNoStep) {
  const std::string before = Bytes();
  Drag(LegendCentre(), LegendCentre() + QPoint(60, 0));
  ASSERT_TRUE(Handler().CanUndo());
  view->ProcessCommand(cmd::kEditUndo);
  // Out and back again within one press.
  QWidget* area = widget->viewport();
  const QPoint at = LegendCentre();
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseMove(area, at + QPoint(80, 30));
  QTest::mouseMove(area, at);
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_FALSE(Handler().CanUndo());
  EXPECT_TRUE(Handler().CanRedo());  // a press that changed nothing keeps what can be redone
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(graph->IsDirty());
}

TEST_F(GraphWindow, AHundredAndOneMovesLeaveAHundredStepsAndTheGraphModified) {
  for (int i = 0; i < 101; ++i) {
    const QPoint at = LegendCentre();
    Drag(at, at + QPoint(i % 2 == 0 ? 10 : -10, 0));
  }
  EXPECT_EQ(Handler().UndoStack().Count(), 100u);
  while (Enabled(cmd::kEditUndo))
    view->ProcessCommand(cmd::kEditUndo);
  EXPECT_TRUE(graph->IsDirty());
}

TEST_F(GraphWindow, StretchingTheLegendRearrangesItAndUndoGivesItBack) {
  const std::string before = Bytes();
  Click(LegendCentre());
  ASSERT_TRUE(graph->Page().Legend().IsSelected());
  const TRect r = graph->Page().Legend().GetRect();
  // The bottom-right handle, pulled out to make the legend wide and low.
  Drag(PixelOf({r.right, r.bottom}), PixelOf({r.right + 2 * r.Width(), r.top + 200}));
  const KLegendDragRect& legend = graph->Page().Legend();
  EXPECT_GT(legend.GetRect().Width(), r.Width());
  EXPECT_EQ(legend.RowCount(), 1);
  EXPECT_EQ(legend.ColumnCount(), 2);
  const std::string stretched = Bytes();
  view->ProcessCommand(cmd::kEditUndo);
  graph->Container().DeselectAll();
  EXPECT_EQ(Bytes(), before);
  view->ProcessCommand(cmd::kEditRedo);
  graph->Container().DeselectAll();
  EXPECT_EQ(Bytes(), stretched);
}

TEST_F(GraphWindow, ThePlotAreaMovesByItsFrameAndStretchesByItsHandles) {
  const std::string before = Bytes();
  const TRect data = graph->Page().PlotArea().DataRect();
  const TRect plot = graph->Page().PlotArea().GetRect();
  // The axes box's left edge takes the press.
  Drag(PixelOf({data.left, data.top + data.Height() / 2}),
       PixelOf({data.left, data.top + data.Height() / 2}) + QPoint(0, 40));
  EXPECT_GT(graph->Page().PlotArea().GetRect().top, plot.top);
  ASSERT_TRUE(graph->Page().PlotArea().IsSelected());
  const TRect moved = graph->Page().PlotArea().GetRect();
  const QPoint corner = PixelOf({moved.right, moved.bottom});
  Drag(corner, corner - QPoint(100, 100));
  EXPECT_LT(graph->Page().PlotArea().GetRect().right, moved.right);
  EXPECT_EQ(Handler().UndoStack().Count(), 2u);
  view->ProcessCommand(cmd::kEditUndo);
  view->ProcessCommand(cmd::kEditUndo);
  graph->Container().DeselectAll();
  EXPECT_EQ(Bytes(), before);
}

// A selected object's handles show in the window as solid squares about ten pixels
// across, and a press anywhere on one grabs it.
TEST_F(GraphWindow, SelectionHandlesAreBigEnoughToSeeAndToGrab) {
  const TRect legend = graph->Page().Legend().GetRect();
  const QPoint corner = PixelOf({legend.right, legend.bottom});
  const QImage before = widget->viewport()->grab().toImage();
  Click(LegendCentre());
  ASSERT_TRUE(graph->Page().Legend().IsSelected());
  const QImage after = widget->viewport()->grab().toImage();
  ASSERT_EQ(before.size(), after.size());
  // The pixels the handle changed around the corner: one square of them, no hollow.
  int changed = 0;
  int left = corner.x();
  int right = corner.x();
  for (int y = corner.y() - 12; y <= corner.y() + 12; ++y) {
    for (int x = corner.x() - 12; x <= corner.x() + 12; ++x) {
      if (before.pixel(x, y) == after.pixel(x, y)) continue;
      ++changed;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_GE(right - left + 1, 9);
  EXPECT_LE(right - left + 1, 12);
  EXPECT_GE(changed, (right - left) * (right - left));
  // A press four pixels from the corner, inside the handle, stretches the legend.
  Drag(corner + QPoint(4, 4), corner + QPoint(84, 44));
  EXPECT_EQ(graph->Page().Legend().GetRect().TopLeft(), legend.TopLeft());
  EXPECT_GT(graph->Page().Legend().GetRect().right, legend.right);
}

TEST_F(GraphWindow, TheLegendIsCopiedButNeverCutOrPasted) {
  Click(LegendCentre());
  ASSERT_EQ(graph->Container().Selection().Count(), 1);
  EXPECT_TRUE(Enabled(cmd::kEditCopy));
  EXPECT_FALSE(Enabled(cmd::kEditCut));
  EXPECT_FALSE(Enabled(cmd::kEditDelete));
  view->ProcessCommand(cmd::kEditCut);
  EXPECT_FALSE(Handler().CanUndo());
  view->ProcessCommand(cmd::kEditCopy);
  EXPECT_EQ(TDragClipboard::Global().Objects().size(), 1u);
  EXPECT_FALSE(Enabled(cmd::kEditPaste));
  view->ProcessCommand(cmd::kEditPaste);
  EXPECT_EQ(graph->Container().Count(), 2);
  EXPECT_FALSE(Handler().CanUndo());
}

TEST_F(GraphWindow, RubberBandSelectsWhatLiesInside) {
  const TRect legend = graph->Page().Legend().GetRect();
  Drag(PixelOf({legend.left, legend.top}) - QPoint(10, 10),
       PixelOf({legend.right, legend.bottom}) + QPoint(30, 30));
  ASSERT_EQ(graph->Container().Selection().Count(), 1);
  EXPECT_EQ(graph->Container().Selection()[0], &graph->Page().Legend());
  // The handles are painted over the page, not into it.
  const QImage page = Picture();
  const QImage window = widget->viewport()->grab().toImage().convertToFormat(page.format());
  EXPECT_NE(window, page);
  EXPECT_FALSE(Handler().CanUndo());
}

TEST_F(GraphWindow, ZoomInViewPreviousAndViewAll) {
  const QImage whole = Picture();
  view->ProcessCommand(cmd::kZoomIn);
  EXPECT_DOUBLE_EQ(view->Mapping().Zoom(), 2.0);
  const QImage zoomed = Picture();
  EXPECT_NE(zoomed, whole);
  EXPECT_GT(widget->verticalScrollBar()->maximum(), 0);
  view->ProcessCommand(cmd::kViewPrevious);
  EXPECT_EQ(Picture(), whole);
  view->ProcessCommand(cmd::kViewPrevious);
  EXPECT_EQ(Picture(), zoomed);
  // A resize keeps the zoom.
  widget->resize(800, 560);
  Settle();
  EXPECT_DOUBLE_EQ(view->Mapping().Zoom(), 2.0);
  widget->resize(900, 600);
  view->ProcessCommand(cmd::kViewAll);
  EXPECT_DOUBLE_EQ(view->Mapping().Zoom(), 1.0);
  EXPECT_EQ(Picture(), whole);
  // Scrolling moves the picture.
  view->ProcessCommand(cmd::kZoomIn);
  const QImage before = Picture();
  widget->verticalScrollBar()->setValue(widget->verticalScrollBar()->value() + 5);
  EXPECT_NE(Picture(), before);
}

TEST_F(GraphWindow, DraggingPastTheWindowEdgeScrollsTowardsTheMouse) {
  view->ProcessCommand(cmd::kZoomIn);
  widget->horizontalScrollBar()->setValue(0);
  widget->verticalScrollBar()->setValue(0);
  Settle();
  QWidget* area = widget->viewport();
  // A rubber band from the empty corner, held beyond the right edge.
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  QTest::mouseMove(area, QPoint(area->width() / 2, 100));
  QTest::mouseMove(area, QPoint(area->width() + 60, 100));
  QTest::qWait(300);
  const int scrolled = widget->horizontalScrollBar()->value();
  EXPECT_GT(scrolled, 0);
  EXPECT_EQ(widget->verticalScrollBar()->value(), 0);
  // Back inside, it stops.
  QTest::mouseMove(area, QPoint(area->width() - 10, 100));
  QTest::qWait(150);
  EXPECT_EQ(widget->horizontalScrollBar()->value(), scrolled);
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(area->width() - 10, 100));
  EXPECT_FALSE(Handler().CanUndo());
}

TEST_F(GraphWindow, TheBackgroundHasGridDotsUnlessTheGraphHidesThem) {
  auto dots = [&] {
    const QImage image = Picture().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        count += image.pixel(x, y) == qRgb(192, 192, 192);
    return count;
  };
  const int shown = dots();
  graph->SetShowGrid(0);
  view->UpdateGraph(2);
  const int hidden = dots();
  EXPECT_GT(shown, hidden + 20);
}

TEST_F(GraphWindow, TheStatusFieldsShowTheValuesUnderTheMouseOnceItRests) {
  std::vector<std::string> texts(3);
  AttachFields(*view, texts);
  Settle();
  const TRect box = graph->PlotBox();
  QTest::mouseMove(widget->viewport(),
                   PixelOf({box.left + box.Width() / 2, box.top + box.Height() / 2}));
  EXPECT_TRUE(texts[1].empty());  // not at every move: 30 ms after the last
  QTest::qWait(100);
  EXPECT_NE(texts[1].find("GHz"), std::string::npos) << texts[1];
  EXPECT_NE(texts[2].find("YL"), std::string::npos) << texts[2];
  view->AttachStatusBar({}, {});
}

TEST_F(GraphWindow, ViewAreaZoomsOntoTheDraggedRectangle) {
  view->ProcessCommand(cmd::kViewArea);
  ASSERT_NE(view->Manipulator(), nullptr);
  Drag(QPoint(100, 100), QPoint(400, 300));
  EXPECT_EQ(view->Manipulator(), nullptr);
  EXPECT_GT(view->Mapping().Zoom(), 2.0);
  EXPECT_FALSE(Handler().CanUndo());
}

TEST_F(GraphWindow, PicturesOfThePageAndOfTheViewGoToTheClipboardAsPngAndSvg) {
  KScriptedClipboard clipboard;
  KPlatformServices services;
  services.clipboard = &clipboard;
  const KPlatformServices previous = platform::Install(services);
  for (int command : {cmd::kAllToClipboard, cmd::kViewToClipboard}) {
    clipboard.png.clear();
    clipboard.svg.clear();
    ASSERT_TRUE(Enabled(command));
    view->ProcessCommand(command);
    QImage image;
    ASSERT_TRUE(
        image.loadFromData(clipboard.png.data(), static_cast<int>(clipboard.png.size()), "PNG"))
        << command;
    EXPECT_NE(clipboard.svg.find("<svg"), std::string::npos);
    // The legend's texts are in the drawing.
    EXPECT_NE(clipboard.svg.find("DB(|S[2,1]|)"), std::string::npos) << command;
    if (command == cmd::kViewToClipboard) {
      EXPECT_EQ(image, Picture().convertToFormat(image.format()));
    }
  }
  platform::Install(previous);
}

TEST_F(GraphWindow, ARightClickShowsThePopupOfTheObjectUnderThePointer) {
  const auto popup = [&](QPoint at) {
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* a : menu->actions())
        texts << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (grey)"));
      menu->close();
    });
    QTest::mousePress(widget->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget->viewport(), Qt::RightButton, Qt::NoModifier, at);
    return texts.join(QStringLiteral(", ")).toStdString();
  };
  Click(LegendCentre());
  // Format Graph leads every list; without a format dialog it is grey.
  EXPECT_EQ(popup(LegendCentre()), "Format &Graph... (grey), Vie&w Area, Zoom &Out, View &All");
  EXPECT_EQ(popup(QPoint(5, 5)),
            "Format &Graph... (grey), R&otate, Fl&ip, Vie&w Area, Zoom &Out, View &All");
}

// Markers through the real window: added from the popup of the data area at the trace's
// point, dragged along the trace, deleted from the popup on the marker; each one undo step
// that gives back the picture before it.
TEST_F(GraphWindow, AMarkerIsAddedDraggedAndDeletedEachStepUndone) {
  // Chooses the popup's n-th item (1 first) at a pixel, after listing its texts.
  QStringList texts;
  const auto choose = [&](QPoint at, int n) {
    texts.clear();
    QTimer::singleShot(0, [&texts, n] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text();
      for (int i = 0; i < n; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mousePress(widget->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget->viewport(), Qt::RightButton, Qt::NoModifier, at);
    Settle();
  };
  // Point k of the gain trace (101 points, 0.5 to 6 GHz) on the screen.
  const auto pointOf = [&](int k) {
    const TOutputData* trace = graph->TraceData(1, 1);
    const KReadout page = DataToPage(graph->Settings(), graph->PlotBox(), trace->X(k) / 1e9,
                                     trace->Value(k, 1), false);
    return PixelOf({static_cast<std::int32_t>(std::lround(page.first)),
                    static_cast<std::int32_t>(std::lround(page.second))});
  };
  const auto frequency = [&] { return graph->Markers().at(0).frequency; };
  // Copies: the window paints its page again in place.
  const QImage plain = Picture().copy();

  choose(pointOf(41), 1);
  // The page's own commands follow the marker's.
  EXPECT_EQ(texts.join(QStringLiteral(", ")).toStdString(),
            "Add &Marker, Format &Graph..., R&otate, Fl&ip, Vie&w Area, Zoom &Out, View &All");
  ASSERT_EQ(graph->Markers().size(), 1u);
  EXPECT_EQ(graph->Markers()[0].number, 1);
  EXPECT_EQ(graph->Markers()[0].trace, "amp:DB(|S[2,1]|)");
  EXPECT_NEAR(frequency(), 2.7e9, 0.03e9);  // point 41, within a pixel or two
  const QImage withMarker = Picture().copy();
  EXPECT_NE(withMarker, plain);

  Drag(pointOf(41), pointOf(61));
  EXPECT_NEAR(frequency(), 3.8e9, 0.03e9);
  EXPECT_NE(Picture(), withMarker);
  view->ProcessCommand(cmd::kEditUndo);
  EXPECT_NEAR(frequency(), 2.7e9, 0.03e9);
  EXPECT_EQ(Picture(), withMarker);
  view->ProcessCommand(cmd::kEditRedo);
  EXPECT_NEAR(frequency(), 3.8e9, 0.03e9);

  // On the marker the popup offers to delete it.
  choose(pointOf(61), 2);
  EXPECT_EQ(texts.mid(0, 3).join(QStringLiteral(", ")).toStdString(),
            "Add &Marker, &Delete Marker, Format &Graph...");
  EXPECT_TRUE(graph->Markers().empty());
  view->ProcessCommand(cmd::kEditUndo);
  ASSERT_EQ(graph->Markers().size(), 1u);
  view->ProcessCommand(cmd::kEditUndo);
  view->ProcessCommand(cmd::kEditUndo);
  EXPECT_TRUE(graph->Markers().empty());
  EXPECT_EQ(Picture(), plain);
  EXPECT_FALSE(Enabled(cmd::kDeleteAllMarkers));

  // From the menu bar, with no point: at the maximum of the first trace (its first point).
  view->ProcessCommand(cmd::kAddMarker);
  ASSERT_EQ(graph->Markers().size(), 1u);
  EXPECT_EQ(frequency(), 0.5e9);
  EXPECT_TRUE(Enabled(cmd::kDeleteAllMarkers));
}

TEST_F(GraphWindow, ReadingTheGraphBackEmptiesItsUndoHistoryAndSelection) {
  const std::string saved = Bytes();
  Drag(LegendCentre(), LegendCentre() - QPoint(200, 0));
  ASSERT_TRUE(graph->Page().Legend().IsSelected());
  ASSERT_TRUE(Enabled(cmd::kEditUndo));
  // The page objects are replaced by those read: nothing may refer to the old ones.
  const std::vector<std::uint8_t> bytes(saved.begin(), saved.end());
  KObjectStreamReader in(bytes);
  graph->ReadContent(in);
  ASSERT_FALSE(in.Failed());
  EXPECT_FALSE(Enabled(cmd::kEditUndo));
  EXPECT_FALSE(Enabled(cmd::kEditRedo));
  ASSERT_FALSE(Handler().CanUndo());
  EXPECT_TRUE(graph->Container().Selection().IsEmpty());
  view->ProcessCommand(cmd::kEditUndo);
  EXPECT_EQ(Bytes(), saved);
}

TEST_F(GraphWindow, CopiesOfTheLegendAndPlotAreaAreSafeOnceTheirGraphIsGone) {
  graph->Container().Select(&graph->Page().PlotArea());
  graph->Container().Select(&graph->Page().Legend());
  view->ProcessCommand(cmd::kEditCopy);
  ASSERT_EQ(TDragClipboard::Global().Objects().size(), 2u);
  widget.reset();
  view.reset();
  ASSERT_TRUE(p.Project().DeleteGraph("Gain and match", kRemoveFull));
  graph = nullptr;
  // Another graph is pasted into (the command, as its enabler refuses): the copies are
  // never pasted, and measuring them reads nothing of the graph that is gone.
  TOutputDocument& other = p.AddGraph("Other", kGraphRect, {"amp:DB(|S[2,1]|)"});
  p.Update();
  const std::string before = quill::testing::StoredBytes(other);
  other.Handler().ExecuteMenuCommand(kCmdEditPaste);
  EXPECT_EQ(other.Container().Count(), 2);
  EXPECT_FALSE(other.Handler().CanUndo());
  EXPECT_EQ(quill::testing::StoredBytes(other), before);
  for (const auto& copy : TDragClipboard::Global().Objects()) {
    KRecordingDC dc;
    copy->Draw(dc);
    EXPECT_TRUE(dc.Texts().empty());
    const TRect r = copy->GetRect();
    EXPECT_EQ(copy->GetBoundingRect(), TRect(r.left, r.top, r.right + 20, r.bottom + 20));
  }
  TDragClipboard::Global().Clear();
}

TEST_F(GraphWindow, RotatingShowsNoValuesUnderTheMouse) {
  std::vector<std::string> texts(3);
  AttachFields(*view, texts);
  Settle();
  const TRect box = graph->PlotBox();
  const QPoint middle = PixelOf({box.left + box.Width() / 2, box.top + box.Height() / 2});
  Click(LegendCentre());
  view->ProcessCommand(cmd::kRotate);
  ASSERT_NE(Handler().ActiveCommand(), nullptr);
  QTest::mouseMove(widget->viewport(), middle);
  QTest::qWait(100);
  EXPECT_EQ(texts[1].find("GHz"), std::string::npos) << texts[1];
  EXPECT_EQ(texts[2].find("YL"), std::string::npos) << texts[2];
  // Once the rotation is given up, the values come back.
  QTest::keyClick(widget.get(), Qt::Key_Escape);
  ASSERT_EQ(Handler().ActiveCommand(), nullptr);
  QTest::mouseMove(widget->viewport(), middle + QPoint(10, 0));
  QTest::qWait(100);
  EXPECT_NE(texts[2].find("YL"), std::string::npos) << texts[2];
  view->AttachStatusBar({}, {});
}

TEST_F(GraphWindow, ViewAreaDoesNotScrollByItselfWhileItsRectangleIsDragged) {
  view->ProcessCommand(cmd::kZoomIn);
  widget->horizontalScrollBar()->setValue(0);
  widget->verticalScrollBar()->setValue(0);
  Settle();
  QWidget* area = widget->viewport();
  view->ProcessCommand(cmd::kViewArea);
  EXPECT_FALSE(view->AutoScrollOn());
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  QTest::mouseMove(area, QPoint(area->width() / 2, 150));
  QTest::mouseMove(area, QPoint(area->width() + 60, 150));
  QTest::qWait(300);
  EXPECT_EQ(widget->horizontalScrollBar()->value(), 0);
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(area->width() - 10, 150));
  EXPECT_EQ(view->Manipulator(), nullptr);
  EXPECT_TRUE(view->AutoScrollOn());
  // Given up with Esc, it switches the scrolling back on too.
  view->ProcessCommand(cmd::kViewArea);
  EXPECT_FALSE(view->AutoScrollOn());
  QTest::keyClick(widget.get(), Qt::Key_Escape);
  EXPECT_TRUE(view->AutoScrollOn());
}

TEST_F(GraphWindow, ADoubleClickThatStartsAZoomAreaDragAnchorsItThere) {
  QWidget* area = widget->viewport();
  const QPoint from(100, 100);
  const QPoint to(400, 300);
  // A click on the page, View Area, and a press at once at the same place: Qt makes the
  // press the second of a double click.
  Click(from);
  view->ProcessCommand(cmd::kViewArea);
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier, from);
  ASSERT_NE(view->Manipulator(), nullptr);
  QTest::mouseMove(area, (from + to) / 2);
  QTest::mouseMove(area, to);
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_EQ(view->Manipulator(), nullptr);
  EXPECT_GT(view->Mapping().Zoom(), 2.0);
  EXPECT_FALSE(Handler().CanUndo());
}

/// A command that takes the mouse and notes the right double clicks it is given.
struct RightDoubleClicks : TMouseCommand {
  void Do() override { active_ = true; }
  void Undo() override {}
  void Redo() override {}
  bool IsUndoable() const override { return false; }
  void RightDoubleClick(TPoint point) override { points.push_back(point); }
  std::vector<TPoint> points;
};

TEST_F(GraphWindow, ARightDoubleClickGoesToTheRunningCommand) {
  auto command = std::make_unique<RightDoubleClicks>();
  RightDoubleClicks* running = command.get();
  Handler().ExecuteCommand(std::move(command));
  ASSERT_EQ(Handler().ActiveCommand(), running);
  const QPoint at(200, 150);
  QTest::mouseDClick(widget->viewport(), Qt::RightButton, Qt::NoModifier, at);
  QTest::mouseRelease(widget->viewport(), Qt::RightButton, Qt::NoModifier, at);
  ASSERT_EQ(running->points.size(), 1u);
  const TPoint expected = view->Mapping().PixelToLogical({at.x(), at.y()});
  EXPECT_EQ(running->points[0], expected);
  Handler().CancelActive();
}

// The trace cursor on known data: a one-port whose reflection grows in a straight line
// with frequency (0.1 per GHz, real), and one that stays at 0.9.
struct TraceCursorWindow : ::testing::Test {
  explicit TraceCursorWindow(int type = kGraphRect) {
    quill::testing::TestApplication();
    p.AddFile("line.s1p", "# GHz S RI R 50\n1 0.1 0\n2 0.2 0\n3 0.3 0\n4 0.4 0\n5 0.5 0\n");
    p.AddFile("flat.s1p", "# GHz S RI R 50\n1 0.9 0\n3 0.9 0\n5 0.9 0\n");
    graph = &p.AddGraph("Cursor", type, {"line:|S[1,1]|", "flat:|S[1,1]|"});
    p.Update();
    view = std::make_unique<TGridViewBase>(*graph);
    widget = std::make_unique<KGridViewWidget>(*view);
    widget->resize(900, 600);
    widget->show();
    QCoreApplication::processEvents();
    widget->RefreshPage();
    graph->MarkSaved();
  }
  ~TraceCursorWindow() override {
    widget.reset();
    view.reset();
  }
  /// The window pixel of a data point (frequency in GHz, value on the left axis).
  QPoint PixelOfData(double u, double v) const {
    const KReadout page = DataToPage(graph->Settings(), graph->PlotBox(), u, v, false);
    const TPoint pixel =
        view->Mapping().LogicalToPixel({static_cast<std::int32_t>(std::lround(page.first)),
                                        static_cast<std::int32_t>(std::lround(page.second))});
    return {pixel.x, pixel.y};
  }
  const KGridTraceCursorCom* Cursor() const {
    return dynamic_cast<const KGridTraceCursorCom*>(graph->Handler().ActiveCommand());
  }
  std::string Bytes() { return quill::testing::StoredBytes(*graph); }
  bool Enabled(int command) {
    KCommandEnabler ce(command);
    return view->RunEnabler(ce) && ce.enabled;
  }
  QPoint CrossPixel() const {
    const TPoint pixel = view->Mapping().LogicalToPixel(Cursor()->Cross());
    return {pixel.x, pixel.y};
  }
  /// The window as shown now, in the page picture's format.
  QImage Window() {
    return widget->viewport()->grab().toImage().convertToFormat(widget->PagePicture().format());
  }

  testing::KGraphProject p;
  TOutputDocument* graph = nullptr;
  std::unique_ptr<TGridViewBase> view;
  std::unique_ptr<KGridViewWidget> widget;
};

TEST_F(TraceCursorWindow, UndoIsOffWhileTheCursorIsHeld) {
  QWidget* area = widget->viewport();
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, PixelOfData(2.5, 0.27));
  ASSERT_NE(Cursor(), nullptr);
  EXPECT_FALSE(Enabled(cmd::kEditUndo));
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, PixelOfData(2.5, 0.27));
  EXPECT_FALSE(Enabled(cmd::kEditUndo));
}

TEST_F(TraceCursorWindow, TheCrossReachesAQuarterOfTheMenuBarEitherWay) {
  KScriptedUIServices ui;
  ui.menuBarHeight = 40;
  KPlatformServices services = platform::Current();
  services.ui = &ui;
  const KPlatformServices previous = platform::Install(services);
  QWidget* area = widget->viewport();
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, PixelOfData(2.5, 0.27));
  ASSERT_NE(Cursor(), nullptr);
  const QImage page = widget->PagePicture();
  const QImage shown = Window();
  const QPoint cross = CrossPixel();
  // The horizontal stroke: the pixels of the cross's row that it changed.
  int widest = 0;
  for (int y = cross.y() - 1; y <= cross.y() + 1; ++y) {
    int left = page.width();
    int right = -1;
    for (int x = std::max(0, cross.x() - 30); x <= std::min(page.width() - 1, cross.x() + 30);
         ++x) {
      if (page.pixel(x, y) != shown.pixel(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    widest = std::max(widest, right - left);
  }
  EXPECT_GE(widest, 19);
  EXPECT_LE(widest, 22);
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, PixelOfData(2.5, 0.27));
  platform::Install(previous);
}

TEST_F(TraceCursorWindow, TheReadOutBoxSitsAboveAndRightOfTheCrossOnWhiteOrOverThePage) {
  QWidget* area = widget->viewport();
  // The read-out of the line's trace: the line goes on up and to the right under it.
  const QPoint press = PixelOfData(2.0, 0.19);
  struct Case {
    bool transparent;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    graph->Settings().readoutFlags =
        kReadoutShowFrequency | (c.transparent ? kReadoutTransparent : 0);
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, press);
    ASSERT_NE(Cursor(), nullptr);
    QTest::qWait(400);
    const QImage page = widget->PagePicture();
    const QImage shown = Window();
    const QPoint cross = CrossPixel();
    // Away from the cross's arms: what the box changed, and where.
    int above = 0;
    int below = 0;
    int covered = 0;  // the page's coloured pixels the box made white
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        if (std::abs(x - cross.x()) <= 12 && std::abs(y - cross.y()) <= 12) continue;
        if (page.pixel(x, y) == shown.pixel(x, y)) continue;
        if (y < cross.y() && x > cross.x())
          ++above;
        else
          ++below;
        const QRgb was = page.pixel(x, y);
        if (shown.pixel(x, y) == qRgb(255, 255, 255) && was != qRgb(255, 255, 255) &&
            qRed(was) + qGreen(was) + qBlue(was) > 100)
          ++covered;
      }
    }
    EXPECT_GT(above, 30) << c.transparent;
    EXPECT_EQ(below, 0) << c.transparent;
    if (c.transparent)
      EXPECT_EQ(covered, 0);
    else
      EXPECT_GT(covered, 5);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, press);
  }
}

TEST_F(TraceCursorWindow, FollowsTheNearestTraceWithInterpolatedValuesAndChangesNothing) {
  std::vector<std::string> texts(3);
  AttachFields(*view, texts);
  const std::string before = Bytes();
  QWidget* area = widget->viewport();
  const QImage quiet = area->grab().toImage();

  // Pressed a little above the line at 2.5 GHz: the line is nearer than the flat trace.
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, PixelOfData(2.5, 0.27));
  const KGridTraceCursorCom* cursor = Cursor();
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->Measurement(), 1);
  EXPECT_EQ(cursor->Trace(), 1);
  EXPECT_EQ(cursor->Message(), "Tracing:  |S[1,1]| from line");
  // Anywhere between two points the value is the straight line through them.
  for (const double at : {1.37, 2.5, 3.91}) {
    QTest::mouseMove(area, PixelOfData(at, 0.1 * at + 0.004));
    const TOutputData* trace = graph->TraceData(1, 1);
    const double f = cursor->Frequency();
    const auto k = static_cast<std::int32_t>(std::floor(f));
    ASSERT_GE(k, 1);
    ASSERT_LT(k, 5);
    const double fa = trace->X(k) / 1e9;
    const double fb = trace->X(k + 1) / 1e9;
    const double expected =
        trace->Value(k, 1) + (trace->Value(k + 1, 1) - trace->Value(k, 1)) * (f - fa) / (fb - fa);
    EXPECT_NEAR(cursor->Second(), expected, 1e-9) << at;
    EXPECT_NEAR(f, at, 0.05) << at;
  }
  // Past the end the cross stays on the last point.
  QTest::mouseMove(area, QPoint(area->width() - 3, PixelOfData(5, 0.5).y()));
  EXPECT_NEAR(cursor->Frequency(), 5.0, 1e-12);
  EXPECT_NEAR(cursor->Second(), 0.5, 1e-12);
  // The cross is drawn, the status fields show the values once the mouse rests.
  EXPECT_NE(area->grab().toImage(), quiet);
  QTest::qWait(100);
  EXPECT_NE(texts[1].find("5 GHz"), std::string::npos) << texts[1];
  EXPECT_NE(texts[2].find("YL"), std::string::npos) << texts[2];
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, PixelOfData(5, 0.5));
  EXPECT_EQ(Cursor(), nullptr);
  EXPECT_FALSE(graph->Handler().CanUndo());
  EXPECT_FALSE(graph->IsDirty());
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(area->grab().toImage(), quiet);

  // Near the flat trace, the flat trace is taken.
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, PixelOfData(2.0, 0.85));
  ASSERT_NE(Cursor(), nullptr);
  EXPECT_EQ(Cursor()->Measurement(), 2);
  EXPECT_NEAR(Cursor()->Second(), 0.9, 1e-12);
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, PixelOfData(2.0, 0.85));
  view->AttachStatusBar({}, {});
}

TEST_F(TraceCursorWindow, APressOutsideTheDataAreaStartsNoCursor) {
  QWidget* area = widget->viewport();
  const TRect box = graph->PlotBox();
  const TPoint outside = view->Mapping().LogicalToPixel({box.left - 300, box.top + 100});
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(outside.x, outside.y));
  EXPECT_EQ(Cursor(), nullptr);
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(outside.x, outside.y));
  EXPECT_FALSE(graph->Handler().CanUndo());
}

struct SmithTraceCursorWindow : TraceCursorWindow {
  SmithTraceCursorWindow() : TraceCursorWindow(kGraphSmith) {}
};

TEST_F(SmithTraceCursorWindow, TheCrossLiesOnTheTraceAndReadsTheReflectionThere) {
  // Reflection read as real and imaginary parts.
  graph->Settings().readoutSystem = kReadoutReflection;
  graph->Settings().readoutFormat = kReadoutRealImag;
  QWidget* area = widget->viewport();
  // Complex S[1,1] of the line lies on the real axis from 0.1 to 0.5; the flat file at 0.9.
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, PixelOfData(0.32, 0.03));
  const KGridTraceCursorCom* cursor = Cursor();
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->Measurement(), 1);
  QTest::mouseMove(area, PixelOfData(0.25, -0.05));
  EXPECT_NEAR(cursor->Second(), 0.0, 1e-12);  // on the real axis
  EXPECT_NEAR(cursor->First(), 0.25, 0.01);
  // The frequency follows the reflection along the line: 0.25 is 2.5 GHz.
  EXPECT_NEAR(cursor->Frequency(), cursor->First() * 10.0, 1e-9);
  // The cross (whole page units) is on the trace: a page unit or less from the axis.
  const KReadout cross =
      PageToData(graph->Settings(), graph->PlotBox(), cursor->Cross().x, cursor->Cross().y, false);
  const double unit = ChartScale(graph->Settings()) / (graph->PlotBox().Width() / 2.0);
  EXPECT_LE(std::fabs(cross.second), unit);
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, PixelOfData(0.25, -0.05));
  EXPECT_FALSE(graph->Handler().CanUndo());
}

}  // namespace
}  // namespace quill
