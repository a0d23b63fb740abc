// The legend and plot-area objects of a graph page: the legend's layout for one and two
// text lines, its arrangements when stretched, its drawing (samples, grey entries of
// failed measurements) and the stream forms of both objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "draw/drag_codes.h"
#include "graph/graph_kind.h"
#include "graph/grid_drag_rect.h"
#include "graph/legend_drag_rect.h"
#include "graph/output_document.h"
#include "platform/doc_manager.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"
#include "platform/recording_dc.h"

namespace quill {
namespace {

KDocManager& Manager() {
  static KDocManager manager("test");
  return manager;
}

// A graph with n single-file entries "fK:S21" (K = 1 ... n), the plot area placed.
struct Page {
  std::vector<std::string> files{"amp", "filter"};
  TOutputDocument doc{Manager(), "G", kGraphRect};
  KRecordingDC dc;
  explicit Page(int entries, int legendMode = kLegendDataName) {
    doc.SetDataFileNames([this] { return files; });
    doc.Settings().legendMode = legendMode;
    doc.Settings().rect.rightInUse = false;
    // Axis numbers as large as the first layout's 160 units, which therefore stay.
    doc.Settings().numberFont.height = 40;
    for (int k = 1; k <= entries; ++k)
      doc.AddTemplate("f" + std::to_string(k) + ":S21");
    doc.Page().PlotArea().PlaceDefault({100, 100}, true);
    doc.RebuildLegendNames();
  }
  KLegendDragRect& Legend() { return doc.Page().Legend(); }
  TRect Plot() { return doc.Page().PlotArea().GetRect(); }
};

TEST(LegendLayout, FirstLayoutBesideThePlotAreaOneAndTwoLines) {
  // Recording DC: every character is 0.6 em wide, so "f1" at 160 is 192 units wide and
  // "S21" 288.
  struct Case {
    int mode;
    int lines;
    std::int32_t textWidth;
    std::int32_t cellHeight;
  };
  // Both names fit on one line beside this plot area: "f1: S21".
  for (const Case c : {Case{kLegendDataName, 1, 192, 240}, Case{kLegendBoth, 1, 672, 240}}) {
    Page p(3, c.mode);
    EXPECT_EQ(p.Plot(), (TRect{-3000, -1500, 1500, 1500}));
    p.Legend().InitialLayout(&p.dc, p.Plot());
    const KLegendDragRect& l = p.Legend();
    EXPECT_TRUE(l.LaidOut());
    EXPECT_EQ(l.EntryCount(), 3);
    EXPECT_EQ(l.LinesPerEntry(), c.lines);
    EXPECT_EQ(l.MaxTextWidth(), c.textWidth);
    // Height (lines + 0.5) x 160; width text + 1.6 x 160 + 0.5 x 160.
    EXPECT_EQ(l.CellSize(), (TPoint{c.textWidth + 256 + 80, c.cellHeight}));
    // The plot area is 3000 high: all three entries in one column.
    EXPECT_EQ(l.RowCount(), 3);
    EXPECT_EQ(l.ColumnCount(), 1);
    // To the right of the plot area by 5 % of its width, level with its top.
    const TRect r = l.GetRect();
    EXPECT_EQ(r.TopLeft(), (TPoint{1500 + 225, -1500}));
    EXPECT_EQ(r.Width(), l.CellSize().x);
    EXPECT_EQ(r.Height(), 3 * c.cellHeight);
  }
}

TEST(LegendLayout, BothNamesTakeTwoLinesWhenOneLineIsTooWide) {
  // "a_data_file_with_a_long_name: S21" is 33 x 96 = 3168 units at 160, more than half
  // the plot area's 4500.
  Page p(0, kLegendBoth);
  p.doc.AddTemplate("a_data_file_with_a_long_name:S21");
  p.doc.RebuildLegendNames();
  p.Legend().InitialLayout(&p.dc, p.Plot());
  EXPECT_EQ(p.Legend().LinesPerEntry(), 2);
  EXPECT_EQ(p.Legend().MaxTextWidth(), 28 * 96);
  EXPECT_EQ(p.Legend().CellSize(), (TPoint{28 * 96 + 256 + 80, 400}));
  p.Legend().Draw(p.dc);
  const auto texts = p.dc.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "S21"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "a_data_file_with_a_long_name"), 1);
}

TEST(LegendLayout, FirstLayoutTextNoLargerThanTheAxisNumbers) {
  for (const int type : {kGraphRect, kGraphSmith, kGraphPolar}) {
    Page p(3);
    p.doc.Settings().SetGraphType(type);
    if (type == kGraphRect) p.doc.Settings().numberFont.height = 30;  // the default
    const std::int32_t numbers = KLegendDragRect::AxisNumberHeight(p.doc.Settings(), p.Plot());
    // 30 points x 0.0014 x 3000 units on a rectangular graph; smaller on the charts.
    if (type == kGraphRect) {
      EXPECT_EQ(numbers, 126);
    } else {
      EXPECT_LT(numbers, 126) << type;
    }
    p.Legend().InitialLayout(&p.dc, p.Plot());
    EXPECT_EQ(p.Legend().FontHeight(), numbers) << type;
  }
}

