/*
 * Tests how a project adds, names, renames, deletes and toggles its data file documents, and how
 * its update uses them. Each test starts from the fixture's empty project and adds files by path,
 * by a scripted dialog answer or by a TSimDataRecord. It then checks the records, the TTestDataDoc
 * documents they hold, the dirty flag and the message boxes the scripted platform captured. The
 * rename test also runs Update so that graph, measurement, simulator and document are linked,
 * which shows that a rename detaches readers and that the stale measurement name surfaces as an
 * error report.
 */
#include "project_fixture.h"

namespace {

using DataFiles = ProjectTest;

TEST_F(DataFiles, SameFileTwiceAndThriceGetsNumberedNames) {
  for (int i = 0; i < 3; ++i) {
    // Each add of the same path succeeds; the names below show a counter appended once the base
    // name is taken: amp, amp1, amp2.
    EXPECT_TRUE(project->AddDataFilePaths({"/data/amp.s2p"}, kDataFileTouchstone, false, true));
  }
  ASSERT_EQ(project->DataFileCount(), 3u);
  EXPECT_EQ(project->DataFileRecord(1).name, "amp");
  EXPECT_EQ(project->DataFileRecord(2).name, "amp1");
  EXPECT_EQ(project->DataFileRecord(3).name, "amp2");
  EXPECT_EQ(project->DataFileRecord(3).path, "/data/amp.s2p");
  EXPECT_TRUE(project->IsDirty());
  // The added document lands in the container named SimDataDocManager.
  EXPECT_EQ(Doc("amp2").GetContainerName(), "SimDataDocManager");
}

TEST_F(DataFiles, DialogFilterIndexChoosesTheKind) {
  struct Case {
    int filterIndex;
    std::int32_t kind;
    int reader;
  };
  // Filter index 1 picks Touchstone and 2 picks raw; index 7, past the two filters, still gives
  // Touchstone.
  for (Case c : {Case{1, kDataFileTouchstone, kReaderTouchstone}, Case{2, kDataFileRaw, kReaderRaw},
                 Case{7, kDataFileTouchstone, kReaderTouchstone}}) {
    // For index 2 the path is /d/f2.s2p and the record name is f2, so each pass adds a distinct
    // file.
    const std::string name = "f" + std::to_string(c.filterIndex);
    dialogs.addAnswers.push_back(KAddDataFilesAnswer{{"/d/" + name + ".s2p"}, c.filterIndex, true});
    ASSERT_TRUE(project->AddDataFiles("snp", true));
    EXPECT_EQ(project->DataFiles().FindRecord(name)->kind, c.kind);
    EXPECT_EQ(Doc(name).GetReaderKind(), c.reader);
    EXPECT_TRUE(Doc(name).IsReadOnly());
    EXPECT_FALSE(Doc(name).UseInterpolation());
  }
  // The first request holds the dialog options the project passed.
  const KFileDialogOptions& options = dialogs.addRequests.at(0);
  EXPECT_EQ(options.title, "Add Data Document");
  EXPECT_EQ(options.filter,
            "Touchstone Files (*.s?\?)|*.s?\?;*.s?\?\?;*.ts|Raw Data Files (*.*)|*.*|");
  EXPECT_EQ(options.defaultExt, "s2p");
  EXPECT_TRUE(options.mustExist);
  EXPECT_FALSE(options.hideReadOnly);
  EXPECT_FALSE(project->AddDataFiles("snp", true));  // cancelled
}

TEST_F(DataFiles, AFileThatCannotBeMadeIsSkipped) {
  // With failPaths set, the factory returns null for bad.s2p, so only good.s2p is added and the
  // whole call reports false.
  EXPECT_FALSE(
      project->AddDataFilePaths({"/d/bad.s2p", "/d/good.s2p"}, kDataFileTouchstone, false, true));
  ASSERT_EQ(project->DataFileCount(), 1u);
  EXPECT_EQ(project->DataFileRecord(1).name, "good");
  TSimDataRecord record{"x", "/d/x.prn", nullptr, false, 5, false, false, {}, kPairAdjacent};
  EXPECT_FALSE(project->AddDataFileRecord(record, false));  // unknown kind
  // Switching the same record to the raw kind and turning on interpolation makes it acceptable,
  // and the document takes both settings.
  record.kind = kDataFileRaw;
  record.useInterpolation = true;
  EXPECT_TRUE(project->AddDataFileRecord(record, false));
  EXPECT_TRUE(Doc("x").UseInterpolation());
  EXPECT_EQ(Doc("x").GetReaderKind(), kReaderRaw);
}

TEST_F(DataFiles, RenameRefusesTakenNamesAndDetachesReaders) {
  project->AddDataFilePaths({"/d/amp.s2p", "/d/lna.s2p"}, kDataFileTouchstone, false, false);
  EXPECT_EQ(project->RenameDataFile("amp", "lna"), kNameTaken);
  // Renaming to the same name also counts as taken, since that name is still in use.
  EXPECT_EQ(project->RenameDataFile("amp", "amp"), kNameTaken);
  EXPECT_EQ(project->RenameDataFile("nothing", "x"), kNoSuchItem);

  // A graph shows amp:S21; the update links graph -> measurement -> simulator -> document.
  TTestGraph& graph = AddGraph("G1");
  graph.AddTemplate("amp:S21");
  project->Update();
  // Level 0 means every link resolved, and the document then has exactly one dependent.
  EXPECT_EQ(TNodeRegistry::Instance().GetGlobalErrorLevel(), 0);
  EXPECT_EQ(Doc("amp").GetDependents().size(), 1u);
  project->SetDirty(false);

  EXPECT_EQ(project->RenameDataFile("amp", "amp_new"), kRenamed);
  EXPECT_EQ(project->DataFileRecord(1).name, "amp_new");
  EXPECT_EQ(Doc("amp_new").GetName(), "amp_new");
  // After the rename the document has no dependents left, and the graph has rebuilt its records.
  EXPECT_TRUE(Doc("amp_new").GetDependents().empty());
  EXPECT_TRUE(project->IsDirty());
  EXPECT_GE(graph.rebuilds, 1);

  // The measurement still names amp: the next update reports it.
  project->Update();
  // Level 3 is the error a TTestReader sets when its lookup finds nothing, here the simulator
  // FIL:amp looking for amp.
  EXPECT_EQ(TNodeRegistry::Instance().GetGlobalErrorLevel(), 3);
  EXPECT_TRUE(HasErrorReport());
  // Renaming back heals it, and the report closes after a clean update.
  EXPECT_EQ(project->RenameDataFile("amp_new", "amp"), kRenamed);
  project->Update();
  EXPECT_EQ(TNodeRegistry::Instance().GetGlobalErrorLevel(), 0);
  EXPECT_FALSE(HasErrorReport());
}

TEST_F(DataFiles, DeleteAsksAboutUnsavedEdits) {
  project->AddDataFilePaths({"/d/amp.s2p"}, kDataFileTouchstone, false, false);
  Doc("amp").unsavedEdits = true;
  // Scripted answers are consumed in order; Cancel keeps the file in the project.
  platform.ui.answers.push_back(KMsgAnswer::Cancel);
  EXPECT_FALSE(project->DeleteDataFile("amp"));
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].caption, "Delete Document");
  EXPECT_EQ(platform.ui.boxes[0].text,
            "Do you want to save 'amp' before removing from the project?");
  EXPECT_EQ(platform.ui.boxes[0].buttons, KMsgButtons::YesNoCancel);
  EXPECT_EQ(project->DataFileCount(), 1u);

  platform.ui.answers.push_back(KMsgAnswer::No);
  // Answering No removes the file without saving it.
  EXPECT_TRUE(project->DeleteDataFile("amp"));
  EXPECT_EQ(project->DataFileCount(), 0u);
  EXPECT_EQ(project->FindDataFile("amp"), nullptr);

  // Confirm-delete records ask the other question; OK deletes.
  TSimDataRecord record{"c",   "/d/c.s2p", nullptr, true,         kDataFileTouchstone,
                        false, false,      {},      kPairAdjacent};
  project->AddDataFileRecord(record, false);
  platform.ui.answers.push_back(KMsgAnswer::Ok);
  EXPECT_TRUE(project->DeleteDataFile("c"));
  EXPECT_EQ(platform.ui.boxes.back().text, "Do you want to delete 'c' from the project?");
  // A second delete finds no file named c and returns false.
  EXPECT_FALSE(project->DeleteDataFile("c"));
}

