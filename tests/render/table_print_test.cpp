// Printing a table through the printout and the page protocol, read back from what each
// page draws: a long table goes down several pages, a wide one across several sheets, and
// either way every page has its heading and the column titles of its columns, the
// frequency column repeats on every sheet across, and every other cell is printed exactly
// once, in its row and under its title.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support/graph_project.h"
#include "graph/graph_kind.h"
#include "graph/output_data_table.h"
#include "platform/printout.h"
#include "platform/recording_dc.h"

namespace quill {
namespace {

using testing::KGraphProject;

/// What one printed page shows, read from its drawing: the heading, the columns (by the
/// right edge their texts are aligned to) and the cells of each row.
struct KReadPage {
  std::string heading;
  std::vector<std::size_t> columns;                        // table columns, left to right
  std::vector<std::pair<std::size_t, std::size_t>> cells;  // (row, column) of each value
  std::vector<std::size_t> rows;                           // the rows, top to bottom
  int bareRows = 0;                                        // rows with nothing but their frequency
};

/// Reads page `n` back: the first text is the heading; texts above the rule are column
/// titles, a column's lines sharing the x they are aligned to; below it each line is a
/// row, named by its frequency, each text placed by its x under a title. Failures name
/// what is wrong.
KReadPage ReadPage(const KOutputDataTable& table, const KRecordingDC& dc, const KRectF& page,
                   int n) {
  KReadPage read;
  const std::vector<const KDrawRecord*> texts = dc.OfKind(KDrawKind::Text);
  const std::vector<const KDrawRecord*> rules = dc.OfKind(KDrawKind::Polyline);
  if (texts.empty() || rules.size() != 1) {
    ADD_FAILURE() << "page " << n << ": no heading or no rule under the titles";
    return read;
  }
  read.heading = texts[0]->text;
  const double ruleY = rules[0]->points[0].y;
  std::map<double, std::string> titles;                   // x -> title lines
  std::map<double, std::map<double, std::string>> lines;  // y -> x -> text
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const KDrawRecord& t = *texts[i];
    const KRectF& box = t.rect;
    EXPECT_TRUE(box.left >= page.left - 1e-6 && box.right <= page.right + 1e-6 &&
                box.top >= page.top - 1e-6 && box.bottom <= page.bottom + 1e-6)
        << "page " << n << ": '" << t.text << "' runs off the page";
    if (i == 0) continue;
    const KPointF at = t.points[0];
    if (at.y < ruleY) {
      std::string& title = titles[at.x];
      title += (title.empty() ? "" : "\n") + t.text;
    } else {
      lines[at.y][at.x] = t.text;
    }
  }
  std::map<double, std::size_t> columnAt;
  for (const auto& [x, title] : titles) {
    const auto it = std::find(table.Headers().begin(), table.Headers().end(), title);
    if (it == table.Headers().end()) {
      ADD_FAILURE() << "page " << n << ": no column is titled '" << title << "'";
      continue;
    }
    columnAt[x] = static_cast<std::size_t>(it - table.Headers().begin());
    read.columns.push_back(columnAt[x]);
  }
  if (read.columns.empty() || read.columns[0] != 0) {
    ADD_FAILURE() << "page " << n << ": the frequency column is not first";
    return read;
  }
  const double frequencyX = columnAt.begin()->first;
  for (const auto& [y, row] : lines) {
    const auto frequency = row.find(frequencyX);
    if (frequency == row.end()) {
      ADD_FAILURE() << "page " << n << ": a line without its frequency in place";
      continue;
    }
    std::size_t r = 0;
    while (r < table.RowCount() && table.Cells()[r][0] != frequency->second)
      ++r;
    if (r == table.RowCount()) {
      ADD_FAILURE() << "page " << n << ": no row of frequency " << frequency->second;
      continue;
    }
    read.rows.push_back(r);
    if (row.size() == 1) ++read.bareRows;
    for (const auto& [x, text] : row) {
      if (x == frequencyX) continue;
      const auto column = columnAt.find(x);
      if (column == columnAt.end()) {
        ADD_FAILURE() << "page " << n << ": '" << text << "' is under no title";
        continue;
      }
      EXPECT_EQ(text, table.Cells()[r][column->second]) << "page " << n << " row " << r;
      read.cells.emplace_back(r, column->second);
    }
  }
  return read;
}

/// A table of the measurements given on the project's files.
struct TableCase {
  const char* what;
  std::vector<std::pair<std::string, int>> files;  // amplifier files and their points
  std::vector<std::string> measurements;
  std::size_t columns;
  bool severalAcross;
};

TEST(TablePrinting, EveryCellOnceOnPagesCutAcrossAndDownEachWithItsHeading) {
  std::vector<std::string> wide;
  for (const char* kind : {"S", "Y", "Z", "H"})
    for (const char* ports : {"[1,1]", "[1,2]", "[2,1]", "[2,2]"})
      wide.push_back(std::string("amp:") + kind + ports);
  // A file on another grid: rows of either file have blanks in the other's columns, and
  // on the sheet of its one column a row of amp has nothing but the frequency.
  wide.push_back("lna:S[2,1]");
  const TableCase cases[] = {
      {"long", {{"amp", 1000}}, {"amp:DB(|S[2,1]|)"}, 2, false},
      {"wide", {{"amp", 40}, {"lna", 27}}, wide, 35, true},
  };
  // A 96 dpi A4 page with margins.
  const KRectF page{40, 40, 754, 1083};
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.what);
    KGraphProject p;
    for (const auto& [name, points] : c.files)
      p.AddAmplifier(name, points);
    TOutputDocument& g = p.AddGraph("Table", kGraphTable, c.measurements);
    p.Update();
    KOutputDataTable table(g);
    ASSERT_EQ(table.ColumnCount(), c.columns);

