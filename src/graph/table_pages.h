#pragma once
// How a printed table is cut into sheets: the title column (the frequencies) and the
// column titles repeat on every sheet; the other columns go across in bands as wide as
// the sheet allows, the rows down in blocks as long as it allows. Pages run across first,
// so the sheets of one block of rows follow one another.

#include <cstddef>
#include <vector>

namespace quill {

/// The part of the table one sheet shows (after its title column): columns
/// [firstColumn, endColumn) and rows [firstRow, endRow), 0-based.
struct KTablePageCut {
  std::size_t firstColumn = 1;
  std::size_t endColumn = 1;
  std::size_t firstRow = 0;
  std::size_t endRow = 0;
};

class KTablePages {
 public:
  KTablePages() = default;
  /// `widths` are the column widths, the title column first; a band holds the title column
  /// and as many of the next columns as fit `pageWidth` (at least one). A sheet holds
  /// `rowsPerPage` rows (at least one).
  KTablePages(const std::vector<double>& widths, double pageWidth, std::size_t rows,
              std::size_t rowsPerPage);

  /// Bands across (at least 1) and blocks of rows down (at least 1: a table without rows
  /// still prints its titles).
  std::size_t Bands() const { return bands_.size(); }
  std::size_t RowBlocks() const;
  int PageCount() const { return static_cast<int>(Bands() * RowBlocks()); }
  /// Page `pageNumber` (1-based); an empty cut for a page that does not exist.
  KTablePageCut Page(int pageNumber) const;

 private:
  struct Band {
    std::size_t first;
    std::size_t end;
  };
  std::vector<Band> bands_{Band{1, 1}};
  std::size_t rows_ = 0;
  std::size_t rowsPerPage_ = 1;
};

}  // namespace quill
