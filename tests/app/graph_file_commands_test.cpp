// The file commands on a graph or table window act on the project the graph belongs to:
// Save, Save As and their enablers never write a graph's drawing by itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app_project_fixture.h"
#include "platform/command_ids.h"
#include "platform/command_target.h"
#include "platform/view.h"
#include "platform/view_names.h"
#include "project/new_graph_dlg.h"

namespace {

using namespace quill::cmd;

struct GraphTab : KView {
  GraphTab(KDocument& doc, std::string name) : KView(doc), name_(std::move(name)) {}
  std::string GetViewName() const override { return name_; }
  std::string name_;
};

bool Enabled(KCommandTarget& target, int id) {
  KCommandEnabler ce(id);
  target.RunEnabler(ce);
  return ce.enabled;
}

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each of a rectangular graph and a table, made by Add Graph and made by reading the
// project file back, stands for its project.
TEST(GraphFileCommands, SaveAndSaveAsOnAGraphTabActOnTheProject) {
  KAppProject app("quill_graph_file_commands");
  auto& ui = app.platform.ui;
  const auto prj = app.dir / "work.prj";
  app.dialogs.newGraphAnswers.push_back({{"Gain", KNewGraphDlg::kIdRect}});
  app.dialogs.newGraphAnswers.push_back({{"Table", KNewGraphDlg::kIdTabular}});
  ASSERT_TRUE(app.project->AddGraph(false));
  ASSERT_TRUE(app.project->AddGraph(false));
  auto* gain = dynamic_cast<KDocument*>(app.project->Graphs().FindGraph("Gain"));
  auto* table = dynamic_cast<KDocument*>(app.project->Graphs().FindGraph("Table"));
  ASSERT_NE(gain, nullptr);
  ASSERT_NE(table, nullptr);

  KView* active = nullptr;
  app.manager.SetActiveViewProvider([&] { return active; });
  GraphTab gainTab(*gain, quill::views::kGridDocumentView);
  GraphTab tableTab(*table, quill::views::kTabularView);

  for (KView* tab : {static_cast<KView*>(&gainTab), static_cast<KView*>(&tableTab)}) {
    active = tab;
    // The untitled, modified project can be saved from the graph's tab.
    EXPECT_TRUE(app.project->IsDirty());
    EXPECT_TRUE(Enabled(app.manager, kFileSave));
    EXPECT_TRUE(Enabled(app.manager, kFileSaveAs));
  }

  // Save on the table tab of an untitled project asks for the project's name and writes
  // the project there.
  active = &tableTab;
  ui.fileAnswers.push_back(KFileDialogResult{prj.string(), 1});
  ASSERT_TRUE(app.manager.ProcessCommand(kFileSave));
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].fileOptions.defaultExt, "prj");
  EXPECT_EQ(app.project->GetDocPath(), prj.string());
  EXPECT_EQ(app.project->GetTitle(), "work.prj");
  EXPECT_EQ(table->GetTitle(), "Table");
  EXPECT_EQ(gain->GetTitle(), "Gain");
  EXPECT_FALSE(app.project->IsDirty());
  EXPECT_FALSE(Enabled(app.manager, kFileSave));
  const std::string saved = Slurp(prj);
  ASSERT_FALSE(saved.empty());

  // Save As on the graph tab writes the project under the new name; the old file stays.
  active = &gainTab;
  const auto copy = app.dir / "copy.prj";
  ui.fileAnswers.push_back(KFileDialogResult{copy.string(), 1});
  ASSERT_TRUE(app.manager.ProcessCommand(kFileSaveAs));
  EXPECT_EQ(app.project->GetDocPath(), copy.string());
  EXPECT_EQ(gain->GetTitle(), "Gain");
  EXPECT_EQ(Slurp(copy), saved);
  EXPECT_EQ(Slurp(prj), saved);
  EXPECT_TRUE(ui.boxes.empty());

  // Graphs read back from the file stand for their project as well.
  active = nullptr;
  app.manager.DestroyDoc(*app.project);
  app.project = dynamic_cast<KFileViewProjectDoc*>(
      app.manager.CreateDoc(*app.manager.FindTemplate("prj"), prj.string()));
  ASSERT_NE(app.project, nullptr);
  auto* reread = dynamic_cast<KDocument*>(app.project->Graphs().FindGraph("Table"));
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(reread->GetParentDoc(), app.project);
  GraphTab rereadTab(*reread, quill::views::kTabularView);
  active = &rereadTab;
  app.project->SetDirty(true);
  EXPECT_TRUE(Enabled(app.manager, kFileSave));
  ASSERT_TRUE(app.manager.ProcessCommand(kFileSave));
  EXPECT_FALSE(app.project->IsDirty());
  EXPECT_EQ(Slurp(prj), saved);
  active = nullptr;
}

}  // namespace
