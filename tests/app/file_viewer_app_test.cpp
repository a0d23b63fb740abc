/*
 * Drives the file viewer application through its command router, dropped-file handling, profile
 * writes and timers, using a scripted platform, a fake frame, a tab client with no widgets and
 * fake project hooks. Each test makes a fresh temporary directory of one-byte data, project and
 * template files and builds the application on it. It then registers plain document factories for
 * the two project types and attaches the frame and client before plugging in the hooks. The hooks
 * find the project by scanning the document manager and log every call the application makes, so
 * tests compare that log with the expected order of calls.
 */
#include "app/file_viewer_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/app_frame.h"
#include "app/file_view_mdi_client.h"
#include "app/project_hooks.h"
#include "app/test_hooks.h"
#include "platform/command_ids.h"
#include "platform/document.h"
#include "platform/posted_calls.h"
#include "platform/profile.h"
#include "platform/scripted_services.h"

namespace {

namespace fs = std::filesystem;
using namespace quill::cmd;

/// A project stand-in: the project document is whatever the "prj"/"pjt" types create.
struct FakeHooks : KProjectHooks {
  // Set by the fixture to the application's document manager; Project() and CloseProject()
  // dereference it, so it must be set before any hook runs.
  KDocManager* docs = nullptr;
  // Each hook call appends a short tag here, such as "close", "graphs" or "snp a.s2p", in call
  // order; tests compare the whole vector.
  std::vector<std::string> log;
  // When true, CloseProject still logs "close" but returns false and leaves the project open.
  bool refuseClose = false;
  // Returns the first document whose template key is "prj" or "pjt", or null; documents with no
  // template are skipped.
  KDocument* Project() const {
    for (KDocument* d : docs->Documents())
      if (d->GetTemplate() && (d->GetTemplate()->key == "prj" || d->GetTemplate()->key == "pjt"))
        return d;
    return nullptr;
  }
  bool HasProject() const override { return Project() != nullptr; }
  bool IsEditingTemplate() const override { return false; }
  bool autoUpdate = false;
  bool errors = false;
  bool AutoUpdate() const override { return autoUpdate; }
  bool ErrorsPending() const override { return errors; }
  // Dereferences Project() without a null check, so it may only be called while a project exists.
  std::string ProjectTitle() const override { return Project()->GetTitle(); }
  bool CloseProject() override {
    log.push_back("close");
    if (refuseClose) return false;
    // Destroys the project through the manager, so a later Project() returns null and HasProject()
    // turns false.
    docs->DestroyDoc(*Project());
    return true;
  }
  void MakeUntitledIfTemplate() override { log.push_back("untitled?"); }
  void OpenGraphWindows() override { log.push_back("graphs"); }
  void AddDataFile(const std::string& path, bool touchstone) override {
    // Logs only the file name after "snp" or "raw", so expected logs do not depend on the
    // temporary directory.
    log.push_back(std::string(touchstone ? "snp " : "raw ") + fs::path(path).filename().string());
  }
  void ItemsChanged() override { log.push_back("changed"); }
  void RunCommand(int id) override { log.push_back("run " + std::to_string(id)); }
  void AutoUpdateTick() override { log.push_back("tick"); }
};

// Keeps the tool bar flag, title and auto-update status text the application sets, for the tests
// to read back; the window position is fixed at 11, 22, 640 x 480.
struct FakeFrame : KAppFrame {
  bool toolBar = true;
  std::string title;
  void ShowToolBar(bool v) override { toolBar = v; }
  bool IsToolBarVisible() const override { return toolBar; }
  void SetDocumentTitle(const std::string& t) override { title = t; }
  void CloseFrame() override {}
  void DestroySplash() override {}
  void ShowAboutBox() override {}
  KWindowPosition GetWindowPosition() const override { return {11, 22, 640, 480}; }
  std::string autoUpdateState;
  void ShowAutoUpdateState(const std::string& t) override { autoUpdateState = t; }
};

// Tab client UI whose calls do nothing, so KFileViewMDIClient runs without a window system.
struct NoWidgets : KTabClientUi {
  void ShowChild(const void*, bool) override {}
  void FocusChild(const void*) override {}
  void SetTabs(const std::vector<std::string>&, int) override {}
  void MergeViewMenu(int) override {}
};

struct AppTest : ::testing::Test {
  // Named after the process id so concurrent test processes do not share files; it is also the
  // application directory where quillvue.ini is written.
  fs::path dir = fs::temp_directory_path() / ("quill_fva_" + std::to_string(::getpid()));
  KScriptedPlatform platform;
  NoWidgets widgets;
  // Declared after widgets because it is built from it; members are built in declaration order.
  KFileViewMDIClient client{widgets};
  FakeFrame frame;
  FakeHooks hooks;
  std::unique_ptr<KFileViewerApp> app;

