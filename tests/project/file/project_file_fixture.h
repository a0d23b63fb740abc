/*
 * Builds, for each test, a fresh untitled project document in its own scratch directory, together
 * with a document manager, a scripted platform, scripted project dialogs and an item factory that
 * counts graphs as it makes them. The constructor resets the global units and interpolation
 * settings and installs the factory globally; the destructor restores the previous factory,
 * removes the directory and resets units again, so no test carries state into the next. The
 * helpers read and write files byte for byte, drive the project through its own commands (adding
 * graphs and data files, Save As, open) and turn message boxes into "caption: text" strings.
 * OpenProject reassigns project, so every helper used after it acts on the document just opened,
 * or finds null when the open failed.
 */
#pragma once
// A real project (data file documents, graph documents, measurement manager) in a
// scratch directory, with a scripted platform, for the project file tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/project_items.h"
#include "graph/output_document.h"
#include "platform/doc_manager.h"
#include "platform/scripted_services.h"
#include "project/default_item_factory.h"
#include "project/file_view_project_doc.h"
#include "project/project_item_factory.h"
#include "project/scripted_project_dialogs.h"
#include "units/units.h"

namespace fs = std::filesystem;

// Reads the whole file in binary mode. A missing file gives an empty vector, because the stream
// fails and the iterator starts at its end.
inline std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so a shorter image fully replaces a longer one; the truncation tests depend on
// this.
inline void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Creates the parent directories, so data files can be placed in nested folders such as data/raw.
inline void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// A two-port Touchstone file in GHz, magnitude/angle, referenced to 50 ohm, with two frequency
// rows of nine columns each.
inline constexpr const char* kTwoPort =
    "# GHz S MA R 50\n"
    "1 0.5 10 2 20 0.01 30 0.4 40\n"
    "2 0.4 15 1.8 25 0.01 35 0.3 45\n";
// The same nine-column, two-row layout with no option line; the tests add it as raw data.
inline constexpr const char* kRawTwoPort =
    "1 -6 10 6 20 -40 30 -8 40\n"
    "2 -8 15 5 25 -40 35 -10 45\n";

struct ProjectFileTest : ::testing::Test {
  ProjectFileTest() : manager("QuillView") {
    // The name joins the run's random seed and the test name, so different tests and different
    // seeded runs never share a folder. The folder is cleared first in case an earlier run left it
    // behind.
    dir = fs::temp_directory_path() /
          ("quill_prj_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    ResetUnits();
    KProjectBase::InterpSettings() = KInterpSettings();
    // The program's own makers; graphs are counted on the way.
    quill::app::InstallProjectItemMakers(realMakers);
    // Both factories receive the program's makers, but only factory is installed. Its graph maker
    // is replaced so that each graph made through it increments graphsMade and then delegates to
    // realMakers.
    quill::app::InstallProjectItemMakers(factory);
    factory.SetGraphMaker([this](KDocManager& m, const std::string& key) {
      ++graphsMade;
      return realMakers.CreateGraph(m, key);
    });
    // Keeps the previously installed global factory so the destructor can put it back.
    previousFactory = quill::project::InstallItemFactory(&factory);
    // Both the project extension and the template extension create the same document class. Which
    // kind a document is follows from the template it was created from.
    for (const char* key : {"prj", "pjt"})
      manager.SetDocumentFactory(
          key, [](KDocManager& m) { return std::make_unique<KFileViewProjectDoc>(m); });
    project = NewProject();
  }
  ~ProjectFileTest() override {
    // Destroys the current project only when this manager owns it. After a failed open there may
    // be no current project at all.
    if (KFileViewProjectDoc* p = KFileViewProjectDoc::Current(); p != nullptr && manager.Owns(*p))
      manager.DestroyDoc(*p);
    quill::project::InstallItemFactory(previousFactory);
    std::error_code ec;
    // Restores owner permissions on the directory before removing it. Errors go into ec, so
    // cleanup does not throw even if a test left things unremovable.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
    ResetUnits();
  }

  KFileViewProjectDoc* NewProject() {
    return dynamic_cast<KFileViewProjectDoc*>(
        manager.CreateDoc(*manager.FindTemplate("prj"), "", KDocManager::kNewDoc));
  }
  /// Opens a project file as File Open does; null when it failed.
  KFileViewProjectDoc* OpenProject(const fs::path& path, const std::string& key = "prj") {
    // CreateDoc with a path opens that file. The result replaces project even when it is null, so
    // after a failed open the helpers see no project.
    project = dynamic_cast<KFileViewProjectDoc*>(
        manager.CreateDoc(*manager.FindTemplate(key), path.string()));
    return project;
  }
  quill::TOutputDocument& AddGraph(const std::string& name, int button) {
    // Queues the name and button that the scripted New Graph dialog will return. AddGraph(false)
    // consumes them, and the new graph is then looked up by that name.
    dialogs.newGraphAnswers.push_back({{name, button}});
    EXPECT_TRUE(project->AddGraph(false));
    return dynamic_cast<quill::TOutputDocument&>(*project->FindGraph(name));
  }
  quill::TOutputDocument& Graph(const std::string& name) {
    return dynamic_cast<quill::TOutputDocument&>(*project->FindGraph(name));
  }
  void AddFile(const fs::path& path, std::int32_t kind) {
    ASSERT_TRUE(project->AddDataFilePaths({path.string()}, kind, false, false));
  }
  bool SaveAs(const fs::path& path) {
    // A forced Commit after setting the path writes the file even when the project is unmodified.
    project->SetDocPath(path.string());
    return project->Commit(true);
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : platform.ui.boxes)
      texts.push_back(b.caption + ": " + b.text);
    return texts;
  }

  KScriptedPlatform platform;
  KScriptedProjectDialogs dialogs;
  KDefaultProjectItemFactory realMakers;
  KDefaultProjectItemFactory factory;
  KProjectItemFactory* previousFactory = nullptr;
  KDocManager manager;
  KFileViewProjectDoc* project = nullptr;
  fs::path dir;
  int graphsMade = 0;
};
