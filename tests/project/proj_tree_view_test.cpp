/*
 * Tests for the project tree view and the error report view, built on the ProjectTest fixture.
 * Data files and graphs are added to the project, the tree is rebuilt through NotifyTreeViews or
 * the add and delete calls, and the tests check item texts, kinds, icons, selection and expansion.
 * Popup menus are read per item kind, and commands are enabled and run against the selected item,
 * with rename and measurement dialogs answered from answers queued in the fixture. The error
 * report view is found among the project's views, and its tree is checked for an unresolved file
 * and the measurement that depends on it.
 */
#include "project_fixture.h"

#include "platform/command_ids.h"

namespace {

using Tree = ProjectTest;

// Collects the texts of parent's direct children in tree order, so a whole level can be compared
// with one vector.
std::vector<std::string> Texts(KTreeControl& tree, KTreeItem parent) {
  std::vector<std::string> texts;
  for (KTreeItem item : tree.Children(parent))
    texts.push_back(tree.Text(item));
  return texts;
}

TEST_F(Tree, RebuildKeepsItemsAndSelectsNewOnes) {
  KProjTreeView& view = TreeView();
  KTreeControl& tree = view.Tree();
  // A fresh project shows only the two branch items, in this order.
  EXPECT_EQ(Texts(tree, kTreeRoot), (std::vector<std::string>{"Data Files", "Graphs"}));
  const KTreeItem files = tree.FindChild(kTreeRoot, "Data Files");
  EXPECT_EQ(tree.Icon(files), 6);

  project->AddDataFilePaths({"/d/amp.s2p"}, kDataFileTouchstone, false, true);
  // Data file items read "name [path]"; these tests treat kTreeRoot coming back from FindChild as
  // "not found".
  const KTreeItem amp = tree.FindChild(files, "amp [/d/amp.s2p]");
  ASSERT_NE(amp, kTreeRoot);
  EXPECT_EQ(tree.Selected(), amp);
  EXPECT_EQ(tree.Kind(amp), kTreeDataFile);
  EXPECT_EQ(tree.Icon(amp), 5);
  tree.SetExpanded(files, true);

  TTestGraph& smith = AddGraph("S", KNewGraphDlg::kIdSmith);
  AddGraph("P", KNewGraphDlg::kIdPolar);
  smith.AddTemplate("amp:S11");
  // NotifyTreeViews rebuilds the tree after the graphs and the template are added, and the newest
  // measurement item ends up selected.
  project->NotifyTreeViews();
  const KTreeItem graphs = tree.FindChild(kTreeRoot, "Graphs");
  const KTreeItem s = tree.FindChild(graphs, "S");
  EXPECT_EQ(tree.Kind(s), kTreeSmithGraph);
  EXPECT_EQ(tree.Icon(tree.FindChild(graphs, "P")), 14);
  const KTreeItem meas = tree.FindChild(s, "amp:S11");
  EXPECT_EQ(tree.Icon(meas), 12);
  EXPECT_EQ(tree.Selected(), meas);

  // A second data file: the first item and the branch keep their state.
  project->AddDataFilePaths({"/d/lna.s2p"}, kDataFileTouchstone, false, true);
  // The rebuild keeps the existing item handle instead of making a new one, so comparing it with
  // amp checks that it is the same item.
  EXPECT_EQ(tree.FindChild(files, "amp [/d/amp.s2p]"), amp);
  EXPECT_TRUE(tree.IsExpanded(files));
  EXPECT_EQ(tree.Text(tree.Selected()), "lna [/d/lna.s2p]");

  project->DeleteDataFile("amp");
  EXPECT_EQ(Texts(tree, files), std::vector<std::string>{"lna [/d/lna.s2p]"});
  // DataFileName keeps the text before the bracket and drops the spaces around it.
  EXPECT_EQ(KProjTreeView::DataFileName("  lna  [/d/lna.s2p]"), "lna");
}

TEST_F(Tree, PopupItemsPerKind) {
  KProjTreeView& view = TreeView();
  KTreeControl& tree = view.Tree();
  project->AddDataFilePaths({"/d/amp.s2p"}, kDataFileTouchstone, false, true);
  AddGraph("G").AddTemplate("amp:S21");
  project->NotifyTreeViews();
  const KTreeItem files = tree.FindChild(kTreeRoot, "Data Files");
  const KTreeItem graphs = tree.FindChild(kTreeRoot, "Graphs");
  const KTreeItem g = tree.FindChild(graphs, "G");
  auto commands = [&](KTreeItem item) {
    std::vector<int> ids;
    for (const KPopupItem& p : view.PopupMenu(item))
      ids.push_back(p.command);
    return ids;
  };
  using namespace quill::cmd;
  EXPECT_EQ(commands(graphs), std::vector<int>{kAddGraph});
  EXPECT_EQ(commands(files), std::vector<int>{kAddDataFile});
  EXPECT_EQ(commands(g), (std::vector<int>{kAddMeasurement, 0, kEditDelete, kRenameGraph}));
  EXPECT_EQ(commands(tree.FindChild(g, "amp:S21")),
            (std::vector<int>{kEditDelete, kModifyMeasurement}));
  const KTreeItem amp = tree.Children(files).at(0);
  // A data file's menu ends with four commands given by number; the one at index 2 is the Read
  // Only entry checked below.
  EXPECT_EQ(commands(amp),
            (std::vector<int>{kEditDelete, kRenameDataFile, 6533, 6534, 6535, 6536}));
  EXPECT_EQ(tree.Selected(), amp);

  // Read Only: checked and greyed when the file is read-only on disk; greyed with edits.
  Doc("amp").readOnlyOnDisk = true;
  KPopupItem readOnly = view.PopupMenu(amp).at(2);
  EXPECT_TRUE(readOnly.checked && readOnly.greyed);
  Doc("amp").readOnlyOnDisk = false;
  Doc("amp").unsavedEdits = true;
  readOnly = view.PopupMenu(amp).at(2);
  EXPECT_TRUE(!readOnly.checked && readOnly.greyed);
  // The command still sets read-only even while the menu shows the entry greyed.
  view.ProcessCommand(6533);  // flips it (the greying is the menu's business)
  EXPECT_TRUE(Doc("amp").IsReadOnly());
}

TEST_F(Tree, CommandsFollowTheSelection) {
  KProjTreeView& view = TreeView();
  KTreeControl& tree = view.Tree();
  project->AddDataFilePaths({"/d/amp.s2p", "/d/lna.s2p"}, kDataFileTouchstone, false, true);
  AddGraph("G");
  project->NotifyTreeViews();
  auto enabled = [&](int id) {
    KCommandEnabler ce(id);
    view.RunEnabler(ce);
    return ce.enabled;
  };
  using namespace quill::cmd;
  tree.Select(tree.FindChild(kTreeRoot, "Graphs"));
  EXPECT_FALSE(enabled(kEditDelete));
  EXPECT_FALSE(enabled(kRenameGraph));
  EXPECT_TRUE(enabled(kAddGraph));

  // Rename a data file onto another's name: refused with the warning.
  const KTreeItem files = tree.FindChild(kTreeRoot, "Data Files");
  tree.Select(tree.FindChild(files, "amp [/d/amp.s2p]"));
  EXPECT_TRUE(enabled(kRenameDataFile));
  // The typed name is padded with spaces, yet the message names 'lna', so it is trimmed before the
  // clash check.
  dialogs.renameAnswers.push_back(" lna ");
  view.ProcessCommand(kRenameDataFile);
  EXPECT_EQ(platform.ui.boxes.back().caption, "Error Message");
  EXPECT_EQ(platform.ui.boxes.back().text, "The project already contains a document named 'lna'");
  // Characters outside the set, or nothing: ignored silently.
  const std::size_t boxes = platform.ui.boxes.size();
  // Each of these is dropped without a message box, and the file keeps its name amp.
  for (const char* typed : {"a-b", "   ", "x/y"}) {
    dialogs.renameAnswers.push_back(std::string(typed));
    view.ProcessCommand(kRenameDataFile);
  }
  EXPECT_EQ(platform.ui.boxes.size(), boxes);
  EXPECT_EQ(project->DataFileRecord(1).name, "amp");

  // A graph renamed through the tree; the tree follows.
  const KTreeItem graphs = tree.FindChild(kTreeRoot, "Graphs");
  tree.Select(tree.FindChild(graphs, "G"));
  dialogs.renameAnswers.push_back("Gain 1");
  view.ProcessCommand(kRenameGraph);
  EXPECT_NE(tree.FindChild(graphs, "Gain 1"), kTreeRoot);
  // The rename dialog was opened with the graph's old name.
  EXPECT_EQ(dialogs.renameRequests.back(), "G");

  // Delete a graph from the tree: no question asked.
  tree.Select(tree.FindChild(graphs, "Gain 1"));
  view.ProcessCommand(kEditDelete);
  EXPECT_EQ(project->GraphCount(), 0u);
  EXPECT_EQ(platform.ui.boxes.size(), boxes);

  // Project state to the clipboard.
  tree.Select(tree.FindChild(files, "lna [/d/lna.s2p]"));
  view.ProcessCommand(kProjectStateToClipboard);
  // The expected text gives the data file count after DATAFILES and ends with the text of the
  // selected item.
  EXPECT_EQ(platform.clipboard.text, "DATAFILES\n2\nGRAPHS\nSELECTED\nSIMDOC\nlna [/d/lna.s2p]");
}

TEST_F(Tree, EnterOnAMeasurementModifiesIt) {
  KProjTreeView& view = TreeView();
  KTreeControl& tree = view.Tree();
  AddGraph("G").AddTemplate("amp:S21");
  project->NotifyTreeViews();
  const KTreeItem g = tree.FindChild(tree.FindChild(kTreeRoot, "Graphs"), "G");
  tree.Select(tree.FindChild(g, "amp:S21"));
  dialogs.measurementAnswers.push_back({{}, "amp:S12"});
  // The Modify Measurement dialog and the template change appear only after RunPending runs the
  // posted work.
  view.OpenSelected();
  platform.posted.RunPending();
  EXPECT_EQ(dialogs.measurementRequests.back().title, "Modify Measurement");
  EXPECT_EQ(Graph("G").templates, std::vector<std::string>{"amp:S12"});
}

TEST_F(Tree, ErrorReportViewShowsTheErrorTree) {
  project->AddDataFilePaths({"/d/amp.s2p"}, kDataFileTouchstone, false, true);
  AddGraph("G").AddTemplate("gone:S21");
  project->Update();
  KErrorReportView* report = nullptr;
  // Scans the project's views for the error report view; if there were more than one, the last
  // would be kept.
  for (const auto& v : project->GetViews()) {
    if (auto* r = dynamic_cast<KErrorReportView*>(v.get())) report = r;
  }
  ASSERT_NE(report, nullptr);
  const auto top = report->Tree().Children(kTreeRoot);
  ASSERT_EQ(top.size(), 1u);
  // The missing file 'gone' is the top error, and the measurement that uses it sits under it as a
  // dependent error.
  EXPECT_EQ(report->Tree().Text(top[0]), "FIL:gone : Cannot find document 'gone'");
  const auto under = report->Tree().Children(top[0]);
  ASSERT_EQ(under.size(), 1u);
  EXPECT_EQ(report->Tree().Text(under[0]), "gone:S21 : dependent error");
  EXPECT_EQ(report->Tree().Icon(under[0]), 1);
}

}  // namespace