TEST_F(DataFiles, UpdateWarnsAboutUnsavedDataAndNoticesNewerFiles) {
  project->AddDataFilePaths({"/d/amp.s2p"}, kDataFileTouchstone, false, false);
  Doc("amp").unsavedEdits = true;
  // Update shows one warning box for the document with unsaved edits.
  project->Update();
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].caption, "Warning");
  EXPECT_EQ(
      platform.ui.boxes[0].text,
      "'amp' has not been saved.\nMeasurements only use data that has been commited to disk.");
  Doc("amp").unsavedEdits = false;

  EXPECT_FALSE(project->CheckDataFilesOnDisk());
  Doc("amp").newerOnDisk = true;
  Doc("amp").ClearMarks(0xFF);
  // The test document clears newerOnDisk and marks itself changed, so the check reports true once
  // and false on the next call.
  EXPECT_TRUE(project->CheckDataFilesOnDisk());
  EXPECT_TRUE(Doc("amp").IsChanged());
  EXPECT_FALSE(project->CheckDataFilesOnDisk());
}

TEST_F(DataFiles, TogglesFlipFlagsUnlessTheFileIsReadOnlyOnDisk) {
  project->AddDataFilePaths({"/d/amp.s2p"}, kDataFileTouchstone, false, false);
  project->ToggleReadOnly("amp");
  EXPECT_TRUE(Doc("amp").IsReadOnly());
  Doc("amp").readOnlyOnDisk = true;
  // A file that is read-only on disk stays read-only after the toggle.
  project->ToggleReadOnly("amp");
  EXPECT_TRUE(Doc("amp").IsReadOnly());
  Doc("amp").ClearMarks(0xFF);
  project->ToggleInterpolation("amp");
  EXPECT_TRUE(Doc("amp").UseInterpolation());
  // The toggle updates both the document and the stored record.
  EXPECT_TRUE(project->DataFiles().FindRecord("amp")->useInterpolation);
}

