/*
 * Tests the project command handler through its enablers and commands. Each test builds a
 * KProjectCommands over the fixture's document manager and drives it with RunEnabler and
 * ProcessCommand. The tests check that auto update toggles both the project flag and the scripted
 * timer, that every enabler is off once the project is gone, and that the units dialog marks data
 * files changed only when it returns true.
 */
#include "project/project_commands.h"
#include "platform/command_ids.h"
#include "platform/timer_service.h"
#include "project_fixture.h"

namespace {

using Commands = ProjectTest;

TEST_F(Commands, AutoUpdateTogglesTheFlagAndTimer) {
  KProjectCommands commands(manager);
  KCommandEnabler ce(quill::cmd::kAutoUpdate);
  commands.RunEnabler(ce);
  EXPECT_TRUE(ce.enabled);
  // value_or(true) fails both when checked is left unset and when it is true, so the enabler must
  // report an explicit false.
  EXPECT_FALSE(ce.checked.value_or(true));

  project->AddDataFilePaths({"/d/amp.s2p"}, kDataFileTouchstone, false, false);
  // Clearing the dirty flag first shows that the toggle itself marks the project modified.
  project->SetDirty(false);
  commands.ProcessCommand(quill::cmd::kAutoUpdate);
  EXPECT_TRUE(project->AutoUpdate());
  EXPECT_TRUE(project->IsDirty());
  EXPECT_TRUE(platform.timers.IsTimerRunning(quill::platform::kAutoUpdateTimer));

  // A tick updates when a file changed on disk, also while errors of the last update are
  // pending: a file reports each write once, so a failing update is not repeated by itself.
  Doc("amp").newerOnDisk = true;
  TGraphNode& marker = Doc("amp");
  marker.SetError(3, "pending");
  // The first tick must pass through CheckFileChanged of the test document, which clears
  // newerOnDisk, even though the node holds a level 3 error.
  platform.timers.Fire(quill::platform::kAutoUpdateTimer);
  EXPECT_FALSE(Doc("amp").newerOnDisk);
  TNodeRegistry::Instance().Reset();
  platform.timers.Fire(quill::platform::kAutoUpdateTimer);
  EXPECT_FALSE(Doc("amp").newerOnDisk);

  // A second toggle clears the flag and stops the timer that the first toggle started.
  commands.ProcessCommand(quill::cmd::kAutoUpdate);
  EXPECT_FALSE(project->AutoUpdate());
  EXPECT_FALSE(platform.timers.IsTimerRunning(quill::platform::kAutoUpdateTimer));
}

TEST_F(Commands, EnablersNeedAProject) {
  KProjectCommands commands(manager);
  manager.DestroyDoc(*project);
  // Nulling the pointer keeps the fixture destructor from passing a destroyed document to Owns.
  project = nullptr;
  using namespace quill::cmd;
  for (int id : {kUpdate, kAddDataFile, kAddGraph, kAddMeasurement, kAutoUpdate, kUnits}) {
    KCommandEnabler ce(id);
    commands.RunEnabler(ce);
    EXPECT_FALSE(ce.enabled) << id;
  }
  commands.ProcessCommand(kUpdate);  // nothing to do, nothing breaks
}

TEST_F(Commands, UnitsAndInterpolationInvalidateAndUpdateOnOk) {
  KProjectCommands commands(manager);
  KCommandEnabler ce(quill::cmd::kUnits);
  commands.RunEnabler(ce);
  EXPECT_FALSE(ce.enabled);  // no dialog installed
  bool answer = false;
  // The dialog is a callable whose result decides OK; capturing answer by reference lets the test
  // flip it between the two commands.
  commands.SetUnitsDialog([&] { return answer; });
  project->AddDataFilePaths({"/d/amp.s2p"}, kDataFileTouchstone, false, false);
  // 0xFF clears every mark bit, so IsChanged afterward reflects only what the command did.
  Doc("amp").ClearMarks(0xFF);
  commands.ProcessCommand(quill::cmd::kUnits);
  EXPECT_FALSE(Doc("amp").IsChanged());
  answer = true;
  commands.ProcessCommand(quill::cmd::kUnits);
  EXPECT_TRUE(Doc("amp").IsChanged());
}

}  // namespace
