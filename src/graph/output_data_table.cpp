/*
 * Builds a tabular view of an output document's traces. Fill merges every finite frequency of each
 * measurement's first trace into one sorted set and makes one row per frequency; each trace gives
 * one column, or two when complex, left empty where it has no point at that frequency. headers_
 * and cells_ are what TextForm, CsvForm and printing read; Fill rebuilds them and drops the cached
 * print layout on each graph update or format change. Printing measures columns once per page
 * rectangle, cuts the table into sheets with KTablePages and repeats the frequency column on each.
 */
#include "graph/output_data_table.h"

#include "platform/kdc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>

#include "graph/legend_entries.h"
#include "graph/output_document.h"
#include "graph/table_options.h"
#include "graph/table_pages.h"
#include "platform/command_ids.h"
#include "platform/services.h"
#include "platform/view_names.h"
#include "units/units.h"

namespace quill {

namespace {

constexpr int kGraphUpdated = 120;

// Always returns at least one line: empty text gives one empty line, a trailing newline gives an
// empty last line, and "a\nb" gives two.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Right-aligns by padding on the left and never cuts text wider than the width.
std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

// The printed table in 10-point Arial: the column widths, the line height and the cut
// into sheets, in device units of the page it was made for.
struct KOutputDataTable::KPrintLayout {
  KRectF page;
  KFontDescription font;
  // One width per table column: its widest text plus a gap.
  std::vector<double> widths;
  double line = 1.0;
  KTablePages pages;
};

// A field with a comma, quote or line break is quoted and its quotes doubled: a"b becomes "a""b".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::pair<double, double> MagnitudeAngle(std::complex<double> z, double angleScale,
                                         int displayFormat, bool power) {
  // The angle is divided by angleScale; a scale of 1 or more wraps at π, a smaller one at 180.
  const double half = angleScale >= 1.0 ? std::numbers::pi : 180.0;
  const double a = z.real();
  const double b = z.imag();
  double magnitude = 0.0;
  double angle = 0.0;
  if (a != 0.0) {
    magnitude = std::hypot(a, b);
    angle = std::atan2(b, a) / (angleScale > 0.0 ? angleScale : 1.0);
    if (angle > half)
      angle -= 2 * half;
    else if (angle < -half)
      angle += 2 * half;
  } else {
    // A zero real part gives a quarter turn of the imaginary part's sign directly, plus for zero.
    angle = b >= 0.0 ? half / 2 : -half / 2;
    magnitude = std::fabs(b);
  }
  // Format 2 is dB: 10 log10 for power quantities, 20 log10 otherwise, so 3 + j4 gives magnitude
  // 5, about 13.98 dB; the floor makes zero −2000 or −1000 dB.
  if (displayFormat == 2)
    magnitude = (power ? 10.0 : 20.0) * std::log10(std::max(magnitude, 1e-100));
  return {magnitude, angle};
}

std::string FormatTableNumber(const KODTableOptions& options, double value) {
  // The format was checked when read; a precision beyond what a double holds only makes
  // long rows of zeros.
  const std::string& format = KODTableOptions::IsNumberFormat(options.formatString)
                                  ? options.formatString
                                  : std::string(KODTableOptions::kDefaultFormat);
  const int precision = std::clamp(options.precision, 0, 30);
  char buffer[128];
  // The format is handed the precision and then the value, so it must read an int before the
  // double.
  const int n = std::snprintf(buffer, sizeof buffer, format.c_str(), precision, value);
  // An overlong result is cut to the 127 characters that fit; only an encoding error, a negative
  // n, gives an empty cell.
  return n < 0 ? std::string() : std::string(buffer);
}

KOutputDataTable::KOutputDataTable(TOutputDocument& document)
    : KView(document), document_(document) {
  OnCommand(cmd::kFormatGraph, [this] { FormatTable(); });
  // Edit > Copy puts the whole table on the clipboard in its text form, ready to paste
  // into a spreadsheet (cells are tab-separated).
  OnCommand(cmd::kEditCopy, [this] { quill::platform::Clipboard().SetText(TextForm()); });
  OnEnable(cmd::kEditCopy, [this](KCommandEnabler& ce) { ce.Enable(RowCount() > 0); });
  // Filled at construction so headers and rows exist before the first graph update.
  Fill();
}

KOutputDataTable::~KOutputDataTable() = default;

std::string KOutputDataTable::GetViewName() const {
  return views::kTabularView;
}

bool KOutputDataTable::VnEvent(int event, long long item) {
  if (event != kGraphUpdated) return KView::VnEvent(event, item);
  Fill();
  if (refresh_) refresh_();
  return true;
}

std::vector<int> KOutputDataTable::PopupCommands() {
  return {cmd::kFormatGraph, 0, cmd::kAddDataFile, cmd::kAddMeasurement,
          cmd::kAddGraph,    0, cmd::kFilePrint,   cmd::kFilePrintPreview};
}

void KOutputDataTable::FormatTable() {
  if (!formatDialog_) return;
  // The dialog edits a copy; the document's options change only when it returns true.
  KODTableOptions copy = document_.TableOptions();
  if (!formatDialog_(copy)) return;
  document_.SetTableOptions(copy);
  Fill();
  if (refresh_) refresh_();
}

void KOutputDataTable::Fill() {
  // The cached print layout measured the old cells, so it is dropped too.
  printLayout_.reset();
  headers_.clear();
  cells_.clear();
  textWidth_ = 0;
  const KODTableOptions& options = document_.TableOptions();
  const std::string frequencyUnit = UnitName(kUnitFrequency);
  const double frequencyScale = UnitFactor(kUnitFrequency);
  const double angleScale = UnitFactor(kUnitAngle);
  const std::string angleUnit = UnitName(kUnitAngle);
  if (document_.MeasurementCount() == 0) {
    // A single header and no rows, which also leaves Copy disabled.
    headers_.push_back("No Measurements");
    return;
  }
  struct Column {
    const TOutputData* trace = nullptr;
    int valueColumn = 1;
    bool complex = false;
    bool power = false;
    // next is a 1-based cursor into the trace's points, only ever moved forward as rows advance.
    int next = 1;
  };
  std::vector<Column> columns;
  std::set<double> frequencies;
  headers_.push_back("Freq (" + frequencyUnit + ")");
  for (int i : TraceOrder(document_)) {
    const std::string title = document_.MeasurementLabel(i) + "\n" + document_.SourceName(i);
    // Only the first trace of each measurement is tabulated.
    const TOutputData* trace = document_.TraceCount(i) > 0 ? document_.TraceData(i, 1) : nullptr;
    if (trace == nullptr) {
      // The column keeps a null trace, so every row gets an empty cell under it.
      headers_.push_back(title + "\nNo Data");
      columns.push_back({});
      continue;
    }
    for (int k = 1; k <= trace->PointCount(); ++k)
      if (std::isfinite(trace->X(k))) frequencies.insert(trace->X(k));
    // Two or more value columns make a complex trace; only the first two are read.
    const bool complex = trace->ValueColumnCount() >= 2;
    const bool power = document_.IsPowerQuantity(i);
    if (!complex) {
      const std::string unit = document_.ValueUnitName(i);
      headers_.push_back(unit.empty() ? title : title + "\n(" + unit + ")");
      columns.push_back({trace, 1, false, power, 1});
      continue;
    }
    static const char* const kFirst[] = {"(Real)", "(Mag)", "(DB Mag)"};
    // A complex trace takes two headers and two columns: real and imaginary, magnitude and angle,
    // or dB magnitude and angle.
    const int format = std::clamp(options.displayFormat, 0, 2);
    headers_.push_back(title + "\n" + kFirst[format]);
    headers_.push_back(title + "\n" + (format == 0 ? "(Imag)" : "(Ang:" + angleUnit + ")"));
    columns.push_back({trace, 1, true, power, 1});
    columns.push_back({trace, 2, true, power, 1});
  }
  const auto measure = [this](const std::string& text) {
    // Only cell text widens the plain-text columns, three characters past the widest cell.
    textWidth_ = std::max(textWidth_, text.size() + 3);
  };
  for (const double f : frequencies) {
    std::vector<std::string> row;
    row.reserve(columns.size() + 1);
    row.push_back(FormatTableNumber(options, frequencyScale > 0.0 ? f / frequencyScale : f));
    measure(row.back());
    for (std::size_t c = 0; c < columns.size(); ++c) {
      Column& column = columns[c];
      if (column.trace == nullptr) {
        row.emplace_back();
        continue;
      }
      // Each column walks its own trace; points the row frequencies passed (a repeated
      // or non-finite frequency) are stepped over.
      const int count = column.trace->PointCount();
      // With points at 1, 2, 2, 3 and rows 1, 2, 3, row 2 takes the first 2 and row 3 skips the
      // second before taking 3; a NaN frequency fails the >= test and is skipped the same way.
      while (column.next <= count && !(column.trace->X(column.next) >= f))
        ++column.next;
      // No point at exactly this frequency leaves the cell empty and keeps the cursor for later
      // rows.
      if (column.next > count || column.trace->X(column.next) != f) {
        row.emplace_back();
        continue;
      }
      const int k = column.next++;
      double value = column.trace->Value(k, column.valueColumn);
      // Format 0 shows the raw real and imaginary columns; otherwise both parts are read and this
      // column keeps the magnitude or the angle.
      if (column.complex && options.displayFormat != 0) {
        const auto [magnitude, angle] =
            MagnitudeAngle({column.trace->Value(k, 1), column.trace->Value(k, 2)}, angleScale,
                           options.displayFormat, column.power);
        value = column.valueColumn == 1 ? magnitude : angle;
      }
      row.push_back(FormatTableNumber(options, value));
      measure(row.back());
    }
    cells_.push_back(std::move(row));
  }
}

std::string KOutputDataTable::TextForm() const {
  // Every cell and header line is padded to one shared width of at least three, so columns line up
  // in monospaced text.
  const std::size_t width = std::max<std::size_t>(textWidth_, 3);
  std::string text;
  // Headers fill kHeaderLines lines; a shorter header gets blanks and lines beyond that count are
  // left out.
  for (int line = 0; line < kHeaderLines; ++line) {
    for (std::size_t c = 0; c < headers_.size(); ++c) {
      const std::vector<std::string> lines = SplitLines(headers_[c]);
      const std::string part = static_cast<std::size_t>(line) < lines.size()
                                   ? lines[static_cast<std::size_t>(line)]
                                   : "";
      if (c > 0) text += '\t';
      text += Padded(part, width);
    }
    text += "\r\n";
  }
  for (const auto& row : cells_) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) text += '\t';
      text += Padded(row[c], width);
    }
    text += "\r\n";
  }
  return text;
}

