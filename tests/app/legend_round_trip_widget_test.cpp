// A graph built as the program's window builds it (an empty graph shown, then its
// measurements added through the measurement dialog), saved with its project and read
// back: the legend keeps its stored state and the window and the exports draw the same
// page as before.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/ui/graph_views.h"
#include "app_project_fixture.h"
#include "graph/output_document.h"
#include "graph_window_fixture.h"
#include "platform/object_stream_writer.h"
#include "project/new_graph_dlg.h"
#include "render/ui/graph_export.h"
#include "support/test_application.h"

namespace {

// Serialises the legend alone with the object stream writer, so two legends compare equal only
// when all the writer stores for them matches; Flush comes before the string is read.
std::string LegendBytes(const quill::KLegendDragRect& legend) {
  std::ostringstream out;
  quill::KObjectStreamWriter writer(out);
  writer.WriteObjectRef(&legend);
  writer.Flush();
  return out.str();
}

// Looks the graph up by name each time, since the project is destroyed and reread and older
// pointers would dangle; null when the graph is missing or not an output document.
quill::TOutputDocument* Graph(KFileViewProjectDoc& project) {
  return dynamic_cast<quill::TOutputDocument*>(project.Graphs().FindGraph("Gain"));
}

TEST(LegendRoundTrip, ALegendLaidOutByTheWindowReadsBackAsItWasDrawn) {
  quill::testing::TestApplication();
  KAppProject app("quill_legend_round_trip");
  RegisterGraphViews(app.manager);
  const auto data = app.dir / "ntwk1.s2p";
  std::ofstream(data) << "# GHZ S MA R 50\n1 0.5 0 2 90 0.1 0 0.4 0\n"
                         "2 0.4 10 1.8 80 0.1 0 0.3 5\n3 0.3 20 1.6 70 0.1 0 0.2 10\n";
  ASSERT_TRUE(app.project->AddDataFilePaths({data.string()}, kDataFileTouchstone, false, false));
  app.dialogs.newGraphAnswers.push_back({{"Gain", KNewGraphDlg::kIdRect}});
  ASSERT_TRUE(app.project->AddGraph(true));
  quill::TOutputDocument* graph = Graph(*app.project);
  ASSERT_NE(graph, nullptr);
  std::unique_ptr<KGridViewWidget> window = OpenGraphWindow(*graph);
  ASSERT_NE(window, nullptr);
  // The empty graph is painted before any measurement is added, the same order the program's
  // window follows.
  ShownPage(*window);
  for (const char* name : {"ntwk1:DB(|S[2,1]|)", "ntwk1:DB(|S[1,1]|)"}) {
    app.dialogs.measurementAnswers.push_back({{}, name});
    ASSERT_TRUE(app.project->AddMeasurement("Gain"));
  }
  app.project->Update();
  const QImage shown = ShownPage(*window);
  const quill::KLegendDragRect& legend = graph->Page().Legend();
  // Both names of an entry on one line: "ntwk1: DB(|S[2,1]|)".
  ASSERT_EQ(legend.EntryCount(), 2);
  ASSERT_EQ(legend.LinesPerEntry(), 1);
  EXPECT_EQ(legend.WidestText().rfind("ntwk1: DB(|S[", 0), 0u) << legend.WidestText();
  const std::string stored = LegendBytes(legend);
  // Kept so the reread legend can be checked for the same drawing font height.
  const std::int32_t drawnHeight = legend.DrawFontHeight();
  const QImage rendered = quill::qt::RenderGraphPage(*graph, 1200, 750);

  const auto file = app.dir / "legend.prj";
  app.project->SetDocPath(file.string());
  ASSERT_TRUE(app.project->Commit(true));
  // The window goes before the project is destroyed, because it was built on the graph's view.
  window.reset();
  app.manager.DestroyDoc(*app.project);
  app.project = dynamic_cast<KFileViewProjectDoc*>(
      app.manager.CreateDoc(*app.manager.FindTemplate("prj"), file.string()));
  ASSERT_NE(app.project, nullptr);
  graph = Graph(*app.project);
  ASSERT_NE(graph, nullptr);
  // Graph windows open as the program opens them on load, then the test's window is made on the
  // reread graph and Update recomputes the traces.
  app.project->OpenGraphWindows();
  window = OpenGraphWindow(*graph);
  ASSERT_NE(window, nullptr);
  app.project->Update();

  const quill::KLegendDragRect& read = graph->Page().Legend();
  const QImage reshown = ShownPage(*window);
  // Equal bytes show the stored legend state survived save and load; equal images show the window
  // and the export draw the same page as before.
  EXPECT_EQ(LegendBytes(read), stored);
  EXPECT_EQ(read.LinesPerEntry(), 1);
  EXPECT_EQ(read.DrawFontHeight(), drawnHeight);
  EXPECT_EQ(reshown, shown);
  EXPECT_EQ(quill::qt::RenderGraphPage(*graph, 1200, 750), rendered);
  window.reset();
}

}  // namespace
