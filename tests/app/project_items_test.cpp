#include "app/project_items.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app_project_fixture.h"
#include "depgraph/node_registry.h"
#include "graph/output_document.h"
#include "measure/output_data.h"
#include "project/new_graph_dlg.h"

namespace {

// A project with the program's makers plugs real graphs into real measurements: entries
// added through the measurement dialog (Apply, then OK, an All-Files entry among them)
// give traces of the data files after an update.
TEST(ProjectItemsTest, GraphsMeasureTheProjectsDataFiles) {
  KAppProject app("quill_project_items_test");
  KFileViewProjectDoc* project = app.project;
  auto& dialogs = app.dialogs;
  const auto& dir = app.dir;
  ASSERT_NE(project, nullptr);
  std::ofstream(dir / "amp.s2p") << "# GHZ S MA R 50\n1 0.5 0 2 90 0.1 0 0.4 0\n"
                                    "2 0.4 10 1.8 80 0.1 0 0.3 5\n";
  std::ofstream(dir / "lna.s2p") << "# GHZ S RI R 50\n1 0 0 10 0 0 0 0 0\n";
  ASSERT_TRUE(project->AddDataFilePaths({(dir / "amp.s2p").string(), (dir / "lna.s2p").string()},
                                        kDataFileTouchstone, false, false));

  dialogs.newGraphAnswers.push_back({{"Gain", KNewGraphDlg::kIdRect}});
  dialogs.newGraphAnswers.push_back({{"Table", KNewGraphDlg::kIdTabular}});
  ASSERT_TRUE(project->AddGraph(false));
  ASSERT_TRUE(project->AddGraph(false));
  auto* gain = dynamic_cast<quill::TOutputDocument*>(project->Graphs().FindGraph("Gain"));
  auto* table = dynamic_cast<quill::TOutputDocument*>(project->Graphs().FindGraph("Table"));
  ASSERT_NE(gain, nullptr);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(gain->GetGraphType(), kGraphRect);
  EXPECT_EQ(table->GetGraphType(), kGraphTable);

  dialogs.measurementAnswers.push_back({{"amp:S[2,1]"}, "All Files:DB(|S[2,1]|)"});
  ASSERT_TRUE(project->AddMeasurement("Gain"));
  project->Update();
  EXPECT_EQ(TNodeRegistry::Instance().GetGlobalErrorLevel(), 0);

  ASSERT_EQ(gain->MeasurementCount(), 3);
  EXPECT_EQ(gain->RecordName(1), "amp:S[2,1]");
  EXPECT_EQ(gain->RecordName(2), "amp:DB(|S[2,1]|)");
  EXPECT_EQ(gain->RecordName(3), "lna:DB(|S[2,1]|)");
  const TOutputData* s21 = gain->TraceData(1, 1);
  ASSERT_NE(s21, nullptr);
  ASSERT_EQ(s21->PointCount(), 2);
  EXPECT_DOUBLE_EQ(s21->X(1), 1e9);
  EXPECT_NEAR(s21->Value(1, 1), 0.0, 1e-12);  // 2 at 90 degrees
  EXPECT_NEAR(s21->Value(1, 2), 2.0, 1e-12);
  const TOutputData* lna = gain->TraceData(3, 1);
  ASSERT_NE(lna, nullptr);
  ASSERT_EQ(lna->PointCount(), 1);
  EXPECT_NEAR(lna->Value(1, 1), 20.0, 1e-12);

  // A data file added later joins the All-Files entry.
  std::ofstream(dir / "mix.s2p") << "# GHZ S RI R 50\n1 0 0 1 0 0 0 0 0\n";
  ASSERT_TRUE(
      project->AddDataFilePaths({(dir / "mix.s2p").string()}, kDataFileTouchstone, false, false));
  project->Update();
  ASSERT_EQ(gain->MeasurementCount(), 4);
  EXPECT_EQ(gain->RecordName(4), "mix:DB(|S[2,1]|)");
  ASSERT_NE(gain->TraceData(4, 1), nullptr);
  EXPECT_NEAR(gain->TraceData(4, 1)->Value(1, 1), 0.0, 1e-12);

  // The measurement dialog offers every data file; one that cannot be read has no port
  // count and the update reports it.
  std::ofstream(dir / "bad.s2p") << "# GHZ S RI R 50\n1 0 0 1\n";
  ASSERT_TRUE(
      project->AddDataFilePaths({(dir / "bad.s2p").string()}, kDataFileTouchstone, false, false));
  const auto offered = quill::app::MeasurementDialogDataFiles(*project);
  ASSERT_EQ(offered.size(), 4u);
  EXPECT_EQ(offered[0].name, "amp");
  EXPECT_EQ(offered[0].portCount, 2);
  EXPECT_EQ(offered[3].name, "bad");
  EXPECT_FALSE(offered[3].portCount.has_value());
  project->Update();
  EXPECT_NE(TNodeRegistry::Instance().GetGlobalErrorLevel(), 0);
  EXPECT_EQ(gain->TraceCount(5), -1);
  // Without windows (the command-line tool) there is no error report to open, and no
  // message says one could not be made.
  EXPECT_TRUE(app.platform.ui.boxes.empty());

  // The tree lists records: modifying or deleting one that an All-Files entry made acts
  // on that entry.
  dialogs.measurementAnswers.push_back({{}, "lna:DB(|S[1,1]|)"});
  ASSERT_TRUE(project->ModifyMeasurement("lna:DB(|S[2,1]|)", "Gain"));
  ASSERT_EQ(gain->MeasurementCount(), 5);
  EXPECT_EQ(gain->RecordName(5), "bad:DB(|S[1,1]|)");
  project->DeleteMeasurement("mix:DB(|S[1,1]|)", "Gain");
  ASSERT_EQ(gain->MeasurementCount(), 1);
  EXPECT_EQ(gain->RecordName(1), "amp:S[2,1]");
}

}  // namespace
