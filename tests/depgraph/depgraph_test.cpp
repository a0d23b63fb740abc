/*
 * Exercises a dependency graph of named nodes: a node that Uses another becomes its dependent, and
 * the source lists it and counts each AddDependent call. Containers adopt nodes and resolve names
 * through the containers linked to them, and may create nodes for a prefix. Change marks spread
 * along dependents, while invalidation, renaming, disconnection and destruction cut links subject
 * to per-node and per-container keep flags. Error levels give each node a description and feed a
 * global level and the error report tree, and events a node cannot handle are passed on to its
 * container's handler. TNodeRegistry is a singleton holding global error state, so the fixture
 * resets it around every test.
 */
#include <gtest/gtest.h>

#include "depgraph/error_report_tree.h"
#include "depgraph/node_registry.h"
#include "depgraph/test_nodes.h"

namespace {

struct DepGraphTest : ::testing::Test {
  void SetUp() override { TNodeRegistry::Instance().Reset(); }
  void TearDown() override { TNodeRegistry::Instance().Reset(); }
};

// sims is linked to files, so resolving "amp" from the simulator finds the file node, lists the
// simulator as its dependent and raises its use count to 1.
TEST_F(DepGraphTest, LookupAlongTheChainLinksAndCreates) {
  TTestContainer files(kContainerDataFiles, "SimDataDocManager",
                       TGraphNodeContainer::kKeepSameNamed);
  TTestContainer sims(kContainerSimulators, "SimulatorManager");
  TTestContainer graphs(kContainerGraphs, "graphs");
  sims.LinkContainer(files);
  sims.createPrefix = "FIL:";
  graphs.LinkContainer(sims);
  TTestNode& amp = files.Add("amp");
  TTestNode& sim = sims.Add("FIL:amp");

  EXPECT_EQ(sim.Resolve("amp"), &amp);
  EXPECT_EQ(amp.GetDependents(), std::vector<TBiGraphNode*>{&sim});
  EXPECT_EQ(amp.GetUseCount(), 1);
  EXPECT_EQ(sim.GetContainerName(), "SimulatorManager");

  // graphs links only sims, whose createPrefix lets a lookup make a node for "FIL:" names; a name
  // without the prefix finds nothing.
  TTestNode& graph = graphs.Add("g");
  TBiGraphNode* created = graph.Resolve("FIL:new");  // first linked container may create
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetContainer(), &sims);
  EXPECT_EQ(graph.Resolve("nothing-like-this"), nullptr);
  // With the prefix cleared, even a lookup that asks to create returns null.
  sims.createPrefix.clear();
  EXPECT_EQ(graph.LookupSource("FIL:other", true), nullptr);
  TTestNode orphan("free");
  EXPECT_EQ(orphan.GetContainerName(), "No Parent");
  EXPECT_EQ(orphan.LookupSource("amp", true), nullptr);
}

TEST_F(DepGraphTest, MarkingPropagatesAndStopsAtMarkedNodes) {
  // a -> b -> d and a -> c -> d: d is reached twice but walked once.
  TTestNode a("a"), b("b"), c("c"), d("d"), e("e");
  b.Use(a);
  c.Use(a);
  d.Use(b);
  d.Use(c);
  e.Use(d);
  // One call on a reaches every node downstream, including e beyond the shared d.
  a.MarkChanged(TGraphNode::kMarkChanged);
  for (TTestNode* n : {&a, &b, &c, &d, &e})
    EXPECT_TRUE(n->IsChanged()) << n->GetName();

  // Already-marked nodes stop the walk: clearing e alone and marking a again leaves e alone.
  e.ClearMarks(TGraphNode::kMarkChanged);
  a.MarkChanged(TGraphNode::kMarkChanged);
  EXPECT_FALSE(e.IsChanged());
  // New bits do travel.
  a.MarkChanged(TGraphNode::kMarkChanged | TGraphNode::kMarkCreated);
  EXPECT_EQ(e.GetMarks(), TGraphNode::kMarkChanged | TGraphNode::kMarkCreated);
}