std::string KOutputDataTable::CsvForm() const {
  std::string text;
  for (std::size_t c = 0; c < headers_.size(); ++c) {
    std::string title;
    for (const std::string& line : SplitLines(headers_[c]))
      title += (title.empty() ? "" : " ") + line;
    text += (c > 0 ? "," : "") + CsvField(title);
  }
  text += "\n";
  for (const auto& row : cells_) {
    for (std::size_t c = 0; c < row.size(); ++c)
      text += (c > 0 ? "," : "") + CsvField(row[c]);
    text += "\n";
  }
  return text;
}

// --- Printing ----------------------------------------------------------------------------------

namespace {

// Above the column titles: the heading and a blank line.
constexpr int kHeadingLines = 2;

}  // namespace

const KOutputDataTable::KPrintLayout& KOutputDataTable::PrintLayout(KDC& dc, const KRectF& page) {
  // The cached layout is reused only while the page rectangle is exactly the same.
  if (printLayout_ && printLayout_->page.left == page.left && printLayout_->page.top == page.top &&
      printLayout_->page.right == page.right && printLayout_->page.bottom == page.bottom)
    return *printLayout_;
  auto layout = std::make_unique<KPrintLayout>();
  layout->page = page;
  const KDeviceInfo info = dc.DeviceInfo();
  // Device pixels per millimetre, falling back to 96 per inch when the device reports no size.
  const double perMm = info.widthMillimetres > 0.0 && info.widthPixels > 0.0
                           ? info.widthPixels / info.widthMillimetres
                           : 96.0 / 25.4;
  layout->font.faceName = "Arial";
  // Ten points is 10/72 inch, about 3.53 mm: 13 pixels at 96 dpi after rounding, never less than
  // one.
  layout->font.height =
      std::max(1, static_cast<std::int32_t>(std::lround(10.0 * 25.4 / 72.0 * perMm)));
  dc.SelectFont(layout->font);
  const double gap = dc.GetTextExtent("00").cx;
  layout->widths.assign(ColumnCount(), 0.0);
  for (std::size_t c = 0; c < ColumnCount(); ++c) {
    double w = 0.0;
    for (const std::string& t : SplitLines(headers_[c]))
      w = std::max(w, dc.GetTextExtent(t).cx);
    for (const auto& row : cells_)
      if (c < row.size()) w = std::max(w, dc.GetTextExtent(row[c]).cx);
    layout->widths[c] = w + gap;
  }
  const KTextMetrics metrics = dc.GetTextMetrics();
  layout->line = metrics.height + metrics.externalLeading;
  // A zero or NaN metric falls back to the font height so rows never draw over each other.
  if (!(layout->line > 0.0)) layout->line = layout->font.height;
  // The heading, the titles and a gap under them come first on every sheet.
  const int rows = LinesPerPage(page.Height(), layout->line) - kHeadingLines - kHeaderLines - 1;
  // At least one row per sheet, even on a page too short for the heading and titles.
  layout->pages = KTablePages(layout->widths, page.Width(), RowCount(),
                              static_cast<std::size_t>(std::max(1, rows)));
  printLayout_ = std::move(layout);
  return *printLayout_;
}

