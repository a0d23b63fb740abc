// The grids drawing real graph documents of an in-process project: the graph source's
// trace order, formats and error reports; the graph view's page painting, update and
// View All; the tabular view's rows, columns and conversions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../support/graph_project.h"
#include "depgraph/graph_node_container.h"
#include "graph/graph_kind.h"
#include "graph/marker.h"
#include "graph/output_data_table.h"
#include "graph/table_options.h"
#include "platform/command_ids.h"
#include "platform/printout.h"
#include "platform/recording_dc.h"
#include "platform/scripted_services.h"
#include "render/grid_view_base.h"
#include "render/output_graph_source.h"

namespace quill {
namespace {

using testing::KGraphProject;

constexpr const char* kGain = "DB(|S[2,1]|)";
constexpr const char* kMatch = "DB(|S[1,1]|)";

TEST(OutputGraphSource, TraceOrderAndFormatsFollowTheEntries) {
  KGraphProject p;
  p.AddAmplifier("amp");
  p.AddAmplifier("lna");
  TOutputDocument& g = p.AddGraph(
      "Gain", kGraphRect, {std::string("All Files:") + kGain, std::string("amp:") + kMatch});
  // Records list single-file entries first; traces follow the entries.
  ASSERT_EQ(g.MeasurementCount(), 3);
  EXPECT_EQ(g.RecordName(1), std::string("amp:") + kMatch);
  struct Case {
    std::int32_t flags;
    std::vector<std::int32_t> formats;
  };
  for (const Case& c : {Case{7, {1, 2, 3}}, Case{3, {1, 1, 2}}}) {
    g.Template(1).flags = c.flags;
    g.Template(2).leftAxis = false;
    KOutputGraphSource source(g);
    ASSERT_EQ(source.MeasurementCount(), 3);
    EXPECT_EQ(source.MeasurementName(1), std::string("amp:") + kGain);
    EXPECT_EQ(source.MeasurementName(2), std::string("lna:") + kGain);
    EXPECT_EQ(source.MeasurementName(3), std::string("amp:") + kMatch);
    EXPECT_FALSE(source.IsOnLeftAxis(3));
    for (std::int32_t m = 1; m <= 3; ++m)
      EXPECT_EQ(source.FormatIndex(m), c.formats[static_cast<std::size_t>(m - 1)]) << c.flags;
  }
}

TEST(OutputGraphSource, TracesOfEvaluatedMeasurementsAndErrorsOnTheGraph) {
  KGraphProject p;
  p.AddAmplifier("amp");
  TOutputDocument& g = p.AddGraph("Gain", kGraphRect, {std::string("amp:") + kGain});
  p.Update();
  KOutputGraphSource source(g);
  ASSERT_EQ(source.TraceCount(1), 1);
  const TOutputData* trace = source.Trace(1, 1);
  ASSERT_NE(trace, nullptr);
  EXPECT_EQ(trace->PointCount(), 101);
  // 18 - 2.2 f dB at 0.5 GHz.
  EXPECT_NEAR(trace->Value(1, 1), 16.9, 1e-3);
  EXPECT_FALSE(source.IsMeasurementHidden(1));
  source.ReportError(3, "Gain - Can't display trace");
  EXPECT_EQ(g.GetErrorLevel(), 3);
}

struct ViewFixture {
  KGraphProject p;
  TOutputDocument* graph = nullptr;
  std::unique_ptr<TGridViewBase> view;
  int invalidated = 0;
  explicit ViewFixture(int type) {
    p.AddAmplifier("amp");
    const bool smith = type != kGraphRect;
    graph = &p.AddGraph("Amp", type,
                        smith ? std::vector<std::string>{"amp:S[1,1]", "amp:S[2,2]"}
                              : std::vector<std::string>{std::string("amp:") + kGain,
                                                         std::string("amp:") + kMatch});
    p.Update();
    view = std::make_unique<TGridViewBase>(*graph);
    TGridViewBase::TWindow window;
    window.invalidate = [this] { ++invalidated; };
    window.measureDC = [] { return std::make_unique<KRecordingDC>(); };
    view->SetClientSize(900, 600);
    view->AttachWindow(std::move(window));
  }
};

TEST(GridView, PaintsThePageWithPlotAreaGridAndLegend) {
  for (int type : {kGraphRect, kGraphSmith, kGraphPolar}) {
    ViewFixture f(type);
    EXPECT_EQ(f.graph->Settings().painted, 0);
    KRecordingDC dc(900, 600);
    f.view->Paint(dc);
    EXPECT_EQ(f.graph->Settings().painted, 1);
    // The legend lists both measurements.
    const std::vector<std::string> texts = dc.Texts();
    const auto count = [&](const std::string& t) {
      return std::count(texts.begin(), texts.end(), t);
    };
    // One line per entry: data name, then measurement name.
    EXPECT_EQ(count(type == kGraphRect ? "amp: DB(|S[2,1]|)" : "amp: S[1,1]"), 1) << type;
    EXPECT_EQ(count(type == kGraphRect ? "amp: DB(|S[1,1]|)" : "amp: S[2,2]"), 1) << type;
    // The whole page is in the window.
    const std::optional<KRectF> box = dc.BoundingBox();
    ASSERT_TRUE(box);
    EXPECT_GE(box->left, 0.0);
    EXPECT_GE(box->top, 0.0);
    EXPECT_LE(box->right, 900.0);
    EXPECT_LE(box->bottom, 600.0);
    // The grid reported its box in page units, inside the plot area.
    const TRect plot = f.graph->Page().PlotArea().GetRect();
    const TRect data = f.graph->Page().PlotArea().DataRect();
    EXPECT_TRUE(plot.Contains(data)) << type;
    EXPECT_GT(data.Width(), plot.Width() / 2) << type;
    // Legend samples use the trace pens converted to page units.
    EXPECT_FALSE(f.graph->WeightWidths().empty());
  }
}

// A marker is drawn on its trace: a triangle whose tip is the trace's point, its label
// above it; a marker without a value (outside the data) is not drawn.
TEST(GridView, MarkersSitOnTheirTracesWithTheirLabels) {
  for (int type : {kGraphRect, kGraphSmith, kGraphPolar}) {
    ViewFixture f(type);
    const std::string trace = type == kGraphRect ? std::string("amp:") + kGain : "amp:S[1,1]";
    // Point 11 of 101 from 0.5 to 6 GHz.
    KMarker on{.number = 1, .trace = trace, .frequency = 1.05e9};
    KMarker off{.number = 2, .trace = trace, .frequency = 12e9};
    f.graph->SetMarkers({on, off});
    KRecordingDC dc(900, 600);
    f.view->Paint(dc);
    const KDrawRecord* label = nullptr;
    for (const KDrawRecord* r : dc.OfKind(KDrawKind::Text)) {
      EXPECT_NE(r->text.rfind("2: ", 0), 0u) << type;
      if (r->text.rfind("1: ", 0) == 0) label = r;
    }
    ASSERT_NE(label, nullptr) << type;
    if (type == kGraphRect) {
      EXPECT_EQ(label->text, "1: 15.69");  // 18 - 2.2 x 1.05 dB
    }
    // The triangle: tip, two corners above it, back to the tip.
    std::optional<KPointF> tip;
    const auto lines = dc.OfKind(KDrawKind::Polyline);
    for (const KDrawRecord* r : lines) {
      if (r->points.size() == 4 && r->points.front().x == r->points.back().x &&
          std::fabs(r->points.front().x - (label->rect.left + label->rect.right) / 2) < 1.0)
        tip = r->points.front();
    }
    ASSERT_TRUE(tip) << type;
    EXPECT_LT(std::max(label->rect.top, label->rect.bottom), tip->y) << type;  // above it
    // A long polyline (the trace) passes through the tip.
    const bool onTrace = std::any_of(lines.begin(), lines.end(), [&](const KDrawRecord* r) {
      return r->points.size() > 20 &&
             std::any_of(r->points.begin(), r->points.end(), [&](const KPointF& p) {
               return std::hypot(p.x - tip->x, p.y - tip->y) < 1.0;
             });
    });
    EXPECT_TRUE(onTrace) << type;
  }
}

// An update can change the page's extent: in the program the window paints before the
// first update lays the legend out again with the screen's text sizes. The window then
// shows the whole page again.
TEST(GridView, AnUpdateThatChangesThePageExtentShowsTheWholePageAgain) {
  ViewFixture f(kGraphRect);
  KRecordingDC dc(900, 600);
  f.view->Paint(dc);
  f.graph->Page().Legend().Offset({3000, 0});
  ASSERT_FALSE(f.view->Mapping().VisibleRegion().Contains(f.graph->GetExtent()));
  f.view->VnEvent(120, 0);
  EXPECT_TRUE(f.view->Mapping().VisibleRegion().Contains(f.graph->GetExtent()));
}

TEST(GridView, UpdateNotificationRecomputesAndRepaints) {
  ViewFixture f(kGraphRect);
  const int before = f.invalidated;
  f.graph->AddTemplate("amp:K");
  f.p.Update();  // sends 120 to the graph's views
  f.view->VnEvent(120, 0);
  EXPECT_GT(f.invalidated, before);
  EXPECT_EQ(f.graph->Page().Legend().EntryCount(), 3);
  // The legend grew by one cell.
  EXPECT_EQ(f.graph->Page().Legend().RowCount(), 3);
  // The update itself shows the whole page again, the grown legend included.
  const TRect page = f.graph->GetExtent();
  const TRect window = f.view->Mapping().VisibleRegion();
  EXPECT_TRUE(window.Contains(page));
}

// A graph made empty and given its measurements afterwards: the legend measures its
// texts when its names first appear, in the window and after the project is read back.
TEST(GridView, AGraphThatStartsEmptyGetsALegendWithText) {
  for (int type : {kGraphRect, kGraphSmith, kGraphPolar}) {
    KGraphProject p;
    p.AddAmplifier("amp");
    TOutputDocument& graph = p.AddGraph("Empty", type, {});
    p.Update();
    TGridViewBase view(graph);
    TGridViewBase::TWindow window;
    window.invalidate = [] {};
    window.measureDC = [] { return std::make_unique<KRecordingDC>(); };
    view.SetClientSize(900, 600);
    view.AttachWindow(std::move(window));
    graph.AddTemplate("amp:S[1,1]");
    graph.AddTemplate("amp:S[2,2]");
    graph.AddTemplate("amp:S[2,1]");
    p.Update();
    view.VnEvent(120, 0);
    const KLegendDragRect& legend = graph.Page().Legend();
    EXPECT_EQ(legend.EntryCount(), 3) << type;
    EXPECT_GT(legend.GetRect().Width(), 300) << type;
    EXPECT_GT(legend.CellSize().y, 0) << type;
    EXPECT_GE(legend.GetRect().Height(), 3 * legend.CellSize().y) << type;
    KRecordingDC dc(900, 600);
    view.Paint(dc);
    const std::vector<std::string> texts = dc.Texts();
    for (const char* name : {"amp: S[1,1]", "amp: S[2,2]", "amp: S[2,1]"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << type << name;
  }
}

// The whole graph on one page: as large as fits, its proportions kept, at the top.
TEST(Printing, AGraphPrintsWholeOnOnePageKeepingItsProportions) {
  ViewFixture f(kGraphRect);
  KPrintoutZUK printout("Amp", *f.view, f.view->GetPrintMode());
  EXPECT_EQ(printout.Mode(), kPrintWhole);
  const KRectF page{50, 50, 750, 1050};
  KRecordingDC dc(800, 1100);
  printout.BeginPrinting(dc, page);
  EXPECT_EQ(printout.Setup().maxPage, 1);
  printout.PrintPage(dc, page, 1);
  printout.EndPrinting();
  const std::optional<KRectF> box = dc.BoundingBox();
  ASSERT_TRUE(box);
  const TRect extent = f.graph->GetExtent();
  EXPECT_NEAR(box->left, page.left, 2.0);
  EXPECT_NEAR(box->right, page.right, 2.0);
  EXPECT_NEAR(box->top, page.top, 2.0);
  const double aspect = static_cast<double>(extent.Height()) / extent.Width();
  EXPECT_NEAR(box->Height() / box->Width(), aspect, 0.02);
  EXPECT_GE(f.invalidated, 1);  // the window is drawn again afterwards
}

TEST(TableView, RowsColumnsAndTheTextForms) {
  KGraphProject p;
  p.AddAmplifier("amp", 11);
  p.AddAmplifier("lna", 6);
  TOutputDocument& g =
      p.AddGraph("Table", kGraphTable, {"amp:S[2,1]", "lna:DB(|S[1,1]|)", "nofile:S[1,1]"});
  p.Update();
  KOutputDataTable table(g);
  // Frequency, S21 real and imaginary, the match in dB, and the missing file's "No Data".
  ASSERT_EQ(table.ColumnCount(), 5u);
  EXPECT_EQ(table.Headers()[0], "Freq (GHz)");
  EXPECT_EQ(table.Headers()[1], "S[2,1]\namp\n(Real)");
  EXPECT_EQ(table.Headers()[2], "S[2,1]\namp\n(Imag)");
  EXPECT_EQ(table.Headers()[3], "DB(|S[1,1]|)\nlna");
  EXPECT_EQ(table.Headers()[4], "S[1,1]\nnofile\nNo Data");
  // 0.5 ... 6 GHz in 11 and in 6 points share 0.5, 1.6, ..., 6 GHz: 11 rows; the
  // second file's column is empty where it has no point.
  ASSERT_EQ(table.RowCount(), 11u);
  EXPECT_EQ(table.Cells()[0][0], "0.5");
  EXPECT_EQ(table.Cells()[10][0], "6");
  EXPECT_FALSE(table.Cells()[0][3].empty());
  EXPECT_TRUE(table.Cells()[1][3].empty());
  EXPECT_FALSE(table.Cells()[2][3].empty());
  // Both parts of the complex value have a value in every row.
  for (std::size_t r = 0; r < table.RowCount(); ++r) {
    EXPECT_FALSE(table.Cells()[r][1].empty()) << r;
    EXPECT_FALSE(table.Cells()[r][2].empty()) << r;
  }
  // Magnitude/angle: |S21| of the file at 0.5 GHz, in dB with displayFormat 2.
  g.TableOptions().displayFormat = 2;
  table.Fill();
  EXPECT_EQ(table.Headers()[1], "S[2,1]\namp\n(DB Mag)");
  EXPECT_EQ(table.Headers()[2], "S[2,1]\namp\n(Ang:Deg)");
  EXPECT_NEAR(std::stod(table.Cells()[0][1]), 18.0 - 2.2 * 0.5, 1e-3);
  EXPECT_NEAR(std::stod(table.Cells()[0][2]), 150 - 120 * 0.5, 1e-3);
  EXPECT_NEAR(std::stod(table.Cells()[10][1]), 18.0 - 2.2 * 6, 1e-3);
  const std::string text = table.TextForm();
  EXPECT_NE(text.find("Freq (GHz)\t"), std::string::npos);
  EXPECT_NE(text.find("\r\n"), std::string::npos);
  const std::string csv = table.CsvForm();
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            // Titles holding a comma are quoted.
            "Freq (GHz),\"S[2,1] amp (DB Mag)\",\"S[2,1] amp (Ang:Deg)\",\"DB(|S[1,1]|) lna\","
            "\"S[1,1] nofile No Data\"");
}

// Group delay is held and shown in ns: the rectangular graph's axis names the unit its
// traces share (and keeps a typed title, or no unit when the axis mixes quantities), the
// table names it in the column title; eval alone prints seconds.
TEST(GraphUnits, GroupDelayIsShownInNanoseconds) {
  KGraphProject p;
  p.AddAmplifier("amp", 11);
  // S21's phase falls 120 degrees a GHz: a third of a nanosecond.
  TOutputDocument& g = p.AddGraph("Delay", kGraphRect, {"amp:GD(S[2,1])", "amp:DB(|S[2,1]|)"});
  p.Update();
  const auto leftTitles = [&] {
    TGridViewBase view(g);
    TGridViewBase::TWindow window;
    window.measureDC = [] { return std::make_unique<KRecordingDC>(); };
    view.SetClientSize(900, 600);
    view.AttachWindow(std::move(window));
    KRecordingDC dc(900, 600);
    view.Paint(dc);
    std::vector<std::string> titles;
    for (const std::string& t : dc.Texts())
      if (t.find("(ns)") != std::string::npos) titles.push_back(t);
    return titles;
  };
  g.Template(2).leftAxis = false;
  EXPECT_EQ(leftTitles(), std::vector<std::string>{"(ns)"});
  g.Settings().rect.leftTitle = "Delay";
  EXPECT_EQ(leftTitles(), std::vector<std::string>{"Delay (ns)"});
  g.Settings().showUnits = false;
  EXPECT_TRUE(leftTitles().empty());
  g.Settings().showUnits = true;
  g.Template(2).leftAxis = true;  // ns and dB on one axis: no unit
  EXPECT_TRUE(leftTitles().empty());

  TOutputDocument& t = p.AddGraph("DelayTable", kGraphTable, {"amp:GD(S[2,1])"});
  p.Update();
  KOutputDataTable table(t);
  ASSERT_EQ(table.ColumnCount(), 2u);
  EXPECT_EQ(table.Headers()[1], "GD(S[2,1])\namp\n(ns)");
  for (std::size_t r = 0; r < table.RowCount(); ++r)
    EXPECT_NEAR(std::stod(table.Cells()[r][1]), 1.0 / 3, 1e-4) << r;
}

TEST(TableView, EditCopyPutsTheTextFormOnTheClipboard) {
  KScriptedPlatform platform;
  KGraphProject p;
  p.AddAmplifier("amp", 6);
  TOutputDocument& g = p.AddGraph("Table", kGraphTable, {"amp:S[2,1]"});
  p.Update();
  KOutputDataTable table(g);
  const auto enabled = [](KOutputDataTable& view) {
    KCommandEnabler ce(cmd::kEditCopy);
    return view.RunEnabler(ce) && ce.enabled;
  };
  EXPECT_TRUE(enabled(table));
  ASSERT_TRUE(table.ProcessCommand(cmd::kEditCopy));
  EXPECT_EQ(platform.clipboard.text, table.TextForm());
  // Three header lines and one line per frequency.
  EXPECT_EQ(std::count(platform.clipboard.text.begin(), platform.clipboard.text.end(), '\n'),
            3 + 6);

  TOutputDocument& empty = p.AddGraph("Empty", kGraphTable, {});
  KOutputDataTable none(empty);
  EXPECT_FALSE(enabled(none));
}

// Format Graph: OK stores the dialog's copy into the graph, which is then modified and
// tells its observers (event 10 reaches the project's handler), and the table shows the
// new format; Cancel changes nothing and tells nobody.
TEST(TableView, FormatOkStoresTheOptionsAndNotifiesTheGraphsObservers) {
  KGraphProject p;
  p.AddAmplifier("amp", 6);
  TOutputDocument& g = p.AddGraph("Table", kGraphTable, {"amp:S[2,1]"});
  p.Update();
  g.SetDirty(false);
  struct Observer : KOLIEventHandler {
    std::vector<int> events;
    int HandleEvent(int event, KEventArg& arg, bool /*forward*/) override {
      events.push_back(event);
      arg.flagWord = 1;
      return 0;
    }
  } observer;
  ASSERT_NE(g.GetContainer(), nullptr);
  g.GetContainer()->SetEventHandler(&observer);
  KOutputDataTable table(g);
  int refreshed = 0;
  table.SetRefresh([&] { ++refreshed; });
  struct Case {
    bool ok;
    int displayFormat;
    std::vector<int> events;
    const char* secondTitle;
  };
  for (const Case& c : {Case{false, 1, {}, "S[2,1]\namp\n(Real)"},
                        Case{true, 1, {kEventQuery}, "S[2,1]\namp\n(Mag)"}}) {
    table.SetFormatDialog([&](KODTableOptions& copy) {
      copy.displayFormat = c.displayFormat;
      return c.ok;
    });
    ASSERT_TRUE(table.ProcessCommand(cmd::kFormatGraph));
    EXPECT_EQ(observer.events, c.events) << c.ok;
    EXPECT_EQ(g.IsDirty(), c.ok);
    EXPECT_EQ(g.TableOptions().displayFormat, c.ok ? c.displayFormat : 0);
    EXPECT_EQ(table.Headers()[1], c.secondTitle);
    EXPECT_EQ(refreshed, c.ok ? 1 : 0);
  }
  g.GetContainer()->SetEventHandler(&p.Project());
}

TEST(TableView, NoMeasurements) {
  KGraphProject p;
  TOutputDocument& g = p.AddGraph("Empty", kGraphTable, {});
  KOutputDataTable table(g);
  EXPECT_EQ(table.Headers(), std::vector<std::string>{"No Measurements"});
  EXPECT_EQ(table.RowCount(), 0u);
}

TEST(TableView, MagnitudeAngleConversion) {
  constexpr double kDeg = 3.14159265358979323846 / 180.0;
  struct Case {
    double re, im;
    int format;
    bool power;
    double scale;
    double magnitude, angle;
  };
  const Case cases[] = {
      {0.0, -3.0, 1, false, kDeg, 3.0, -90.0},
      {0.0, 2.0, 1, false, 1.0, 2.0, 3.14159265358979323846 / 2},
      {-1.0, -1e-12, 1, false, kDeg, 1.0, -180.0},
      {0.1, 0.0, 2, false, kDeg, -20.0, 0.0},
      {0.1, 0.0, 2, true, kDeg, -10.0, 0.0},
      {0.0, 0.0, 2, false, kDeg, -2000.0, 90.0},
  };
  for (const Case& c : cases) {
    const auto [m, a] = MagnitudeAngle({c.re, c.im}, c.scale, c.format, c.power);
    EXPECT_NEAR(m, c.magnitude, 1e-9) << c.re << " " << c.im;
    EXPECT_NEAR(a, c.angle, 1e-6) << c.re << " " << c.im;
  }
  KODTableOptions options;
  options.precision = 1000;
  EXPECT_EQ(FormatTableNumber(options, 0.5).size(), 3u);
}

}  // namespace
}  // namespace quill
