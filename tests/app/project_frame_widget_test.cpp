// The project in the real frame. It closes while its graph windows are open: New, Open,
// Close and Exit with rectangular, Smith, polar and table windows; the tab client, the menus
// and the tool bar are told of every window that goes, and nothing they ask may reach a
// project or graph that is half destroyed (the sanitizer build checks). The caption and the
// tabs show what is not saved.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/file_viewer_app.h"
#include "app/ui/main_frame.h"
#include "app/ui/project_setup.h"
#include "app/ui/tab_client_widget.h"
#include "datafile/ui/file_data_edit_view_widget.h"
#include "depgraph/graph_item_node.h"
#include "depgraph/sim_data_document.h"
#include "graph/output_document.h"
#include "platform/command_ids.h"
#include "platform/qt/qt_command_bars.h"
#include "platform/scripted_services.h"
#include "project/file_view_project_doc.h"
#include "support/test_application.h"

namespace {

namespace fs = std::filesystem;
using namespace quill::cmd;

const std::string kAmp =
    "! amplifier\n# GHZ S MA R 50\n1 0.5 0 2 90 0.1 0 0.4 0\n2 0.4 10 4 80 0.1 0 0.3 5\n"
    "3 0.3 20 3 70 0.1 0 0.2 9\n";

struct GraphOfKind {
  const char* name;
  int kind;
  const char* entry;
};

const std::vector<GraphOfKind> kGraphs = {{"Gain", kGraphRect, "amp:DB(|S[2,1]|)"},
                                          {"Match", kGraphSmith, "amp:S[1,1]"},
                                          {"Round", kGraphPolar, "amp:S[2,1]"},
                                          {"Values", kGraphTable, "amp:|S[2,1]|"}};

struct ProjectCloseTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("quill_close_" + std::to_string(::getpid()));
  KScriptedPlatform platform;
  std::unique_ptr<KFileViewerApp> app;
  std::unique_ptr<KMainFrame> frame;
  std::unique_ptr<KProjectSetup> setup;

  void SetUp() override {
    quill::testing::TestApplication();
    fs::create_directories(dir);
    std::ofstream(dir / "amp.s2p", std::ios::binary) << kAmp;
    app = std::make_unique<KFileViewerApp>(dir.string() + "/", false, std::nullopt);
    frame = std::make_unique<KMainFrame>(*app, nullptr);
    setup = std::make_unique<KProjectSetup>(*app, frame.get());
    frame->resize(900, 600);
    frame->show();
  }
  int Children() const {
    return static_cast<int>(frame->ClientWidget().Client().Children().size());
  }
  void TearDown() override {
    setup.reset();
    frame.reset();
    app.reset();
    fs::remove_all(dir);
  }

  /// A new project with the graphs of `graphs`, each in its open window, the last one
  /// in front; the frame has painted once and its menus know the graph window.
  void OpenProjectWith(const std::vector<GraphOfKind>& graphs) {
    app->Router().Execute(kFileNew);
    KFileViewProjectDoc* project = KFileViewProjectDoc::Current();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(
        project->AddDataFilePaths({(dir / "amp.s2p").string()}, kDataFileTouchstone, false, true));
    for (const GraphOfKind& g : graphs) {
      auto* graph = dynamic_cast<quill::TOutputDocument*>(project->AddNamedGraph(g.name, g.kind));
      ASSERT_NE(graph, nullptr) << g.name;
      graph->AddTemplate(g.entry);
      ASSERT_NE(project->OpenView(*graph, "*grf"), nullptr) << g.name;
    }
    project->Update();
    QApplication::processEvents();
    frame->CommandBars().UpdateEnabling();
    ASSERT_EQ(Children(), static_cast<int>(graphs.size()) + 1);
  }

  /// Runs a closing command as the menu does and lets the queued work run.
  void Close(int command) {
    platform.ui.answers.push_back(KMsgAnswer::No);  // "save the changes?": no
    app->Router().Execute(command);
    platform.posted.RunPending();
    QApplication::processEvents();
  }
};

