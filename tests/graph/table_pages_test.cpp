// Cutting a printed table into sheets: bands of columns as wide as the sheet allows
// beside the repeated title column, blocks of rows down, pages across first; every cell
// on exactly one page.

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "graph/table_pages.h"

namespace quill {
namespace {

TEST(TablePages, EveryCellOnExactlyOnePageAcrossThenDown) {
  struct Case {
    const char* what;
    std::vector<double> widths;
    double pageWidth;
    std::size_t rows, rowsPerPage;
    std::vector<std::pair<std::size_t, std::size_t>> bands;
    std::size_t blocks;
  };
  const Case cases[] = {
      {"fits", {10, 5, 5}, 20, 4, 10, {{1, 3}}, 1},
      {"exactly fits", {10, 5, 5}, 20, 20, 10, {{1, 3}}, 2},
      {"across", {10, 5, 5, 5, 5, 5}, 20, 7, 3, {{1, 3}, {3, 5}, {5, 6}}, 3},
      // A column wider than the sheet goes on a sheet of its own.
      {"too wide", {10, 5, 30, 5}, 20, 2, 5, {{1, 2}, {2, 3}, {3, 4}}, 1},
      // Titles only: one sheet still shows them.
      {"no rows", {10, 5}, 20, 0, 5, {{1, 2}}, 1},
      {"no columns", {10}, 20, 3, 5, {{1, 1}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KTablePages pages(c.widths, c.pageWidth, c.rows, c.rowsPerPage);
    ASSERT_EQ(pages.Bands(), c.bands.size());
    ASSERT_EQ(pages.RowBlocks(), c.blocks);
    ASSERT_EQ(pages.PageCount(), static_cast<int>(c.bands.size() * c.blocks));
    std::set<std::pair<std::size_t, std::size_t>> cells;
    for (int n = 1; n <= pages.PageCount(); ++n) {
      const KTablePageCut cut = pages.Page(n);
      const auto index = static_cast<std::size_t>(n - 1);
      // Across first: the sheets of one block of rows follow one another.
      const auto& band = c.bands[index % c.bands.size()];
      EXPECT_EQ(cut.firstColumn, band.first) << n;
      EXPECT_EQ(cut.endColumn, band.second) << n;
      EXPECT_EQ(cut.firstRow, index / c.bands.size() * c.rowsPerPage) << n;
      double width = c.widths[0];
      for (std::size_t col = cut.firstColumn; col < cut.endColumn; ++col)
        width += c.widths[col];
      if (cut.endColumn - cut.firstColumn > 1) {
        EXPECT_LE(width, c.pageWidth) << n;
      }
      for (std::size_t r = cut.firstRow; r < cut.endRow; ++r)
        for (std::size_t col = cut.firstColumn; col < cut.endColumn; ++col)
          EXPECT_TRUE(cells.insert({r, col}).second) << n;
    }
    EXPECT_EQ(cells.size(), c.rows * (c.widths.size() - 1));
    const KTablePageCut none = pages.Page(pages.PageCount() + 1);
    EXPECT_EQ(none.endRow - none.firstRow, 0u);
    EXPECT_EQ(none.endColumn - none.firstColumn, 0u);
  }
}

}  // namespace
}  // namespace quill