// Refused edges still count: a receives three AddDependent calls and keeps only b, and c's refused
// edge back to a leaves its list empty with a use count of 1.
TEST_F(DepGraphTest, CyclesAndDuplicatesAreRefusedButCounted) {
  TTestNode a("a"), b("b"), c("c");
  a.AddDependent(b);
  b.AddDependent(c);
  c.AddDependent(a);  // would close a -> b -> c -> a
  a.AddDependent(a);  // self edge
  a.AddDependent(b);  // duplicate
  EXPECT_TRUE(c.GetDependents().empty());
  EXPECT_EQ(c.GetUseCount(), 1);
  EXPECT_EQ(a.GetDependents(), std::vector<TBiGraphNode*>{&b});
  EXPECT_EQ(a.GetUseCount(), 3);
  EXPECT_EQ(b.GetUseCount(), 1);
}

TEST_F(DepGraphTest, RemoveDependentOnlyWhenTheDependentLetsGo) {
  TTestNode src("src"), dep("dep"), stranger("stranger");
  dep.Use(src);
  src.AddDependent(stranger);  // listed, but stranger holds no source
  // stranger holds no source, so removing it has no effect and src still lists two dependents;
  // removing dep makes dep let go, which leaves stranger and a use count of 1.
  src.RemoveDependent(stranger);
  EXPECT_EQ(src.GetDependents().size(), 2u);
  src.RemoveDependent(dep);
  EXPECT_EQ(src.GetDependents(), std::vector<TBiGraphNode*>{&stranger});
  EXPECT_EQ(src.GetUseCount(), 1);
  EXPECT_TRUE(dep.sources.empty());
}

TEST_F(DepGraphTest, AdoptingANamesakeInvalidatesUnlessTheContainerKeepsThem) {
  // Runs once without and once with kKeepSameNamed; clearing every mark first means IsChanged
  // reflects only the second Add of "x".
  for (bool keep : {false, true}) {
    TTestContainer sims(kContainerSimulators, "sims",
                        keep ? TGraphNodeContainer::kKeepSameNamed : 0u);
    TTestNode& first = sims.Add("x");
    TTestNode reader("reader");
    reader.Use(first);
    first.ClearMarks(0xFF);
    sims.Add("x");
    // Without the flag the namesake's arrival cuts first from its reader and marks it changed;
    // with the flag the link stays and no mark is set.
    EXPECT_EQ(first.GetDependents().empty(), !keep) << keep;
    EXPECT_EQ(reader.sources.empty(), !keep) << keep;
    EXPECT_EQ(first.IsChanged(), !keep) << keep;
  }
}

TEST_F(DepGraphTest, RenamingDetachesDependentsAndNamesakes) {
  TTestContainer files(kContainerDataFiles, "files", TGraphNodeContainer::kKeepSameNamed);
  TTestContainer sims(kContainerSimulators, "sims");
  sims.LinkContainer(files);
  TTestNode& amp = files.Add("amp");
  TTestNode& sim = sims.Add("FIL:amp");
  ASSERT_EQ(sim.Resolve("amp"), &amp);
  amp.SetName("amp");  // same name: nothing happens
  EXPECT_EQ(amp.GetDependents().size(), 1u);

  amp.SetName("other");
  EXPECT_EQ(amp.GetName(), "other");
  EXPECT_TRUE(amp.GetDependents().empty());
  EXPECT_TRUE(sim.sources.empty());
  EXPECT_EQ(sim.Resolve("amp"), nullptr);  // the simulator now finds nothing by the old name

  // A simulator renamed onto a namesake invalidates that namesake's readers.
  TTestNode& sim2 = sims.Add("FIL:b");
  TTestNode meas("meas");
  meas.Use(sim2);
  sim.SetName("FIL:b");
  EXPECT_TRUE(meas.sources.empty());
}

TEST_F(DepGraphTest, InvalidateHonoursKeepFlags) {
  TTestNode file("file"), sim("sim"), meas("meas");
  sim.Use(file);
  meas.Use(sim);
  // With both nodes keeping sources, the cascade marks all three nodes changed yet removes no
  // link: meas still holds sim and sim still holds file.
  sim.SetKeepsSources(true);
  meas.SetKeepsSources(true);  // keeps the simulator on invalidation
  meas.Invalidate(true);       // cascade: the kept simulator is invalidated too
  EXPECT_EQ(meas.sources.size(), 1u);
  EXPECT_EQ(sim.sources.size(), 1u);  // sim keeps its own source
  EXPECT_EQ(sim.GetDependents().size(), 1u);
  EXPECT_TRUE(file.IsChanged() && sim.IsChanged() && meas.IsChanged());

  sim.SetKeepsSources(false);
  meas.SetKeepsSources(false);
  sim.SetKeepsDependents(true);
  // Keeping dependents protects only the downstream side: sim drops file, bringing file's use
  // count to 0, while meas stays attached until the flag is cleared and sim is invalidated again.
  sim.Invalidate(false);
  EXPECT_TRUE(sim.sources.empty());
  EXPECT_EQ(file.GetUseCount(), 0);
  EXPECT_EQ(meas.sources.size(), 1u);  // dependents stay attached
  sim.SetKeepsDependents(false);
  sim.Invalidate(false);
  EXPECT_TRUE(meas.sources.empty());
  EXPECT_EQ(sim.GetUseCount(), 0);
}