void KOutputDataTable::BeginPrint() {
  printLayout_.reset();
}

void KOutputDataTable::EndPrint() {
  printLayout_.reset();
}

std::string KOutputDataTable::PageHeading(int pageNumber) const {
  return document_.GetTitle() + " :  page " + std::to_string(pageNumber);
}

void KOutputDataTable::GetPageRange(KDC& dc, const KRectF& page, KPrintSetup& setup) {
  setup.minPage = 1;
  // Asking for the range also builds and caches the layout the pages are then drawn with.
  setup.maxPage = PrintLayout(dc, page).pages.PageCount();
}

void KOutputDataTable::PrintViewPage(KDC& dc, const KRectF& page, const KPrintSetup& /*setup*/,
                                     int /*mode*/, int pageNumber) {
  const KPrintLayout& layout = PrintLayout(dc, page);
  if (pageNumber < 1 || pageNumber > layout.pages.PageCount()) return;
  const KTablePageCut cut = layout.pages.Page(pageNumber);
  dc.SelectFont(layout.font);
  dc.SetTextColour(kBlack);
  dc.SetBackgroundMode(KBackgroundMode::Transparent);
  dc.SetTextAlign({KHAlign::Left, KVAlign::Top});
  dc.TextOut({page.left, page.top}, PageHeading(pageNumber));

  // The sheet's columns: the frequency column, then the band; each text is right-aligned
  // at its column's right edge, as the numbers are.
  std::vector<std::pair<std::size_t, double>> columns;
  // Column 0, the frequency column, comes first on every sheet.
  double right = page.left + layout.widths[0];
  columns.emplace_back(0, right);
  for (std::size_t c = cut.firstColumn; c < cut.endColumn; ++c) {
    right += layout.widths[c];
    columns.emplace_back(c, right);
  }
  dc.SetTextAlign({KHAlign::Right, KVAlign::Top});
  const double titlesTop = page.top + kHeadingLines * layout.line;
  for (const auto& [c, x] : columns) {
    const std::vector<std::string> lines = SplitLines(headers_[c]);
    for (std::size_t l = 0; l < lines.size() && l < static_cast<std::size_t>(kHeaderLines); ++l)
      dc.TextOut({x, titlesTop + static_cast<double>(l) * layout.line}, lines[l]);
  }
  // The rule runs half a line under the last title line, from the page's left edge to the band's
  // right edge.
  const double ruleY = titlesTop + (kHeaderLines + 0.5) * layout.line;
  dc.SelectPen(KPen{KPenStyle::Solid, 0.0, kBlack, false});
  const KPointF rule[] = {{page.left, ruleY}, {right, ruleY}};
  dc.Polyline(rule);
  // Rows start one line below the titles, so the rule sits in the middle of the line between.
  double y = titlesTop + (kHeaderLines + 1) * layout.line;
  // The row bound also stops at RowCount when the cut reaches past the cells; empty cells are not
  // drawn.
  for (std::size_t r = cut.firstRow; r < cut.endRow && r < RowCount(); ++r, y += layout.line) {
    for (const auto& [c, x] : columns)
      if (c < cells_[r].size() && !cells_[r][c].empty()) dc.TextOut({x, y}, cells_[r][c]);
  }
}

}  // namespace quill
