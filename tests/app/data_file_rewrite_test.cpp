// Auto update while a data file is being rewritten: the half-written file shows the
// reader's error, the next complete write recovers without the user doing anything, and a
// file that disappears for a while leaves the project working on what it last read.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app_project_fixture.h"
#include "depgraph/node_registry.h"
#include "graph/output_document.h"
#include "measure/output_data.h"
#include "platform/errors.h"
#include "platform/posted_calls.h"
#include "platform/timer_service.h"
#include "project/new_graph_dlg.h"
#include "project/project_commands.h"

namespace {

namespace fs = std::filesystem;

const std::string kGoodFile =
    "# GHZ S MA R 50\n1 0.5 0 2 90 0.1 0 0.4 0\n2 0.4 10 4 80 0.1 0 0.3 5\n";

// Writes `text` and gives the file a modification time later than any before it, as a
// writer that finishes a second later would.
void WriteAt(const fs::path& path, const std::string& text, int second) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(second));
}

TEST(DataFileRewriteTest, TruncatedWriteShowsTheErrorAndTheNextWriteRecovers) {
  KAppProject app("quill_data_file_rewrite_test");
  KFileViewProjectDoc* project = app.project;
  auto& dialogs = app.dialogs;
  ASSERT_NE(project, nullptr);
  const fs::path amp = app.dir / "amp.s2p";
  WriteAt(amp, kGoodFile, 0);
  ASSERT_TRUE(project->AddDataFilePaths({amp.string()}, kDataFileTouchstone, false, false));
  dialogs.newGraphAnswers.push_back({{"Gain", KNewGraphDlg::kIdRect}});
  ASSERT_TRUE(project->AddGraph(false));
  auto* gain = dynamic_cast<quill::TOutputDocument*>(project->Graphs().FindGraph("Gain"));
  ASSERT_NE(gain, nullptr);
  dialogs.measurementAnswers.push_back({{}, "amp:|S[2,1]|"});
  ASSERT_TRUE(project->AddMeasurement("Gain"));
  project->Update();
  ASSERT_EQ(TNodeRegistry::Instance().GetGlobalErrorLevel(), 0);
  ASSERT_NE(gain->TraceData(1, 1), nullptr);
  EXPECT_DOUBLE_EQ(gain->TraceData(1, 1)->Value(2, 1), 4.0);

  // Nothing changed: the timer's check does not update.
  EXPECT_FALSE(project->CheckDataFilesOnDisk());

  // The writer has got half-way through the second point.
  WriteAt(amp, kGoodFile.substr(0, kGoodFile.size() - 12), 2);
  EXPECT_TRUE(project->CheckDataFilesOnDisk());
  EXPECT_NE(TNodeRegistry::Instance().GetGlobalErrorLevel(), 0);
  EXPECT_EQ(gain->TraceCount(1), -1);
  TSimDataDocument* document = project->FindDataFile("amp");
  ASSERT_NE(document, nullptr);
  ASSERT_NE(document->GetError(), nullptr);
  EXPECT_NE(document->GetError()->Message().find("line 3"), std::string::npos)
      << document->GetError()->Message();

  // The writer finishes: the next tick recovers on its own.
  WriteAt(amp, kGoodFile + "3 0.3 20 6 70 0.1 0 0.2 9\n", 4);
  EXPECT_TRUE(project->CheckDataFilesOnDisk());
  EXPECT_EQ(TNodeRegistry::Instance().GetGlobalErrorLevel(), 0);
  ASSERT_EQ(gain->TraceCount(1), 1);
  ASSERT_EQ(gain->TraceData(1, 1)->PointCount(), 3);
  EXPECT_DOUBLE_EQ(gain->TraceData(1, 1)->Value(3, 1), 6.0);

  // Deleted: the graphs keep what was last read; restored with new data: it is read.
  fs::remove(amp);
  EXPECT_FALSE(project->CheckDataFilesOnDisk());
  project->Update();
  ASSERT_EQ(gain->TraceCount(1), 1);
  EXPECT_DOUBLE_EQ(gain->TraceData(1, 1)->Value(3, 1), 6.0);
  WriteAt(amp, kGoodFile, 6);
  EXPECT_TRUE(project->CheckDataFilesOnDisk());
  EXPECT_EQ(TNodeRegistry::Instance().GetGlobalErrorLevel(), 0);
  ASSERT_EQ(gain->TraceData(1, 1)->PointCount(), 2);
}

// A measurement that keeps failing (Y of a short) leaves errors pending after every
// update; auto update still follows a data file that is written again, and only then.
// A new project stops the timer of the project before it.
TEST(DataFileRewriteTest, AutoUpdateFollowsRewritesWhileErrorsArePending) {
  KAppProject app("quill_auto_update_errors_test");
  KFileViewProjectDoc* project = app.project;
  auto& timers = app.platform.timers;
  quill::platform::Posted().SetHandler(quill::platform::kMsgAutoUpdateTimer, [](const void*) {
    KProjectCommands::SyncAutoUpdateTimer();
  });
  const fs::path amp = app.dir / "amp.s2p";
  const fs::path shorted = app.dir / "short.s1p";
  WriteAt(amp, kGoodFile, 0);
  WriteAt(shorted, "# GHZ S RI R 50\n1 -1 0\n2 -1 0\n", 0);
  ASSERT_TRUE(project->AddDataFilePaths({amp.string(), shorted.string()}, kDataFileTouchstone,
                                        false, false));
  auto* gain = dynamic_cast<quill::TOutputDocument*>(project->AddNamedGraph("Gain", kGraphRect));
  ASSERT_NE(gain, nullptr);
  gain->AddTemplate("short:Y[1,1]");
  gain->AddTemplate("amp:|S[2,1]|");
  project->SetAutoUpdate(true);
  KProjectCommands::SyncAutoUpdateTimer();
  project->Update();
  ASSERT_NE(TNodeRegistry::Instance().GetGlobalErrorLevel(), 0);
  ASSERT_NE(gain->TraceData(2, 1), nullptr);
  EXPECT_DOUBLE_EQ(gain->TraceData(2, 1)->Value(2, 1), 4.0);

  WriteAt(amp, kGoodFile + "3 0.3 20 6 70 0.1 0 0.2 9\n", 2);
  ASSERT_TRUE(timers.Fire(quill::platform::kAutoUpdateTimer));
  ASSERT_NE(gain->TraceData(2, 1), nullptr);
  ASSERT_EQ(gain->TraceData(2, 1)->PointCount(), 3);
  EXPECT_DOUBLE_EQ(gain->TraceData(2, 1)->Value(3, 1), 6.0);
  EXPECT_NE(TNodeRegistry::Instance().GetGlobalErrorLevel(), 0);

  // File New: the new project has auto update off and the timer stops.
  app.platform.posted.RunPending();
  ASSERT_TRUE(timers.IsTimerRunning(quill::platform::kAutoUpdateTimer));
  app.manager.DestroyDoc(*app.project);
  app.project = dynamic_cast<KFileViewProjectDoc*>(
      app.manager.CreateDoc(*app.manager.FindTemplate("prj"), "", KDocManager::kNewDoc));
  ASSERT_NE(app.project, nullptr);
  app.platform.posted.RunPending();
  EXPECT_FALSE(timers.IsTimerRunning(quill::platform::kAutoUpdateTimer));
  EXPECT_FALSE(app.project->AutoUpdate());
  quill::platform::Posted().RemoveHandler(quill::platform::kMsgAutoUpdateTimer);
}

}  // namespace