TEST_F(DepGraphTest, DisconnectModes) {
  // m keeps its sources: ordinary removal invalidates them (they keep m listed since m keeps
  // them), full removal disconnects them, which makes m let go of them too.
  struct Case {
    int mode;
    std::size_t sourcesLeft;
    std::size_t readersOfSim;
  };
  // Both modes remove m from its container and cut graph from it; only full removal also takes sim
  // out of its container.
  for (Case c : {Case{kRemoveOrdinary, 2, 1}, Case{kRemoveFull, 0, 0}}) {
    TTestContainer meas(kContainerMeasurements, "meas");
    TTestContainer sims(kContainerSimulators, "sims");
    TTestNode file("file"), graph("graph");
    TTestNode& sim = sims.Add("sim");
    TTestNode& other = sims.Add("other");
    TTestNode& m = meas.Add("m");
    sim.Use(file);
    m.Use(sim);
    m.Use(other);
    graph.Use(m);
    m.SetKeepsSources(true);
    m.Disconnect(c.mode);
    EXPECT_EQ(m.GetContainer(), nullptr);
    EXPECT_TRUE(graph.sources.empty());
    EXPECT_TRUE(m.GetDependents().empty());
    EXPECT_EQ(m.sources.size(), c.sourcesLeft) << c.mode;
    EXPECT_EQ(sim.GetDependents().size(), c.readersOfSim) << c.mode;
    EXPECT_TRUE(sim.sources.empty()) << c.mode;  // invalidated or disconnected: file let go
    EXPECT_EQ(file.GetUseCount(), 0);
    EXPECT_EQ(sim.GetContainer() == nullptr, c.mode == kRemoveFull) << c.mode;
  }
  // Without keeps-sources every source is simply detached.
  TTestNode src("src"), n("n");
  n.Use(src);
  n.Disconnect(kRemoveFull);
  EXPECT_TRUE(n.sources.empty());
  EXPECT_EQ(src.GetUseCount(), 0);
}

TEST_F(DepGraphTest, DestroyingANodeLeavesNoDanglingLinks) {
  TTestNode src("src");
  auto dep = std::make_unique<TTestNode>("dep");
  auto mid = std::make_unique<TTestNode>("mid");
  mid->Use(src);
  dep->Use(*mid);
  // Destroying the middle node removes it from src's dependents and from dep's sources, so neither
  // side keeps a pointer to the freed node.
  mid.reset();
  EXPECT_TRUE(src.GetDependents().empty());
  EXPECT_EQ(src.GetUseCount(), 0);
  EXPECT_TRUE(dep->sources.empty());
}

TEST_F(DepGraphTest, ErrorLevelsDescriptionsAndReset) {
  TTestNode n("DATA1");
  EXPECT_EQ(n.GetDescription(), "DATA1 : no additional information available");
  n.SetError(3, "m");
  EXPECT_EQ(n.GetDescription(), "DATA1 : m");
  EXPECT_TRUE(n.IsChanged());
  n.ClearMarks(0xFF);
  n.SetError(2, "lower");  // ignored, but still marks
  EXPECT_EQ(n.GetDescription(), "DATA1 : m");
  EXPECT_TRUE(n.IsChanged());
  // A level 4 exception raises both the node's level and the registry's global level to 4; a null
  // exception at the same level then brings back the default text.
  n.SetError(4, std::make_unique<TEvalError>("Processor Error: float divide by zero"));
  EXPECT_EQ(n.GetErrorLevel(), 4);
  EXPECT_EQ(TNodeRegistry::Instance().GetGlobalErrorLevel(), 4);
  n.SetError(4, std::unique_ptr<TBaseException>());
  EXPECT_EQ(n.GetDescription(), "DATA1 : no additional information available");
  n.ClearError();
  n.SetError(2, std::unique_ptr<TBaseException>());
  EXPECT_EQ(n.GetDescription(), "DATA1 : dependent error");

  struct Listener : KErrorReportListener {
    void RebuildErrorReport() override { ++rebuilds; }
    int rebuilds = 0;
  } listener;
  // Reset clears every node's level and the global level, and asks the listener for one rebuild.
  TNodeRegistry::Instance().SetErrorReportListener(&listener);
  TNodeRegistry::Instance().Reset();
  EXPECT_EQ(n.GetErrorLevel(), 0);
  EXPECT_EQ(TNodeRegistry::Instance().GetGlobalErrorLevel(), 0);
  EXPECT_EQ(listener.rebuilds, 1);
  {
    TTestNode freeWithError("gone");
    freeWithError.SetError(3, "x");
  }  // a free node with an error going away refreshes the report
  EXPECT_EQ(listener.rebuilds, 2);
  // The listener is a local object, so it is detached before the test ends, because TearDown's
  // Reset would otherwise call it.
  TNodeRegistry::Instance().SetErrorReportListener(nullptr);
}

