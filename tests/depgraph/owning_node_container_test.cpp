/*
 * Tests a container that makes simulator nodes on demand when measurement nodes look them up by
 * name, and that frees them once nothing depends on them. Measurement nodes in a linked container
 * resolve names through the chain into TSimContainer, and each resolve raises the found node's use
 * count. PurgeUnused destroys the items whose count has fallen to zero. RemoveItem detaches every
 * reader of an item before destroying it.
 */
#include <gtest/gtest.h>

#include "depgraph/node_registry.h"
#include "depgraph/owning_node_container.h"
#include "depgraph/test_nodes.h"

namespace {

class TSimContainer : public TOwningNodeContainer {
 public:
  TSimContainer() : TOwningNodeContainer(kContainerSimulators, "SimulatorManager") {}

 protected:
  std::unique_ptr<TBiGraphNode> CreateItem(const std::string& name) override {
    // rfind with position 0 matches the prefix only at the start, so "LIN:amp" gets nullptr and
    // its lookup fails.
    if (name.rfind("FIL:", 0) != 0) return nullptr;
    return std::make_unique<TTestNode>(name);
  }
};

TEST(OwningNodeContainerTest, CreatesOnDemandAndPurgesWhatNothingUses) {
  TSimContainer sims;
  TTestContainer measurements(kContainerMeasurements, "meas");
  // Without this link, lookups from measurement nodes would not reach sims.
  measurements.LinkContainer(sims);
  TTestNode& m1 = measurements.Add("amp:S21");
  TTestNode& m2 = measurements.Add("amp:S11");
  EXPECT_EQ(m1.Resolve("LIN:amp"), nullptr);  // only "FIL:" names are made
  TBiGraphNode* sim = m1.Resolve("FIL:amp");
  ASSERT_NE(sim, nullptr);
  EXPECT_EQ(m2.Resolve("FIL:amp"), sim);  // found, not made twice
  TBiGraphNode* other = m2.Resolve("FIL:other");
  EXPECT_EQ(other, sims.FindItem("FIL:other", false));
  EXPECT_EQ(sims.ItemCount(), 2u);
  // Two uses, because both m1 and m2 resolved FIL:amp.
  EXPECT_EQ(sim->GetUseCount(), 2);

  // m2 drops both of its simulators: only FIL:other becomes unused.
  m2.Invalidate(false);
  // Invalidating m2 takes FIL:amp from 2 uses to 1 and FIL:other from 1 to 0, so only FIL:other is
  // purged.
  EXPECT_EQ(sims.PurgeUnused(), 1);
  ASSERT_EQ(sims.ItemCount(), 1u);
  EXPECT_EQ(&sims.ItemAt(1), sim);
  m1.Invalidate(false);
  EXPECT_EQ(sims.PurgeUnused(), 1);
  EXPECT_EQ(sims.ItemCount(), 0u);
  EXPECT_TRUE(m1.sources.empty());
}

TEST(OwningNodeContainerTest, RemovingDetachesReadersAndDestroys) {
  TSimContainer sims;
  TTestNode reader("reader");
  TBiGraphNode* sim = sims.FindItem("FIL:a", true);
  ASSERT_NE(sim, nullptr);
  reader.Use(*sim);
  TTestNode stranger("stranger");
  // stranger was never made by sims, so removal refuses it and returns false.
  EXPECT_FALSE(sims.RemoveItem(stranger, kRemoveFull));
  EXPECT_TRUE(sims.RemoveItem(*sim, kRemoveFull));
  EXPECT_TRUE(reader.sources.empty());
  EXPECT_EQ(sims.FindItem("FIL:a", false), nullptr);
}

}  // namespace