TEST_F(DataFiles, AutoUpdateToggledTwiceKeepsTheFlagAndMarksModified) {
  project->SetDirty(false);
  project->SetAutoUpdate(!project->AutoUpdate());
  // Two toggles restore the original false value, yet the project stays dirty.
  project->SetAutoUpdate(!project->AutoUpdate());
  EXPECT_FALSE(project->AutoUpdate());
  EXPECT_TRUE(project->IsDirty());
  project->SetAutoUpdate(false);  // same value: a pending modification stays
  EXPECT_TRUE(project->IsDirty());
}

TEST_F(DataFiles, OneProjectAtATime) {
  EXPECT_EQ(KFileViewProjectDoc::Current(), project);
  // Creating a second project makes it current and destroys the first.
  KDocument* second = manager.CreateDoc(*manager.FindTemplate("prj"), "", KDocManager::kNewDoc);
  EXPECT_EQ(KFileViewProjectDoc::Current(), second);
  EXPECT_FALSE(manager.Owns(*project));  // the first one is gone
  // The fixture pointer moves to the new project, so the destructor destroys that one.
  project = dynamic_cast<KFileViewProjectDoc*>(second);
}

}  // namespace

namespace {

TEST_F(DataFiles, RawDataFormatOkReplacesItAndMarksTheFiles) {
  project->AddDataFilePaths({"/d/amp.prn"}, kDataFileRaw, false, false);
  Doc("amp").ClearMarks(0xFF);
  project->SetDirty(false);
  project->EditRawDataFormat();  // cancelled
  // With no queued answer the format stays default-constructed and no file is marked.
  EXPECT_EQ(project->RawDataFormat(), KFileFormatBuffer());
  EXPECT_FALSE(Doc("amp").IsChanged());
  KFileFormatBuffer format;
  format.dataType = 2;
  format.matrixSize = 4;
  dialogs.rawFormatAnswers.push_back(format);
  // A queued answer replaces the format, marks the raw file changed and makes the project dirty.
  project->EditRawDataFormat();
  EXPECT_EQ(project->RawDataFormat(), format);
  EXPECT_TRUE(Doc("amp").IsChanged());
  EXPECT_TRUE(project->IsDirty());
}

}  // namespace
