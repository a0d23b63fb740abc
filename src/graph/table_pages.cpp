/*
 * The constructor splits the columns after the title column into bands greedily. Page then maps a
 * 1-based page number to a band and a block of rows, with the band changing fastest.
 */
#include "graph/table_pages.h"

#include <algorithm>

namespace quill {

KTablePages::KTablePages(const std::vector<double>& widths, double pageWidth, std::size_t rows,
                         std::size_t rowsPerPage)
    : rows_(rows), rowsPerPage_(std::max<std::size_t>(1, rowsPerPage)) {
  const std::size_t columns = widths.size();
  if (columns <= 1) return;
  bands_.clear();
  const double titleWidth = widths[0];
  std::size_t first = 1;
  while (first < columns) {
    // A band always takes its first column, even one wider than the page on its own.
    double used = titleWidth + widths[first];
    std::size_t end = first + 1;
    // Written so that a width that is not a number ends the band.
    while (end < columns && used + widths[end] <= pageWidth) {
      used += widths[end];
      ++end;
    }
    bands_.push_back({first, end});
    first = end;
  }
}

std::size_t KTablePages::RowBlocks() const {
  return std::max<std::size_t>(1, (rows_ + rowsPerPage_ - 1) / rowsPerPage_);
}

KTablePageCut KTablePages::Page(int pageNumber) const {
  if (pageNumber < 1 || pageNumber > PageCount()) return {};
  const auto index = static_cast<std::size_t>(pageNumber - 1);
  const Band& band = bands_[index % bands_.size()];
  // Example: 3 bands, 50 rows and 20 rows per page make page 5 index 4, which is band 1 with rows
  // 20 to 40.
  const std::size_t firstRow = index / bands_.size() * rowsPerPage_;
  return {band.first, band.end, firstRow, std::min(rows_, firstRow + rowsPerPage_)};
}

}  // namespace quill
