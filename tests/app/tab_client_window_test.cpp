/*
 * Drives a tab-strip document-view client against a recording fake widget and checks which child
 * it activates and shows, the tab labels and selection it sends, and the menu it merges. FakeUi
 * keeps only the last state the client pushed, so each test asserts on what the widget was told as
 * well as on the client's own queries. Children are the addresses of the fixture's int array.
 * ActiveIndex counts tabs from 1, and 0 means that no child is active.
 */
#include "app/tab_client_window.h"

#include <gtest/gtest.h>

#include "platform/clipboard.h"
#include "platform/command_ids.h"
#include "platform/doc_manager.h"
#include "platform/document.h"
#include "platform/scripted_services.h"
#include "platform/view.h"
#include "platform/view_names.h"

namespace {

using namespace quill::cmd;

/// Records what the client tells its widget.
struct FakeUi : KTabClientUi {
  // ShowChild erases any earlier entry before re-adding a shown widget, so each widget appears at
  // most once and the vector lists the currently shown children.
  std::vector<const void*> visible;
  std::vector<std::string> labels;
  // The one-based tab index last passed with SetTabs; the client sends 0 once every child is gone.
  int selected = 0;
  // Stays -1 until the client merges a menu, so a test can tell "never merged" apart from menu id
  // 0.
  int menu = -1;
  void ShowChild(const void* w, bool show) override {
    std::erase(visible, w);
    if (show) visible.push_back(w);
  }
  void FocusChild(const void*) override {}
  void SetTabs(const std::vector<std::string>& l, int s) override {
    labels = l;
    selected = s;
  }
  void MergeViewMenu(int id) override { menu = id; }
};

// The view's name and menu id are fixed at construction, so the label test can choose which kind
// of view backs each tab.
class NamedView : public KView {
 public:
  NamedView(KDocument& d, std::string name, int menu)
      : KView(d), name_(std::move(name)), menu_(menu) {}
  std::string GetViewName() const override { return name_; }
  int GetMenuId() const override { return menu_; }