    KPrintoutZUK printout("Table", table, table.GetPrintMode());
    KRecordingDC measure(794, 1123);
    printout.BeginPrinting(measure, page);
    const int pages = printout.Setup().maxPage;
    ASSERT_GT(pages, 1);
    EXPECT_EQ(printout.DialogRange().toPage, pages);
    EXPECT_FALSE(printout.HasPage(pages + 1));

    std::set<std::pair<std::size_t, std::size_t>> printed;
    std::map<std::size_t, int> frequencyPrinted;  // row -> sheets
    std::set<std::size_t> columnsShown;
    std::size_t sheetsAcross = 0;
    int bareRows = 0;
    for (int n = 1; n <= pages; ++n) {
      KRecordingDC dc(794, 1123);
      printout.PrintPage(dc, page, n);
      const KReadPage read = ReadPage(table, dc, page, n);
      EXPECT_EQ(read.heading, "Table :  page " + std::to_string(n));
      EXPECT_FALSE(read.rows.empty()) << n;
      EXPECT_TRUE(std::is_sorted(read.rows.begin(), read.rows.end())) << n;
      for (const std::size_t r : read.rows)
        ++frequencyPrinted[r];
      for (const auto& cell : read.cells)
        EXPECT_TRUE(printed.insert(cell).second)
            << "row " << cell.first << " column " << cell.second << " again on page " << n;
      columnsShown.insert(read.columns.begin(), read.columns.end());
      bareRows += read.bareRows;
      // Pages run across first: the first sheet of each block of rows starts with column 1.
      if (read.columns.size() > 1 && read.columns[1] == 1) sheetsAcross = 0;
      ++sheetsAcross;
    }
    printout.EndPrinting();

    std::size_t cells = 0;
    for (const auto& row : table.Cells())
      for (std::size_t col = 1; col < row.size(); ++col)
        if (!row[col].empty()) ++cells;
    EXPECT_EQ(printed.size(), cells);
    EXPECT_EQ(columnsShown.size(), table.ColumnCount());
    EXPECT_EQ(frequencyPrinted.size(), table.RowCount());
    // The frequencies on every sheet across.
    for (const auto& [row, sheets] : frequencyPrinted)
      ASSERT_EQ(sheets, static_cast<int>(sheetsAcross)) << "row " << row;
    EXPECT_EQ(sheetsAcross > 1, c.severalAcross);
    EXPECT_EQ(bareRows > 0, c.severalAcross);
  }
}

}  // namespace
}  // namespace quill
