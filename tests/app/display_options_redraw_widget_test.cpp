// A data file's Display Options change what an open graph window shows: the window
// repaints with the trace at the new reference impedance, and going back to 50 ohm paints
// the page as it was.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <fstream>
#include <memory>

#include "app/ui/graph_views.h"
#include "app_project_fixture.h"
#include "datafile/file_data_document.h"
#include "graph/output_document.h"
#include "graph_window_fixture.h"
#include "project/new_graph_dlg.h"
#include "support/test_application.h"

namespace {

TEST(DisplayOptionsRedraw, TheOpenGraphWindowFollowsTheReferenceImpedance) {
  quill::testing::TestApplication();
  KAppProject app("quill_display_options_redraw");
  RegisterGraphViews(app.manager);
  const auto data = app.dir / "load.s1p";
  // A matched load at 50 ohm: its reflection is 0 there and 1/3 at 25 ohm.
  std::ofstream(data) << "# GHz S RI R 50\n1 0 0\n2 0 0\n3 0 0\n";
  ASSERT_TRUE(app.project->AddDataFilePaths({data.string()}, kDataFileTouchstone, false, false));
  app.dialogs.newGraphAnswers.push_back({{"Match", KNewGraphDlg::kIdSmith}});
  ASSERT_TRUE(app.project->AddGraph(true));
  auto* graph = dynamic_cast<quill::TOutputDocument*>(app.project->Graphs().FindGraph("Match"));
  ASSERT_NE(graph, nullptr);
  std::unique_ptr<KGridViewWidget> window = OpenGraphWindow(*graph);
  ASSERT_NE(window, nullptr);
  app.dialogs.measurementAnswers.push_back({{}, "load:S[1,1]"});
  ASSERT_TRUE(app.project->AddMeasurement("Match"));
  app.project->Update();
  const QImage at50 = ShownPage(*window);

  app.dialogs.displayAnswers.push_back({{"25", kPairAdjacent}});
  ASSERT_TRUE(app.project->EditDataFileDisplay("load"));
  const auto& file = dynamic_cast<KFileDataDocument&>(*app.project->FindDataFile("load"));
  EXPECT_EQ(file.DisplayReference().Text(), "25");
  const TOutputData* trace = graph->TraceData(1, 1);
  ASSERT_NE(trace, nullptr);
  EXPECT_NEAR(trace->Value(1, 1), 1.0 / 3.0, 1e-15);
  const QImage at25 = ShownPage(*window);
  EXPECT_NE(at25, at50);

  app.dialogs.displayAnswers.push_back({{"50", kPairAdjacent}});
  ASSERT_TRUE(app.project->EditDataFileDisplay("load"));
  EXPECT_EQ(ShownPage(*window), at50);
  window.reset();
}

}  // namespace