TEST_F(DepGraphTest, ErrorReportTreeHasRootsWithTheirFailingDependents) {
  TTestContainer files(kContainerDataFiles, "files");
  TTestContainer graphs(kContainerGraphs, "graphs");
  TTestNode& file = files.Add("DATA1");
  TTestNode& fine = files.Add("OK");
  TTestNode& graph = graphs.Add("G1");
  TTestNode& graph2 = graphs.Add("G2");
  TTestNode meas("m");  // free: never a root, but listed under its source
  meas.Use(file);
  graph.Use(meas);
  graph2.Use(fine);
  EXPECT_TRUE(BuildErrorReportTree().empty());

  file.SetError(3, "cannot read");
  meas.SetError(2, std::unique_ptr<TBaseException>());
  graph.SetError(2, "Error in measurement");
  TTestNode loose("loose");
  loose.SetError(3, "free nodes are not reported");
  // Roots here are contained nodes at level 3 or above: DATA1 qualifies, G1 at level 2 appears
  // only under m, and the free node loose is left out despite its level 3.
  auto tree = BuildErrorReportTree();
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree[0].text, "DATA1 : cannot read");
  // Icon 0 goes with the level-3 root and icon 1 with the level-2 child.
  EXPECT_EQ(tree[0].icon, 0);
  ASSERT_EQ(tree[0].children.size(), 1u);
  EXPECT_EQ(tree[0].children[0].text, "m : dependent error");
  EXPECT_EQ(tree[0].children[0].icon, 1);
  ASSERT_EQ(tree[0].children[0].children.size(), 1u);
  EXPECT_EQ(tree[0].children[0].children[0].text, "G1 : Error in measurement");

  // Level 4 is a root as well; registry order is newest first.
  graph2.SetError(4, "worse");
  tree = BuildErrorReportTree();
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[0].text, "G2 : worse");
  EXPECT_EQ(ErrorReportIcon(1), 2);
}

// The child answers its own table entry directly, so seen becomes 1. kEventQuery is not in the
// child's table: without forwarding it returns -1 and leaves the argument untouched. With
// forwarding, the container's handler sets flagWord and returns 0. An event that no handler lists
// returns -1 even when forwarded.
TEST(EventHandlerTest, TableForwardingAndUnhandled) {
  struct Parent : KOLIEventHandler {
    Parent() {
      AddEventEntry(kEventQuery, [](KEventArg& a) {
        a.flagWord = 1;
        return 0;
      });
    }
  } parent;
  struct Child : TBiGraphNode {
    Child() {
      AddEventEntry(kEventItemsChanged, [this](KEventArg&) { return ++seen; });
    }
    int seen = 0;
  } child;
  TGraphNodeContainer manager(kContainerGraphs, "graphs");
  manager.SetEventHandler(&parent);
  manager.Adopt(child);
  KEventArg arg;
  EXPECT_EQ(child.HandleEvent(kEventItemsChanged, arg, true), 1);
  EXPECT_EQ(child.HandleEvent(kEventQuery, arg, false), -1);
  EXPECT_EQ(arg.flagWord, 0);
  EXPECT_EQ(child.HandleEvent(kEventQuery, arg, true), 0);
  EXPECT_EQ(arg.flagWord, 1);
  EXPECT_EQ(child.HandleEvent(kEventShowErrorReport, arg, true), -1);
}

}  // namespace