 private:
  std::string name_;
  int menu_;
};

struct Fixture : ::testing::Test {
  KScriptedPlatform platform;
  FakeUi ui;
  // Declared after ui so that the reference it takes is to an already constructed member.
  KTabDocViewClient client{ui};
  // Only the addresses are used: W(i) turns them into distinct, stable child handles.
  int w[4] = {};
  const void* W(int i) { return &w[i]; }
};

TEST_F(Fixture, AddActivatesNewestAndOneChildIsVisible) {
  client.AddChild(W(0), nullptr);
  client.AddChild(W(1), nullptr);
  client.AddChild(W(2), nullptr);
  // Each add activates the newest child, so after three adds the active index is 3.
  EXPECT_EQ(client.ActiveIndex(), 3);
  EXPECT_EQ(ui.visible, std::vector<const void*>{W(2)});
  EXPECT_EQ(ui.labels, (std::vector<std::string>{"Child 1", "Child 2", "Child 3"}));
  EXPECT_EQ(ui.selected, 3);
}

TEST_F(Fixture, RemoveRules) {
  for (int i = 0; i < 4; ++i)
    client.AddChild(W(i), nullptr);
  // Index 1 is W(0), so the first child is now the active one.
  client.TabSelectionChanged(1);
  client.RemoveChild(W(0));  // the active first one: the new first becomes active
  EXPECT_EQ(client.ActiveIndex(), 1);
  EXPECT_EQ(client.GetActiveChild(), W(1));

  client.TabSelectionChanged(2);  // W(2), in the middle
  client.RemoveChild(W(2));       // the active middle one: the one before it
  EXPECT_EQ(client.GetActiveChild(), W(1));
  EXPECT_EQ(client.ActiveIndex(), 1);

  client.TabSelectionChanged(2);  // W(3)
  client.RemoveChild(W(1));       // before the active one: the index moves down
  // Only W(3) is left, and it stays active at its renumbered index 1.
  EXPECT_EQ(client.ActiveIndex(), 1);
  EXPECT_EQ(client.GetActiveChild(), W(3));
  EXPECT_EQ(ui.labels, std::vector<std::string>{"Child 1"}) << "relabelled after a deletion";

  client.RemoveChild(W(3));
  // With no children left, the index drops to 0 and the active child is null.
  EXPECT_EQ(client.ActiveIndex(), 0);
  EXPECT_EQ(client.GetActiveChild(), nullptr);
  EXPECT_TRUE(ui.labels.empty());
  EXPECT_EQ(ui.selected, 0);
  client.RemoveChild(W(3));  // a stranger changes nothing
}

TEST_F(Fixture, NavigationWrapsAndIsGreyedWithoutTabs) {
  KCommandEnabler ce(kNextWindow);
  // With no tabs the Next Window enabler reports the command disabled.
  client.RunEnabler(ce);
  EXPECT_FALSE(ce.enabled);
  for (int i = 0; i < 3; ++i)
    client.AddChild(W(i), nullptr);
  ce = KCommandEnabler(kNextWindow);
  client.RunEnabler(ce);
  EXPECT_TRUE(ce.enabled);

  client.ProcessCommand(kNextWindow);  // third active -> first
  EXPECT_EQ(client.ActiveIndex(), 1);
  client.ProcessCommand(kPreviousWindow);  // first -> third
  EXPECT_EQ(client.ActiveIndex(), 3);
  client.ProcessCommand(kPreviousWindow);
  EXPECT_EQ(client.ActiveIndex(), 2);
  client.ProcessCommand(kProjectWindow);
  EXPECT_EQ(client.ActiveIndex(), 1);
  // The project-window command goes to the first tab, and the client hides the others, so only
  // W(0) stays visible.
  EXPECT_EQ(ui.visible, std::vector<const void*>{W(0)});

  client.ActivateWindow(W(2));  // message 0x4DC
  EXPECT_EQ(client.ActiveIndex(), 3);
  int stranger = 0;
  // An address that is not a child leaves the active tab as it was.
  client.ActivateWindow(&stranger);
  EXPECT_EQ(client.ActiveIndex(), 3);
}

TEST_F(Fixture, LabelsFollowViewsAndClipboardText) {
  KDocManager docs("QUILLVIEW+");
  KDocument project(docs);
  project.SetDocPath("/data/demo.prj");
  KDocument graph(docs, &project);
  graph.SetTitle("Gain");
  NamedView tree(project, quill::views::kProjectTreeView, 0);
  NamedView errors(project, quill::views::kErrorReportView, 0);
  NamedView plot(graph, quill::views::kGridDocumentView, kGraphViewMenu);
  bool hasProject = false;
  // Until the query returns true, tabs get generic "Child n" labels even though they have views.
  client.SetProjectQuery([&] { return hasProject; });
  client.AddChild(W(0), &tree);
  client.AddChild(W(1), &plot);
  EXPECT_EQ(ui.menu, kGraphViewMenu) << "the active view's menu is merged";
  client.AddChild(W(2), &errors);
  EXPECT_EQ(ui.labels, (std::vector<std::string>{"Child 1", "Child 2", "Child 3"}));

  hasProject = true;
  client.RefreshLabels();
  // The project tree shows the project file's name, the grid view shows its document's title, and
  // the error report view shows "Errors".
  EXPECT_EQ(ui.labels, (std::vector<std::string>{"demo.prj", "Gain", "Errors"}));
  // From the third tab, two steps wrap round to the second tab, the graph view, whose menu is
  // merged again.
  client.ProcessCommand(kNextWindow);
  client.ProcessCommand(kNextWindow);
  EXPECT_EQ(ui.menu, kGraphViewMenu);
  client.ProcessCommand(kTabWindowsToClipboard);
  // The clipboard text is the tab count, then the active index, then each label on its own line:
  // 3, 2, then the three labels.
  EXPECT_EQ(platform.clipboard.text, "3\n2\ndemo.prj\nGain\nErrors\n");
  // Adding a view makes the client its parent command target.
  EXPECT_EQ(tree.ParentTarget(), &client);
}

}  // namespace