TEST_F(ProjectCloseTest, EveryClosingCommandWithEveryGraphKindOpen) {
  fs::path saved = dir / "saved.prj";
  // Without a project the tool bar holds only the frame's own buttons.
  const auto bareTools = frame->ToolBar()->actions().size();
  for (int command : {kFileNew, kFileClose, kFileOpen, kExit}) {
    SCOPED_TRACE(command);
    OpenProjectWith(kGraphs);
    if (command == kFileOpen) {
      // Opens a project with a graph of each kind again: the old one closes first.
      KFileViewProjectDoc::Current()->SetDocPath(saved.string());
      ASSERT_TRUE(KFileViewProjectDoc::Current()->Commit(true));
      platform.ui.fileAnswers.push_back(KFileDialogResult{saved.string(), 1});
    }
    Close(command);
    if (command == kExit) {
      // The program destroys the project after its message loop ends, the frame still there.
      setup.reset();
      QApplication::processEvents();
      EXPECT_EQ(KFileViewProjectDoc::Current(), nullptr);
      EXPECT_EQ(frame->ToolBar()->actions().size(), bareTools) << "no graph buttons left behind";
      setup = std::make_unique<KProjectSetup>(*app, frame.get());
      continue;
    }
    if (command == kFileOpen) {
      KFileViewProjectDoc* opened = KFileViewProjectDoc::Current();
      ASSERT_NE(opened, nullptr);
      EXPECT_EQ(opened->GetDocPath(), saved.string());
      EXPECT_EQ(Children(), 5) << "the tree and the four graph windows again";
      Close(kFileClose);
    }
    if (command == kFileNew) {
      ASSERT_NE(KFileViewProjectDoc::Current(), nullptr);
      EXPECT_EQ(Children(), 1) << "an empty project: only its tree";
      Close(kFileClose);
    }
    EXPECT_EQ(KFileViewProjectDoc::Current(), nullptr);
    EXPECT_EQ(Children(), 0);
    EXPECT_EQ(frame->ToolBar()->actions().size(), bareTools) << "no graph buttons left behind";
    // The menus are asked again once the project is gone: Save is greyed, New is not.
    EXPECT_FALSE(frame->CommandBars().MenuActions(kFileSave).at(0)->isEnabled());
    EXPECT_TRUE(frame->CommandBars().MenuActions(kFileNew).at(0)->isEnabled());
  }
}

TEST_F(ProjectCloseTest, EachGraphKindAloneInFront) {
  for (const GraphOfKind& g : kGraphs) {
    SCOPED_TRACE(g.name);
    OpenProjectWith({g});
    Close(kFileNew);
    ASSERT_NE(KFileViewProjectDoc::Current(), nullptr) << "New made an empty project";
    EXPECT_EQ(Children(), 1) << "only the project tree";
    Close(kFileClose);
  }
}

// The idle refresh runs every 250 ms; the tests ask for it at once.
void Idle(KMainFrame& frame) {
  frame.CommandBars().RunIdle();
}

TEST_F(ProjectCloseTest, CaptionShowsTheProjectAndWhetherItIsModified) {
  OpenProjectWith({kGraphs[0]});
  KFileViewProjectDoc* project = KFileViewProjectDoc::Current();
  Idle(*frame);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("QUILLVIEW+ - Untitled[*]"));
  EXPECT_TRUE(frame->isWindowModified()) << "a graph was added";
  project->SetDocPath((dir / "amp.prj").string());
  ASSERT_TRUE(project->Commit(true));
  Idle(*frame);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("QUILLVIEW+ - amp.prj[*]"));
  EXPECT_FALSE(frame->isWindowModified());
  // A change made in a graph marks the project.
  ASSERT_TRUE(project->RenameGraph("Gain", "Gain2") == 0);
  Idle(*frame);
  EXPECT_TRUE(frame->isWindowModified());
  Close(kFileClose);
  Idle(*frame);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("QUILLVIEW+"));
  EXPECT_FALSE(frame->isWindowModified());
}

TEST_F(ProjectCloseTest, TextWindowTabsMarkUnsavedEditsAndReadOnlyFiles) {
  OpenProjectWith({});
  KFileViewProjectDoc* project = KFileViewProjectDoc::Current();
  TSimDataDocument* amp = project->FindDataFile("amp");
  ASSERT_NE(amp, nullptr);
  ASSERT_NE(project->OpenView(dynamic_cast<KDocument&>(*amp), "snp"), nullptr);
  auto* text = dynamic_cast<KFileDataEditWidget*>(frame->ClientWidget().ActiveWindow());
  ASSERT_NE(text, nullptr);
  while (text->LoadStep()) {
  }
  auto* tabs = frame->ClientWidget().findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  const int tab = tabs->currentIndex();
  Idle(*frame);
  EXPECT_EQ(tabs->tabText(tab), QStringLiteral("amp"));
  QTest::keyClick(&text->Editor(), Qt::Key_X);
  Idle(*frame);
  EXPECT_EQ(tabs->tabText(tab), QStringLiteral("amp *"));
  // The tab list for the clipboard keeps the plain names.
  EXPECT_EQ(frame->ClientWidget().Client().TabLabels().back(), "amp");
  text->Editor().document()->setModified(false);
  project->ToggleReadOnly("amp");
  Idle(*frame);
  EXPECT_EQ(tabs->tabText(tab), QStringLiteral("amp (read-only)"));
}

}  // namespace
