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
#include "platform/command_ids.h"
#include "platform/services.h"
#include "platform/view_names.h"
#include "units/units.h"

namespace quill {

namespace {

constexpr int kGraphUpdated = 120;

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

std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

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
    angle = b >= 0.0 ? half / 2 : -half / 2;
    magnitude = std::fabs(b);
  }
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
  const int n = std::snprintf(buffer, sizeof buffer, format.c_str(), precision, value);
  return n < 0 ? std::string() : std::string(buffer);
}

KOutputDataTable::KOutputDataTable(TOutputDocument& document)
    : KView(document), document_(document) {
  OnCommand(cmd::kFormatGraph, [this] { FormatTable(); });
  // Edit > Copy puts the whole table on the clipboard in its text form, ready to paste
  // into a spreadsheet (cells are tab-separated).
  OnCommand(cmd::kEditCopy, [this] { quill::platform::Clipboard().SetText(TextForm()); });
  OnEnable(cmd::kEditCopy, [this](KCommandEnabler& ce) { ce.Enable(RowCount() > 0); });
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
  KODTableOptions copy = document_.TableOptions();
  if (!formatDialog_(copy)) return;
  document_.TableOptions() = copy;
  document_.SetDirty(true);
  Fill();
  if (refresh_) refresh_();
}