TEST(LegendLayout, RowsFollowTheAvailableHeight) {
  Page p(5);
  p.Legend().InitialLayout(&p.dc, p.Plot());
  ASSERT_EQ(p.Legend().CellSize().y, 240);
  // Room for two cells: three columns, then two rows.
  p.Legend().ArrangeRows(2 * 240 + 10);
  EXPECT_EQ(p.Legend().ColumnCount(), 3);
  EXPECT_EQ(p.Legend().RowCount(), 2);
  // Lower than one cell: still one row.
  p.Legend().ArrangeRows(100);
  EXPECT_EQ(p.Legend().RowCount(), 1);
  EXPECT_EQ(p.Legend().ColumnCount(), 5);
}

TEST(LegendLayout, StretchingRearrangesCellsAndScalesTheText) {
  Page p(4);
  p.Legend().InitialLayout(&p.dc, p.Plot());
  KLegendDragRect& l = p.Legend();
  const TRect start = l.GetRect();
  ASSERT_EQ(l.ColumnCount(), 1);
  // Wide and low: one row of four.
  l.LegendStretch(kHandleBottomRight, {4000, -start.Height() + 300}, false);
  EXPECT_EQ(l.RowCount(), 1);
  EXPECT_EQ(l.ColumnCount(), 4);
  const std::int32_t wideHeight = l.FontHeight();
  EXPECT_GT(wideHeight, 0);
  EXPECT_TRUE(l.NeedsFit());
  // Tall and narrow: one column; the text follows the cell size.
  const TRect wide = l.GetRect();
  l.LegendStretch(kHandleBottomRight, {-wide.Width() + 500, 3000}, false);
  EXPECT_EQ(l.ColumnCount(), 1);
  EXPECT_EQ(l.RowCount(), 4);
  EXPECT_NE(l.FontHeight(), wideHeight);
  // Never below 300 x 150.
  l.LegendStretch(kHandleBottomRight, {-100000, -100000}, false);
  EXPECT_EQ(l.GetRect().Width(), kPageObjectMinWidth);
  EXPECT_EQ(l.GetRect().Height(), kPageObjectMinHeight);
}

TEST(LegendDraw, SamplesTextsAndFailedEntries) {
  Page p(2);
  p.doc.Settings().TraceFormat(1) = {0, 1, kColourRed, 2};
  p.doc.Settings().TraceFormat(2) = {0, 1, kColourBlue, 0};
  p.Legend().InitialLayout(&p.dc, p.Plot());
  p.doc.SetRecordError(2, true);
  KRecordingDC dc;
  p.Legend().Draw(dc);
  EXPECT_FALSE(p.Legend().NeedsFit());
  // The drawn height is fitted below the layout height.
  EXPECT_GT(p.Legend().DrawFontHeight(), 0);
  EXPECT_LE(p.Legend().DrawFontHeight(), 144);
  std::vector<std::string> texts = dc.Texts();
  EXPECT_EQ(texts, (std::vector<std::string>{"f1", "f2"}));
  const auto textRecords = dc.OfKind(KDrawKind::Text);
  ASSERT_EQ(textRecords.size(), 2u);
  EXPECT_EQ(textRecords[1]->state.textColour, (KColour{192, 192, 192}));
  EXPECT_NE(textRecords[0]->state.textColour, (KColour{192, 192, 192}));
  // Samples: a red line and red square for entry 1, nothing for the failed entry 2.
  int red = 0;
  int blue = 0;
  for (const KDrawRecord* r : dc.OfKind(KDrawKind::Polyline)) {
    if (r->state.pen.colour == KColour{255, 0, 0}) ++red;
    if (r->state.pen.colour == KColour{0, 0, 255}) ++blue;
  }
  EXPECT_EQ(red, 2);
  EXPECT_EQ(blue, 0);
  // Shadows and the framed body.
  EXPECT_EQ(dc.OfKind(KDrawKind::Rectangle).size(), 3u);
}

TEST(LegendDraw, NothingWithoutEntriesOrWhenHidden) {
  Page none(0);
  none.Legend().InitialLayout(&none.dc, none.Plot());
  KRecordingDC dc;
  none.Legend().Draw(dc);
  EXPECT_TRUE(dc.Records().empty());
  EXPECT_FALSE(none.Legend().HitTest(none.Legend().GetRect().TopLeft(), 2));
  Page hidden(2);
  hidden.Legend().InitialLayout(&hidden.dc, hidden.Plot());
  hidden.doc.Settings().legendHidden = true;
  hidden.Legend().Draw(dc);
  EXPECT_TRUE(dc.Records().empty());
}

