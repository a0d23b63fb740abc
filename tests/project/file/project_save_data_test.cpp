// A data file written through Save Data As: the dialog starts from the file's own version,
// format, unit and impedances; what is written reads back as the same network and can join
// the project; writing over the data file itself needs a Yes; a refused choice keeps the
// dialog open; a failed write leaves the older file and says why.

#include <fstream>
#include <sstream>

#include "datafile/data_file_save_dlg.h"
#include "datafile/file_data_document.h"
#include "project_file_fixture.h"

namespace {

constexpr const char* kAmp =
    "! amp\n# MHZ S MA R 50\n1000 0.5 0 2 90 0.1 0 0.4 0\n2000 0.4 10 4 80 0.1 0 0.3 5\n";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct SaveDataTest : ProjectFileTest {
  void Build() {
    WriteText(dir / "amp.s2p", kAmp);
    AddFile(dir / "amp.s2p", kDataFileTouchstone);
    AddGraph("G", KNewGraphDlg::kIdRect).AddTemplate("amp:S[2,1]");
    project->Update();
  }
  KFileDataDocument& File(const std::string& name) {
    return dynamic_cast<KFileDataDocument&>(*project->FindDataFile(name));
  }
  void AnswerFile(const fs::path& path) {
    platform.ui.fileAnswers.push_back(KFileDialogResult{path.string(), 1});
  }
};

TEST_F(SaveDataTest, WrittenAsChosenReadBackAndAddedToTheProject) {
  Build();
  // Refused first (a list of impedances in version 1), then version 2 RI in GHz at 25 and
  // 100 ohm, added to the project.
  KDataFileSaveChoices listInVersion1;
  listInVersion1.reference = "25,100";
  KDataFileSaveChoices chosen = listInVersion1;
  chosen.version = 1;
  chosen.format = 0;
  chosen.unit = 3;
  chosen.addToProject = true;
  dialogs.saveAnswers.push_back({listInVersion1, chosen});
  AnswerFile(dir / "amp_v2.s2p");
  ASSERT_TRUE(project->SaveDataFileAs("amp"));

  ASSERT_EQ(dialogs.saveRequests.size(), 1u);
  EXPECT_EQ(dialogs.saveRequests[0].first, "Save Data of 'amp' As");
  // The dialog showed the file's own version 1, MA and MHz at 50 ohm.
  KDataFileSaveChoices shown;
  shown.format = 1;
  shown.unit = 2;
  EXPECT_EQ(dialogs.saveRequests[0].second, shown);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "Parameter Entry Error: Version 1 holds one reference impedance for "
                            "all ports; write version 2 for one per port"}));
  ASSERT_EQ(platform.ui.dialogs.size(), 1u);
  EXPECT_EQ(platform.ui.dialogs[0].fileOptions.initialName, "amp_v2.s2p");

  const std::string text = ReadAll(dir / "amp_v2.s2p");
  EXPECT_EQ(text.rfind("! Written by QuillView from amp.s2p\n! Touchstone 2.0, S-parameters in "
                       "RI, GHz, reference 25 100 ohm\n[Version] 2.0\n",
                       0),
            0u)
      << text;
  ASSERT_NE(project->FindDataFile("amp_v2"), nullptr);
  // Both files give the same network at 50 ohm.
  for (int i = 1; i <= 2; ++i) {
    const std::complex<double>* a = File("amp").SMatrixAt(i);
    const std::complex<double>* b = File("amp_v2").SMatrixAt(i);
    for (int e = 0; e < 4; ++e) {
      EXPECT_NEAR(std::abs(a[e] - b[e]), 0.0, 1e-14) << "point " << i << " element " << e;
    }
  }
}

TEST_F(SaveDataTest, TheDataFileItselfIsOnlyWrittenOverAfterAYes) {
  Build();
  dialogs.saveAnswers.push_back({KDataFileSaveChoices{}});
  AnswerFile(dir / "amp.s2p");
  platform.ui.answers.push_back(KMsgAnswer::No);
  EXPECT_FALSE(project->SaveDataFileAs("amp"));
  EXPECT_EQ(ReadAll(dir / "amp.s2p"), kAmp);
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].text,
            "'" + (dir / "amp.s2p").string() + "' is the data file itself. Write over it?");

  dialogs.saveAnswers.push_back({KDataFileSaveChoices{}});
  AnswerFile(dir / "amp.s2p");
  platform.ui.answers.push_back(KMsgAnswer::Yes);
  EXPECT_TRUE(project->SaveDataFileAs("amp"));
  EXPECT_NE(ReadAll(dir / "amp.s2p"), kAmp);
  EXPECT_EQ(ReadAll(dir / "amp.s2p").rfind("! Written by QuillView from amp.s2p\n", 0), 0u);
  EXPECT_EQ(project->DataFileCount(), 1);
}

TEST_F(SaveDataTest, AFailedWriteKeepsTheOlderFileAndSaysWhy) {
  Build();
  // An open port at 2 GHz: no Z matrix there.
  WriteText(dir / "open.s2p", "# GHZ S RI R 50\n1 0.1 0 0 0 0 0 0.1 0\n2 1 0 0 0 0 0 0.1 0\n");
  AddFile(dir / "open.s2p", kDataFileTouchstone);
  WriteText(dir / "kept.s2p", "old\n");
  KDataFileSaveChoices z;
  z.parameter = 2;
  dialogs.saveAnswers.push_back({z});
  AnswerFile(dir / "kept.s2p");
  EXPECT_FALSE(project->SaveDataFileAs("open"));
  EXPECT_EQ(ReadAll(dir / "kept.s2p"), "old\n");
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].caption, "Error saving data file");
  EXPECT_EQ(
      platform.ui.boxes[0].text.rfind(
          "'" + (dir / "kept.s2p").string() + "' was not written: No Z-parameters at 2 GHz: ", 0),
      0u)
      << platform.ui.boxes[0].text;
  // Nothing else in the folder: no temporary file is left.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
    ++files;
  EXPECT_EQ(files, 3);
  // Cancel anywhere writes nothing.
  EXPECT_FALSE(project->SaveDataFileAs("amp"));
  dialogs.saveAnswers.push_back({KDataFileSaveChoices{}});
  platform.ui.fileAnswers.push_back(std::nullopt);
  EXPECT_FALSE(project->SaveDataFileAs("amp"));
  EXPECT_FALSE(project->SaveDataFileAs("no such file"));
}

}  // namespace
