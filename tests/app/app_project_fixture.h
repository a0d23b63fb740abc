#pragma once
// A new, empty project built with the program's own item makers (real graphs and
// measurements), in a folder of its own, for tests of how the application's pieces work
// together. The project goes before the makers are taken away.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/project_items.h"
#include "app/zuk_doc_manager.h"
#include "platform/doc_manager.h"
#include "platform/scripted_services.h"
#include "project/default_item_factory.h"
#include "project/file_view_project_doc.h"
#include "project/scripted_project_dialogs.h"

struct KAppProject {
  explicit KAppProject(const std::string& folderName)
      : dir(std::filesystem::temp_directory_path() / folderName) {
    quill::app::InstallProjectItemMakers(factory);
    previous = quill::project::InstallItemFactory(&factory);
    std::filesystem::create_directories(dir);
    manager.SetDocumentFactory(
        "prj", [](KDocManager& m) { return std::make_unique<KFileViewProjectDoc>(m); });
    project = dynamic_cast<KFileViewProjectDoc*>(
        manager.CreateDoc(*manager.FindTemplate("prj"), "", KDocManager::kNewDoc));
  }
  ~KAppProject() {
    if (project != nullptr) manager.DestroyDoc(*project);
    quill::project::InstallItemFactory(previous);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  KAppProject(const KAppProject&) = delete;
  KAppProject& operator=(const KAppProject&) = delete;

  KScriptedPlatform platform;
  KScriptedProjectDialogs dialogs;
  KDefaultProjectItemFactory factory;
  KProjectItemFactory* previous = nullptr;
  std::filesystem::path dir;
  KZukDocManager manager{"QUILLVIEW+"};
  KFileViewProjectDoc* project = nullptr;
};