template <class T>
std::unique_ptr<T> RoundTrip(const T& object) {
  std::ostringstream out;
  KObjectStreamWriter writer(out);
  writer.WriteObjectRef(&object);
  const std::string bytes = out.str();
  KObjectStreamReader reader(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  return reader.ReadOwned<T>();
}

TEST(PageObjects, StreamFormsKeepLayoutAndPlotBox) {
  Page p(3, kLegendBoth);
  p.Legend().InitialLayout(&p.dc, p.Plot());
  p.doc.Page().PlotArea().SetDataRect({-2500, -1400, 1400, 1200});
  auto legend = RoundTrip(p.Legend());
  ASSERT_TRUE(legend);
  EXPECT_EQ(legend->GetRect(), p.Legend().GetRect());
  EXPECT_EQ(legend->CellSize(), p.Legend().CellSize());
  EXPECT_EQ(legend->RowCount(), 3);
  EXPECT_EQ(legend->FontHeight(), 160);
  EXPECT_EQ(legend->WidestText(), p.Legend().WidestText());
  EXPECT_TRUE(legend->LaidOut());
  // Recomputed by the next layout.
  EXPECT_EQ(legend->EntryCount(), 0);
  EXPECT_TRUE(legend->NeedsFit());
  EXPECT_TRUE(legend->HasFlag(kDragNeverCut | kDragNeverPasted | kDragAttached));
  auto plot = RoundTrip(p.doc.Page().PlotArea());
  ASSERT_TRUE(plot);
  EXPECT_EQ(plot->DataRect(), (TRect{-2500, -1400, 1400, 1200}));
  EXPECT_TRUE(plot->Placed());
  EXPECT_EQ(plot->GetRect(), p.Plot());
}

// Older files hold the legend of a graph that started empty: laid out, rows counted, but
// no text ever measured. Read back, such a legend lays itself out again.
TEST(PageObjects, ACollapsedLegendFromAFileIsLaidOutAgain) {
  Page p(0);
  p.Legend().InitialLayout(&p.dc, p.Plot());
  for (int k = 1; k <= 3; ++k)
    p.doc.AddTemplate("f" + std::to_string(k) + ":S21");
  p.doc.RebuildLegendNames();
  p.Legend().LayoutLegend(&p.dc, p.Plot(),
                          KLegendDragRect::kCountChanged | KLegendDragRect::kPlotHeight);
  ASSERT_EQ(p.Legend().RowCount(), 3);
  ASSERT_EQ(p.Legend().CellSize(), (TPoint{0, 0}));
  auto legend = RoundTrip(p.Legend());
  ASSERT_TRUE(legend);
  EXPECT_FALSE(legend->LaidOut());
  legend->SetDocument(&p.doc);
  legend->InitialLayout(&p.dc, p.Plot());
  EXPECT_GT(legend->CellSize().x, 0);
  EXPECT_GT(legend->CellSize().y, 0);
  EXPECT_GT(legend->GetRect().Height(), 3 * 160);
}

TEST(PageObjects, AGraphPageReadsBackWithItsObjects) {
  Page p(2);
  p.Legend().InitialLayout(&p.dc, p.Plot());
  std::ostringstream out;
  KObjectStreamWriter writer(out);
  ASSERT_TRUE(p.doc.WriteTo(writer));
  const std::string bytes = out.str();
  Page q(0);
  KObjectStreamReader reader(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_TRUE(q.doc.ReadFrom(reader));
  EXPECT_EQ(q.Plot(), p.Plot());
  EXPECT_EQ(q.Legend().GetRect(), p.Legend().GetRect());
  // The objects read back belong to the graph that read them.
  EXPECT_EQ(q.Legend().Document(), &q.doc);
  EXPECT_EQ(q.doc.Page().PlotArea().Document(), &q.doc);
}

TEST(PlotArea, HitsOnTheAxesBoxFrameAndTheChartCircle) {
  Page p(1);
  KGridDragRect& plot = p.doc.Page().PlotArea();
  plot.SetDataRect({-2000, -1000, 1000, 1000});
  EXPECT_TRUE(plot.HitBody({-2000, 0}, 10));
  EXPECT_FALSE(plot.HitBody({0, 0}, 10));
  // Inside the axes box of a rectangular graph: a hit (the trace cursor's place).
  EXPECT_TRUE(plot.HitTest({0, 0}, 10));
  p.doc.Settings().SetGraphType(kGraphPolar);
  plot.SetDataRect({-1000, -1000, 1000, 1000});
  EXPECT_TRUE(plot.HitBody({1000, 0}, 10));
  EXPECT_TRUE(plot.HitBody({707, 707}, 10));
  EXPECT_FALSE(plot.HitBody({0, 0}, 10));
  EXPECT_TRUE(plot.HitTest({0, 0}, 10));
}

}  // namespace
}  // namespace quill
