/*
 * Tests the Create Graph dialog rules and how a project adds, renames and deletes graphs and the
 * measurements they list. The dialog tests call KNewGraphDlg directly. They check its validation
 * boxes, the trimmed name and button it copies into the shared settings, and the type code and
 * factory key each button maps to. The project tests queue answers on the scripted dialogs and
 * list selector. They then check the TTestGraph templates, the captured requests and boxes, and
 * the node containers that Update fills and later empties.
 */
#include "project_fixture.h"

namespace {

using Graphs = ProjectTest;

TEST_F(Graphs, CreateGraphDialogRules) {
  KNewGraphSettings shared;
  KNewGraphDlg dlg({"Gain"}, shared);
  // A blank name and a name that matches an existing graph once trimmed both fail, each with its
  // own box.
  EXPECT_FALSE(dlg.CanClose("   ", KNewGraphDlg::kIdRect));
  EXPECT_FALSE(dlg.CanClose(" Gain ", KNewGraphDlg::kIdRect));
  ASSERT_EQ(platform.ui.boxes.size(), 2u);
  EXPECT_EQ(platform.ui.boxes[0].caption, "Parameter Entry Error");
  EXPECT_EQ(platform.ui.boxes[0].text, "Zero length names not allowed");
  EXPECT_EQ(platform.ui.boxes[1].text, "Project already contains a graph named 'Gain'");
  // Surrounding spaces are trimmed, so '  Match 2 ' becomes Match 2, and the name and button are
  // copied into the shared settings.
  EXPECT_TRUE(dlg.CanClose("  Match 2 ", KNewGraphDlg::kIdSmith));
  EXPECT_EQ(dlg.Name(), "Match 2");
  EXPECT_EQ(shared.name, "Match 2");
  EXPECT_EQ(shared.kindButton, KNewGraphDlg::kIdSmith);
  // Hyphens are refused as typed characters and underscores accepted.
  EXPECT_FALSE(KNewGraphDlg::AcceptsCharacter('-'));
  EXPECT_TRUE(KNewGraphDlg::AcceptsCharacter('_'));

  struct Case {
    int button;
    int type;
    const char* key;
  };
  // Rect, Smith and polar map to types 3, 2 and 1 with key grd, tabular to 4 with tbl, and an
  // unknown button such as 999 gets the rect values.
  for (Case c : {Case{KNewGraphDlg::kIdRect, 3, "grd"}, Case{KNewGraphDlg::kIdSmith, 2, "grd"},
                 Case{KNewGraphDlg::kIdPolar, 1, "grd"}, Case{KNewGraphDlg::kIdTabular, 4, "tbl"},
                 Case{999, 3, "grd"}}) {
    KNewGraphDlg d({}, shared);
    ASSERT_TRUE(d.CanClose("x", c.button));
    EXPECT_EQ(d.GraphTypeCode(), c.type) << c.button;
    EXPECT_EQ(d.TypeKey(), c.key) << c.button;
  }
}

TEST_F(Graphs, AddRenameDelete) {
  TTestGraph& table = AddGraph("T", KNewGraphDlg::kIdTabular);
  // The tabular button gives the table type, uses the name as title and passes the tbl key to the
  // factory.
  EXPECT_EQ(table.type, kGraphTable);
  EXPECT_EQ(table.title, "T");
  EXPECT_EQ(factory.graphKeys.back(), "tbl");
  AddGraph("S");
  EXPECT_EQ(project->GraphCount(), 2u);
  // A name another graph already holds is refused.
  EXPECT_EQ(project->RenameGraph("S", "T"), kNameTaken);
  // Graphs and data files share the project's names.
  project->AddDataFilePaths({"/d/amp.s2p"}, kDataFileTouchstone, false, false);
  EXPECT_EQ(project->RenameGraph("S", "amp"), kNameTaken);
  EXPECT_EQ(project->RenameDataFile("amp", "T"), kNameTaken);
  EXPECT_EQ(project->RenameGraph("nothing", "Z"), kNoSuchItem);
  EXPECT_EQ(project->RenameGraph("S", "Z"), kRenamed);
  EXPECT_EQ(Graph("Z").title, "Z");
  EXPECT_TRUE(project->DeleteGraph("Z", kRemoveFull));
  // Once Z is deleted, deleting it again fails.
  EXPECT_FALSE(project->DeleteGraph("Z", kRemoveFull));
  EXPECT_EQ(project->GraphCount(), 1u);
}

TEST_F(Graphs, AddMeasurementWithoutAGraphNeedsOne) {
  EXPECT_FALSE(project->AddMeasurement(""));  // the Create Graph dialog is cancelled
  // The dialog ran once, and an error box explains why nothing was added.
  EXPECT_EQ(dialogs.newGraphRuns, 1);
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_EQ(platform.ui.boxes[0].caption, "Add Measurement Error");
  EXPECT_EQ(platform.ui.boxes[0].text, "Must Create Grid For Measurement");

  // With a graph created on the way, the measurement goes there.
  dialogs.newGraphAnswers.push_back({{"Polar", KNewGraphDlg::kIdPolar}});
  dialogs.measurementAnswers.push_back({{}, "amp:S11"});
  EXPECT_TRUE(project->AddMeasurement(""));
  // With the graph created during this call the request carries mode 2; choosing an existing graph
  // from the list below carries mode 0.
  EXPECT_EQ(Graph("Polar").templates, std::vector<std::string>{"amp:S11"});
  EXPECT_EQ(dialogs.measurementRequests.back().title, "Add Measurement to 'Polar'");
  EXPECT_EQ(dialogs.measurementRequests.back().mode, 2);
}

TEST_F(Graphs, AddMeasurementChoosesAGraphAndApplies) {
  AddGraph("A");
  AddGraph("B", KNewGraphDlg::kIdTabular);
  // A missing list selection ends the call with false.
  platform.ui.listAnswers.push_back(std::nullopt);
  EXPECT_FALSE(project->AddMeasurement(""));
  // Index 0 selects no graph and raises a box; indexes count from 1, so 2 picks B.
  platform.ui.listAnswers.push_back(0);
  EXPECT_FALSE(project->AddMeasurement(""));
  EXPECT_EQ(platform.ui.boxes.back().text, "Must Select Grid for Display of Measurement");
  EXPECT_EQ(platform.ui.dialogs.back().caption, "Select Grid for Measurement");
  EXPECT_EQ(platform.ui.dialogs.back().items, (std::vector<std::string>{"A", "B"}));

  platform.ui.listAnswers.push_back(2);
  dialogs.measurementAnswers.push_back({{"amp:S21", "amp:S12"}, "amp:S11"});
  EXPECT_TRUE(project->AddMeasurement(""));
  // The listed names come first, then the single name after them.
  EXPECT_EQ(Graph("B").templates, (std::vector<std::string>{"amp:S21", "amp:S12", "amp:S11"}));
  EXPECT_EQ(dialogs.measurementRequests.back().mode, 0);

  // A graph name that matches nothing is reported in a box.
  EXPECT_FALSE(project->AddMeasurement("nothing"));
  EXPECT_EQ(platform.ui.boxes.back().text, "Could Not Find Grid");

  dialogs.measurementAnswers.push_back({{}, "amp:S22"});
  EXPECT_TRUE(project->ModifyMeasurement("amp:S12", "B"));
  EXPECT_EQ(dialogs.measurementRequests.back().title, "Modify Measurement");
  EXPECT_EQ(dialogs.measurementRequests.back().initialName, "amp:S12");
  EXPECT_FALSE(dialogs.measurementRequests.back().apply);
  // The modified name replaces the old one in place, at the second position.
  EXPECT_EQ(Graph("B").templates[1], "amp:S22");
  project->DeleteMeasurement("amp:S21", "B");
  EXPECT_EQ(Graph("B").templates, (std::vector<std::string>{"amp:S22", "amp:S11"}));
}

TEST_F(Graphs, UpdatePurgesWhatNothingUses) {
  project->AddDataFilePaths({"/d/amp.s2p"}, kDataFileTouchstone, false, false);
  TTestGraph& graph = AddGraph("G");
  graph.AddTemplate("amp:S21");
  graph.AddTemplate("amp:S11");
  // Two measurements from one file share one simulator, and the graph ends unchanged after a
  // kNotifyGraphUpdated event.
  project->Update();
  EXPECT_EQ(project->Measurements().ItemCount(), 2u);
  EXPECT_EQ(project->Simulators().ItemCount(), 1u);
  EXPECT_EQ(graph.events.back(), kNotifyGraphUpdated);
  EXPECT_FALSE(graph.IsChanged());

  project->DeleteGraph("G", kRemoveFull);
  // With the graph gone, the update empties both containers and the document loses its dependents.
  project->Update();
  EXPECT_EQ(project->Measurements().ItemCount(), 0u);
  EXPECT_EQ(project->Simulators().ItemCount(), 0u);
  EXPECT_TRUE(Doc("amp").GetDependents().empty());
}

}  // namespace
