// The general object container and a graph page's container keep their objects in one
// list; the page's plot area and legend stay at ordinals 1 and 2 below it.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "draw/drag_doc_implement.h"
#include "draw/drag_rectangle.h"
#include "graph/grid_doc_imp_base.h"

namespace quill {
namespace {

std::unique_ptr<TDragObject> Box(int left) {
  return std::make_unique<TDragRectangle>(TPoint{left, 0}, TPoint{left + 5, 5});
}

// The left edges of the objects above the fixed ones, bottom first.
std::vector<int> Lefts(const TDragDocImplementBase& box, int fixed) {
  std::vector<int> lefts;
  for (int ordinal = fixed + 1; ordinal <= box.Count(); ++ordinal)
    lefts.push_back(box.Object(ordinal)->GetRect().left);
  return lefts;
}

TEST(PageContainer, AddsDetachesAndClearsAboveTheFixedObjects) {
  TDragDocImplement general;
  TGridDocImpBase page;
  struct Case {
    TDragDocImplementBase* box;
    int fixed;
  };
  for (const Case& c : {Case{&general, 0}, Case{&page, 2}}) {
    TDragDocImplementBase& box = *c.box;
    box.AddObject(Box(10));
    box.AddObject(Box(20));
    box.AddObjectAtBack(Box(5));
    box.AddObject(nullptr);
    box.AddObjectAt(Box(15), c.fixed + 3);
    box.AddObjectAt(Box(1), -4);   // never below the fixed objects
    box.AddObjectAt(Box(99), 50);  // beyond the top: on top
    EXPECT_EQ(Lefts(box, c.fixed), (std::vector<int>{1, 5, 10, 15, 20, 99})) << c.fixed;
    EXPECT_EQ(box.Count(), c.fixed + 6);
    EXPECT_THROW(box.Object(box.Count() + 1), std::out_of_range) << c.fixed;
    EXPECT_THROW(box.Object(0), std::out_of_range) << c.fixed;

    TDragObject* ten = box.Object(c.fixed + 3);
    auto taken = box.DetachObject(ten);
    EXPECT_EQ(taken.get(), ten);
    EXPECT_EQ(box.DetachObject(ten), nullptr);  // no longer there
    EXPECT_EQ(Lefts(box, c.fixed), (std::vector<int>{1, 5, 15, 20, 99})) << c.fixed;
    box.Clear();
    EXPECT_EQ(box.Count(), c.fixed);
  }
  // The plot area and the legend are the page's own: they are never detached or cleared.
  EXPECT_EQ(page.Object(1), &page.PlotArea());
  EXPECT_EQ(page.Object(2), &page.Legend());
  EXPECT_EQ(page.DetachObject(&page.Legend()), nullptr);
  EXPECT_EQ(page.Object(2), &page.Legend());
}

}  // namespace
}  // namespace quill
