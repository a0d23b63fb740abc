/*
 * Installs KDefaultProjectItemFactory and checks that adding a Touchstone file to a new project
 * yields a KFileDataDocument and a KFileDataSimulator linked to it. Renaming the file must then
 * break that link, and the previous factory is restored at the end.
 */
#include <filesystem>
#include <fstream>

#include "datafile/file_data_document.h"
#include "datafile/file_data_simulator.h"
#include "project/default_item_factory.h"
#include "project_fixture.h"

namespace {

// The real data file document and simulator plug into the project's managers.
TEST(DefaultItemFactoryTest, RealDataFilesAndSimulatorsPlugIn) {
  KScriptedPlatform platform;
  KDefaultProjectItemFactory factory;
  // InstallItemFactory returns the factory it replaced, which is put back once the scope below has
  // ended.
  KProjectItemFactory* previous = quill::project::InstallItemFactory(&factory);
  {
    const auto dir = std::filesystem::temp_directory_path() / "quill_project_factory_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "amp.s2p";
    // The GHZ header makes the frequency column read 1 and 2 as 1e9 and 2e9 Hz.
    std::ofstream(path)
        << "# GHZ S MA R 50\n1 0.5 0 2 90 0.1 0 0.4 0\n2 0.4 10 1.8 80 0.1 0 0.3 5\n";

    KDocManager manager("QUILLVIEW+");
    manager.SetDocumentFactory(
        "prj", [](KDocManager& m) { return std::make_unique<KFileViewProjectDoc>(m); });
    auto* project = dynamic_cast<KFileViewProjectDoc*>(
        manager.CreateDoc(*manager.FindTemplate("prj"), "", KDocManager::kNewDoc));
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(project->AddDataFilePaths({path.string()}, kDataFileTouchstone, false, false));
    auto* document = dynamic_cast<KFileDataDocument*>(project->FindDataFile("amp"));
    ASSERT_NE(document, nullptr);

    auto* simulator =
        dynamic_cast<KFileDataSimulator*>(project->Simulators().FindItem("FIL:amp", true));
    ASSERT_NE(simulator, nullptr);
    EXPECT_EQ(simulator->FrequencyCount(), 2);
    // FrequencyAt counts from one here: the second frequency, 2 GHz, is at index 2.
    EXPECT_DOUBLE_EQ(simulator->FrequencyAt(2), 2e9);
    EXPECT_EQ(document->GetDependents().size(), 1u);
    // Only a "FIL:" simulator is made for the file; there is none under "LIN:".
    EXPECT_EQ(project->Simulators().FindItem("LIN:amp", true), nullptr);

    // Renaming the data file leaves the simulator without its document.
    EXPECT_EQ(project->RenameDataFile("amp", "lna"), kRenamed);
    EXPECT_TRUE(document->GetDependents().empty());
    manager.DestroyDoc(*project);
    std::filesystem::remove_all(dir);
  }
  quill::project::InstallItemFactory(previous);
}

}  // namespace