void KOutputDataTable::Fill() {
  headers_.clear();
  cells_.clear();
  textWidth_ = 0;
  const KODTableOptions& options = document_.TableOptions();
  const std::string frequencyUnit = UnitName(kUnitFrequency);
  const double frequencyScale = UnitFactor(kUnitFrequency);
  const double angleScale = UnitFactor(kUnitAngle);
  const std::string angleUnit = UnitName(kUnitAngle);
  if (document_.MeasurementCount() == 0) {
    headers_.push_back("No Measurements");
    return;
  }
  struct Column {
    const TOutputData* trace = nullptr;
    int valueColumn = 1;
    bool complex = false;
    bool power = false;
    int next = 1;
  };
  std::vector<Column> columns;
  std::set<double> frequencies;
  headers_.push_back("Freq (" + frequencyUnit + ")");
  for (int i : TraceOrder(document_)) {
    const std::string title = document_.MeasurementLabel(i) + "\n" + document_.SourceName(i);
    const TOutputData* trace = document_.TraceCount(i) > 0 ? document_.TraceData(i, 1) : nullptr;
    if (trace == nullptr) {
      headers_.push_back(title + "\nNo Data");
      columns.push_back({});
      continue;
    }
    for (int k = 1; k <= trace->PointCount(); ++k)
      if (std::isfinite(trace->X(k))) frequencies.insert(trace->X(k));
    const bool complex = trace->ValueColumnCount() >= 2;
    const bool power = document_.IsPowerQuantity(i);
    if (!complex) {
      headers_.push_back(title);
      columns.push_back({trace, 1, false, power, 1});
      continue;
    }
    static const char* const kFirst[] = {"(Real)", "(Mag)", "(DB Mag)"};
    const int format = std::clamp(options.displayFormat, 0, 2);
    headers_.push_back(title + "\n" + kFirst[format]);
    headers_.push_back(title + "\n" + (format == 0 ? "(Imag)" : "(Ang:" + angleUnit + ")"));
    columns.push_back({trace, 1, true, power, 1});
    columns.push_back({trace, 2, true, power, 1});
  }
  const auto measure = [this](const std::string& text) {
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
      while (column.next <= count && !(column.trace->X(column.next) >= f))
        ++column.next;
      if (column.next > count || column.trace->X(column.next) != f) {
        row.emplace_back();
        continue;
      }
      const int k = column.next++;
      double value = column.trace->Value(k, column.valueColumn);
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
  const std::size_t width = std::max<std::size_t>(textWidth_, 3);
  std::string text;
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

// The printed table: a 10-point font (smaller when the columns would not fit across the
// page), the column widths and the line height, in device units.
struct KTablePrintLayout {
  KFontDescription font;
  std::vector<double> widths;
  double line = 1.0;
};

KTablePrintLayout LayOut(KDC& dc, const KRectF& page, const KOutputDataTable& table) {
  const KDeviceInfo info = dc.DeviceInfo();
  const double perMm = info.widthMillimetres > 0.0 && info.widthPixels > 0.0
                           ? info.widthPixels / info.widthMillimetres
                           : 96.0 / 25.4;
  KTablePrintLayout layout;
  layout.font.faceName = "Arial";
  double height = 10.0 * 25.4 / 72.0 * perMm;  // 10 points
  for (int attempt = 0; attempt < 2; ++attempt) {
    layout.font.height = std::max(1, static_cast<std::int32_t>(std::lround(height)));
    dc.SelectFont(layout.font);
    const double gap = dc.GetTextExtent("00").cx;
    layout.widths.assign(table.ColumnCount(), 0.0);
    for (std::size_t c = 0; c < table.ColumnCount(); ++c) {
      double w = 0.0;
      for (const std::string& t : SplitLines(table.Headers()[c]))
        w = std::max(w, dc.GetTextExtent(t).cx);
      for (const auto& row : table.Cells())
        if (c < row.size()) w = std::max(w, dc.GetTextExtent(row[c]).cx);
      layout.widths[c] = w + gap;
    }
    double total = 0.0;
    for (double w : layout.widths)
      total += w;
    layout.line = dc.GetTextMetrics().height + dc.GetTextMetrics().externalLeading;
    if (total <= page.Width() || attempt == 1) break;
    // Too wide: the font shrinks so that the columns fit (not below 5 points).
    height = std::max(5.0 * 25.4 / 72.0 * perMm, height * page.Width() / total);
  }
  if (!(layout.line > 0.0)) layout.line = layout.font.height;
  return layout;
}

}  // namespace

int KOutputDataTable::RowsPerPage(KDC& dc, const KRectF& page) {
  const KTablePrintLayout layout = LayOut(dc, page, *this);
  // The titles and a gap under them come first on every page.
  return std::max(1, LinesPerPage(page.Height(), layout.line) - kHeaderLines - 1);
}

void KOutputDataTable::GetPageRange(KDC& dc, const KRectF& page, KPrintSetup& setup) {
  const auto rows = static_cast<int>(RowCount());
  const int perPage = RowsPerPage(dc, page);
  setup.minPage = 1;
  setup.maxPage = std::max(1, (rows + perPage - 1) / perPage);
}

void KOutputDataTable::PrintViewPage(KDC& dc, const KRectF& page, const KPrintSetup& /*setup*/,
                                     int /*mode*/, int pageNumber) {
  const KTablePrintLayout layout = LayOut(dc, page, *this);
  const int perPage = std::max(1, LinesPerPage(page.Height(), layout.line) - kHeaderLines - 1);
  dc.SelectFont(layout.font);
  dc.SetTextColour(kBlack);
  dc.SetBackgroundMode(KBackgroundMode::Transparent);
  dc.SetTextAlign({KHAlign::Right, KVAlign::Top});
  // Titles, each line right-aligned over its column as the numbers are.
  double x = page.left;
  for (std::size_t c = 0; c < ColumnCount(); ++c) {
    x += layout.widths[c];
    const std::vector<std::string> lines = SplitLines(headers_[c]);
    for (std::size_t l = 0; l < lines.size() && l < static_cast<std::size_t>(kHeaderLines); ++l)
      dc.TextOut({x, page.top + static_cast<double>(l) * layout.line}, lines[l]);
  }
  const double ruleY = page.top + (kHeaderLines + 0.5) * layout.line;
  dc.SelectPen(KPen{KPenStyle::Solid, 0.0, kBlack, false});
  const KPointF rule[] = {{page.left, ruleY}, {x, ruleY}};
  dc.Polyline(rule);
  const std::size_t first =
      static_cast<std::size_t>(std::max(0, pageNumber - 1)) * static_cast<std::size_t>(perPage);
  const std::size_t last = std::min(RowCount(), first + static_cast<std::size_t>(perPage));
  double y = page.top + (kHeaderLines + 1) * layout.line;
  for (std::size_t r = first; r < last; ++r, y += layout.line) {
    double right = page.left;
    for (std::size_t c = 0; c < ColumnCount(); ++c) {
      right += layout.widths[c];
      if (c < cells_[r].size() && !cells_[r][c].empty()) dc.TextOut({right, y}, cells_[r][c]);
    }
  }
}

}  // namespace quill
