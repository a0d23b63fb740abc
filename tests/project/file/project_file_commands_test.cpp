// The document manager's file commands on a real project: Save, Save As, the prompt on
// closing, and their reports.

#include "project_file_fixture.h"

namespace {

// The project is marked dirty so that every save attempt below has something to write.
TEST_F(ProjectFileTest, SaveRefusesAReadOnlyFileAndReportsAFailedWrite) {
  WriteText(dir / "amp.s2p", kTwoPort);
  AddFile(dir / "amp.s2p", kDataFileTouchstone);
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  const auto before = ReadBytes(dir / "p.prj");
  project->SetDirty(true);

  // With every write bit removed, the manager refuses the save with a single box. The owner bit is
  // added back afterwards so that later saves and the fixture's cleanup can write the file.
  fs::permissions(dir / "p.prj",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(manager.SaveDocument(*project));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Error: Cannot save to a read-only file"}));
  fs::permissions(dir / "p.prj", fs::perms::owner_write, fs::perm_options::add);

  // A directory where the temporary file should go cannot be written: 32507 follows.
  platform.ui.boxes.clear();
  // The path points into a directory that was never created, so the temporary file cannot be made.
  // Two boxes follow, the file at the earlier path keeps its bytes, and the project stays dirty.
  project->SetDocPath((dir / "missing" / "p.prj").string());
  EXPECT_FALSE(manager.SaveDocument(*project));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Error saving project: Write failed",
                                                  "p.prj: Document write error."}));
  EXPECT_EQ(ReadBytes(dir / "p.prj"), before);
  EXPECT_TRUE(project->IsDirty());

  // Save As to a new name: the project takes it and is saved.
  platform.ui.boxes.clear();
  // The scripted file dialog answers q.prj with choice 1; the template test passes 2 for a .pjt.
  // Save As adopts the new path and title, clears the dirty flag and writes bytes identical to the
  // first save, since only the path changed.
  platform.ui.fileAnswers.push_back(KFileDialogResult{(dir / "q.prj").string(), 1});
  EXPECT_TRUE(manager.SaveDocumentAs(*project));
  EXPECT_TRUE(platform.ui.boxes.empty());
  EXPECT_EQ(project->GetDocPath(), (dir / "q.prj").string());
  EXPECT_EQ(project->GetTitle(), "q.prj");
  EXPECT_FALSE(project->IsDirty());
  EXPECT_EQ(ReadBytes(dir / "q.prj"), before);
}

// Scripted answers are consumed in order. Cancel on the first prompt makes FlushDoc return false;
// Yes on the second saves the project, which reopening confirms through the graph count.
TEST_F(ProjectFileTest, ClosingAModifiedProjectOffersToSaveIt) {
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  AddGraph("G", KNewGraphDlg::kIdRect);
  platform.ui.answers = {KMsgAnswer::Cancel, KMsgAnswer::Yes};
  EXPECT_FALSE(manager.FlushDoc(*project));
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].text,
            "The document has been changed.\n\nDo you want to save the changes?");
  EXPECT_TRUE(manager.FlushDoc(*project));
  EXPECT_FALSE(project->IsDirty());
  ASSERT_NE(OpenProject(dir / "p.prj"), nullptr);
  EXPECT_EQ(project->GraphCount(), 1u);
}

TEST_F(ProjectFileTest, AGraphMovedOnItsPageMakesTheProjectModified) {
  quill::TOutputDocument& graph = AddGraph("G", KNewGraphDlg::kIdRect);
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  EXPECT_FALSE(project->IsDirty());
  // Changing the graph's container state propagates to the project's dirty flag. A non-forced
  // Commit then clears the flag on both the graph and the project.
  graph.Container().ChangeState(1);
  EXPECT_TRUE(project->IsDirty());
  ASSERT_TRUE(project->Commit(false));
  EXPECT_FALSE(graph.IsDirty());
  EXPECT_FALSE(project->IsDirty());
}

}  // namespace

namespace {

// Saving through link.prj must keep the target's 0600 mode and leave the link as a link. Reopening
// through the target shows the added graph reached it.
TEST_F(ProjectFileTest, SavingKeepsTheFilesPermissionsAndWritesThroughALink) {
  ASSERT_TRUE(SaveAs(dir / "p.prj"));
  fs::permissions(dir / "p.prj", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(dir / "p.prj", dir / "link.prj");
  project->SetDocPath((dir / "link.prj").string());
  AddGraph("G", KNewGraphDlg::kIdRect);
  ASSERT_TRUE(project->Commit(false));
  EXPECT_TRUE(fs::is_symlink(dir / "link.prj"));
  EXPECT_EQ(fs::status(dir / "p.prj").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_NE(OpenProject(dir / "p.prj"), nullptr);
  EXPECT_EQ(project->GraphCount(), 1u);
}

}  // namespace