  void SetUp() override {
    fs::create_directories(dir);
    // Contents do not matter: the tests look at names and extensions, and project documents come
    // from the plain factories registered below.
    for (const char* name : {"a.s2p", "b.prn", "c.prj", "t.pjt", "d.s10p"})
      std::ofstream(dir / name) << "x";
    app = std::make_unique<KFileViewerApp>(dir.string() + "/", false, std::nullopt);
    auto& docs = app->GetDocManager();
    // Plain documents for both project types let FakeHooks::Project() spot the project by template
    // key alone.
    for (const char* key : {"prj", "pjt"})
      docs.SetDocumentFactory(key, [](KDocManager& m) { return std::make_unique<KDocument>(m); });
    hooks.docs = &docs;
    // hooks.docs is set before the hooks are plugged in, because the application may call
    // HasProject() as soon as it has them.
    app->Attach(frame, client);
    app->SetProjectHooks(&hooks);
  }
  void TearDown() override {
    // The application goes before its directory is deleted.
    app.reset();
    fs::remove_all(dir);
  }
};

TEST_F(AppTest, ProjectCommandsAreGreyedWithoutAProject) {
  // With no project, every project-bound command is greyed while file, template, tool bar, help
  // and exit commands stay available.
  for (int id :
       {kUpdate, kAddDataFile, kAddGraph, kAddMeasurement, kUnits, kRawDataFormat, kInterpolation,
        kAutoUpdate, kRenameGraph, kFilePrint, kEditDelete, kFileSave, kFileClose, kNextWindow})
    EXPECT_FALSE(app->Router().Query(id).enabled) << id;
  for (int id : {kFileNew, kFileOpen, kDefaultTemplate, kShowToolBar, kHelpContents, kAbout, kExit})
    EXPECT_TRUE(app->Router().Query(id).enabled) << id;
  // checked holds a value for the tool bar toggle and starts true because FakeFrame starts with
  // the tool bar visible.
  EXPECT_TRUE(*app->Router().Query(kShowToolBar).checked);
  app->Router().Execute(kShowToolBar);
  EXPECT_FALSE(frame.toolBar);

  // File New with no default template creates a project, which enables Update; Update then reaches
  // the hooks' RunCommand and is logged.
  app->Router().Execute(kFileNew);
  EXPECT_TRUE(app->Router().Query(kUpdate).enabled);
  app->Router().Execute(kUpdate);
  EXPECT_EQ(hooks.log.back(), "run 6525");
}

TEST_F(AppTest, TestCommandsGoToTheHarness) {
  struct Harness : KTestHooks {
    std::vector<int> calls;
    void RunOutputTestScript() override { calls.push_back(kRunOutputTest); }
    void MakeRegressionTestCase() override { calls.push_back(kMakeRegressionCase); }
  } harness;
  // With no test hooks set the command is ignored, so calls is still empty when the harness is
  // plugged in.
  app->Router().Execute(kRunOutputTest);  // nothing plugged in: nothing happens
  app->SetTestHooks(&harness);
  // kRunRegressionTest reaches neither overridden hook, so only the other two commands are
  // recorded, in order.
  for (int id : {kRunOutputTest, kRunRegressionTest, kMakeRegressionCase})
    app->Router().Execute(id);
  EXPECT_EQ(harness.calls, (std::vector<int>{kRunOutputTest, kMakeRegressionCase}));
  // Unplugs the harness before this local object goes out of scope.
  app->SetTestHooks(nullptr);
}

TEST_F(AppTest, DroppedFilesReportBadNamesAndGoOn) {
  // Five names give two boxes, the first for the missing file; every existing file after a bad
  // name is still handed to the hooks in order.
  app->FilesDropped({"missing.s2p", "a.s2p", "noext", "b.prn", "d.s10p"});
  ASSERT_EQ(platform.ui.boxes.size(), 2u);
  EXPECT_EQ(platform.ui.boxes[0].caption, "File Open Error");
  EXPECT_EQ(platform.ui.boxes[0].text, "File 'missing.s2p' does not exist");
  // No project and no default template: an empty untitled project takes the files;
  // graph windows open once. A port count of two digits is read as Touchstone too.
  EXPECT_EQ(hooks.log, (std::vector<std::string>{"graphs", "snp a.s2p", "raw b.prn", "snp d.s10p",
                                                 "changed"}));
  // The wait depth back at 0 shows each wait begun during the batch was ended.
  EXPECT_FALSE(app->PendingFiles());
  EXPECT_EQ(platform.ui.waitDepth, 0);
}

TEST_F(AppTest, DroppedProjectStopsTheBatchAndARefusalKeepsTheOldProject) {
  // A project file in a batch opens as the project and ends the batch: the log has no entry for
  // a.s2p.
  app->FilesDropped({"c.prj", "a.s2p"});
  EXPECT_EQ(hooks.log, (std::vector<std::string>{"untitled?", "graphs", "changed"}));
  EXPECT_EQ(hooks.Project()->GetTitle(), "c.prj");

  hooks.log.clear();
  hooks.refuseClose = true;
  // With a project open, dropping another asks to close it; refused, nothing is opened and only
  // the refresh is logged.
  app->FilesDropped({"t.pjt", "a.s2p"});
  EXPECT_EQ(hooks.log, (std::vector<std::string>{"close", "changed"}));
  EXPECT_EQ(hooks.Project()->GetTitle(), "c.prj");
}

TEST_F(AppTest, DefaultTemplateCommandStoresARelativePath) {
  // The scripted file dialog answers with the template's full path inside dir.
  platform.ui.fileAnswers.push_back(KFileDialogResult{(dir / "t.pjt").string(), 1});
  app->Router().Execute(kDefaultTemplate);
  ASSERT_EQ(platform.ui.dialogs.size(), 1u);
  EXPECT_EQ(platform.ui.dialogs[0].caption, "Specify Default Project Template");
  EXPECT_EQ(platform.ui.dialogs[0].fileOptions.filter, "Project Templates (*.pjt)|*.pjt|");
  EXPECT_TRUE(platform.ui.dialogs[0].fileOptions.mustExist);
  // The profile keeps only t.pjt, relative to the application directory, not the full path that
  // was chosen.
  EXPECT_EQ(KProfile(dir / "quillvue.ini").GetString("Default Template", "loc", "", 259), "t.pjt");

  // A data file dropped with no project now starts from that template.
  app->FilesDropped({"a.s2p"});
  // With no project, the untitled project is now created from the pjt template stored above.
  EXPECT_EQ(hooks.Project()->GetTemplate()->key, "pjt");
}

TEST_F(AppTest, ContextHelpModeShowsTheCommandsPageInsteadOfRunningIt) {
  // In help mode the next command opens its help page instead of running, and help mode ends.
  app->EnterHelpMode();
  EXPECT_TRUE(app->Router().Execute(kShowToolBar));
  EXPECT_TRUE(frame.toolBar) << "the command was not carried out";
  EXPECT_FALSE(app->InHelpMode());
  ASSERT_EQ(platform.help.shown.size(), 1u);
  EXPECT_EQ(platform.help.shown[0], "main_window.html");
  // Out of help mode, Help Contents runs normally and opens the index page.
  app->Router().Execute(kHelpContents);
  EXPECT_EQ(platform.help.shown.back(), "index.html");
}

// The status bar tells whether auto update is on or waits for a rewrite after errors; a
// project without auto update (a new one) stops the timer at its next tick.
TEST_F(AppTest, AutoUpdateTimerAndItsStatusField) {
  // InitInstance comes first; the posted auto-update message then starts timer 211 because the
  // project has auto update on.
  app->InitInstance();
  app->Router().Execute(kFileNew);
  hooks.autoUpdate = true;
  quill::platform::Posted().Post(quill::platform::kMsgAutoUpdateTimer);
  // Posted calls only run when the scripted queue is drained, so the timer cannot start before
  // this line.
  platform.posted.RunPending();
  ASSERT_TRUE(platform.timers.IsTimerRunning(211));
  EXPECT_EQ(frame.autoUpdateState, "Auto update on");
  // With errors pending the tick still runs, but the status text turns to the paused message.
  hooks.errors = true;
  ASSERT_TRUE(platform.timers.Fire(211));
  EXPECT_EQ(hooks.log.back(), "tick");
  EXPECT_EQ(frame.autoUpdateState,
            "Auto update paused by errors: waiting for a data file to change");
  hooks.log.clear();
  // A project without auto update makes the next firing stop the timer and clear the status text
  // without calling AutoUpdateTick.
  hooks.autoUpdate = false;
  platform.timers.Fire(211);
  EXPECT_TRUE(hooks.log.empty());
  EXPECT_FALSE(platform.timers.IsTimerRunning(211));
  EXPECT_EQ(frame.autoUpdateState, "");
}

TEST_F(AppTest, CloseCheckWritesTheWindowPositionAndTimersStart) {
  app->InitInstance();
  // InitInstance starts timer 214 with a 5000 ms period; the first firing stops it, so it runs
  // once.
  EXPECT_TRUE(platform.timers.IsTimerRunning(214));
  EXPECT_EQ(platform.timers.running[214].periodMs, 5000);
  platform.timers.Fire(214);
  EXPECT_FALSE(platform.timers.IsTimerRunning(214));

  app->Router().Execute(kFileNew);
  // A dirty project makes CanClose ask about saving; the scripted answers are used in order,
  // Cancel first.
  hooks.Project()->SetDirty(true);
  platform.ui.answers.push_back(KMsgAnswer::Cancel);
  EXPECT_FALSE(app->CanClose());
  EXPECT_FALSE(fs::exists(dir / "quillvue.ini")) << "nothing written when exit is cancelled";
  // Answering No closes without saving and writes the frame's position, 11, 22, 640 x 480, to the
  // profile; Y and H are read back.
  platform.ui.answers.push_back(KMsgAnswer::No);
  EXPECT_TRUE(app->CanClose());
  const KProfile ini(dir / "quillvue.ini");
  EXPECT_EQ(ini.GetInt("Window Position", "Y", 0), 22);
  EXPECT_EQ(ini.GetInt("Window Position", "H", 0), 480);
}

}  // namespace
