#pragma once
// The tabular view of a graph: one row per frequency (every frequency of any of its
// measurements), one column per value, numbers formatted by the graph's table options.
// Its window (a list control) shows the cells; the text form serves the clipboard,
// printing and the command-line export.

#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/command_ids.h"
#include "platform/printout.h"
#include "platform/view.h"

namespace quill {

class TOutputDocument;
struct KODTableOptions;

/// A complex value as magnitude and angle (displayFormat 1) or dB magnitude and angle
/// (2): `angleScale` is the current angle unit's factor (radians per unit), `power`
/// selects 10 log10 instead of 20 log10.
/// A field of comma-separated text: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);

std::pair<double, double> MagnitudeAngle(std::complex<double> z, double angleScale,
                                         int displayFormat, bool power);

/// printf with the options' format and precision (precision kept within 0 ... 30).
std::string FormatTableNumber(const KODTableOptions& options, double value);

class KOutputDataTable : public KView, public KPrintableView {
 public:
  /// Header lines of every column title.
  static constexpr int kHeaderLines = 3;

  explicit KOutputDataTable(TOutputDocument& document);
  ~KOutputDataTable() override;

  std::string GetViewName() const override;
  int GetMenuId() const override { return quill::cmd::kTableViewMenu; }
  int GetAcceleratorId() const override { return quill::cmd::kTableViewAccelerators; }
  /// Notification 120 (graph updated) refills the table.
  bool VnEvent(int event, long long item) override;

  TOutputDocument& Document() const { return document_; }

  /// Builds rows and columns from the graph's measurements.
  void Fill();
  /// Column titles, lines separated by "\n".
  const std::vector<std::string>& Headers() const { return headers_; }
  /// Cell texts by row and column; an empty text is an empty cell.
  const std::vector<std::vector<std::string>>& Cells() const { return cells_; }
  std::size_t RowCount() const { return cells_.size(); }
  std::size_t ColumnCount() const { return headers_.size(); }
  /// The widest cell text plus 3: every column's width in the text form.
  std::size_t TextColumnWidth() const { return textWidth_; }

  /// Header lines padded to the column width, then one line per row; cells separated
  /// by a tab, lines ending "\r\n".
  std::string TextForm() const;
  /// The same table as comma-separated values: one header row (title lines joined by
  /// spaces), then the rows.
  std::string CsvForm() const;

  // --- Printing: cut into sheets across and down (the frequency column and the column
  // titles on every sheet), each sheet headed "<graph name> :  page <n>" ----------------------
  int GetPrintMode() const override { return kPrintPaged; }
  void GetPageRange(KDC& dc, const KRectF& page, KPrintSetup& setup) override;
  void PrintViewPage(KDC& dc, const KRectF& page, const KPrintSetup& setup, int mode,
                     int pageNumber) override;
  void BeginPrint() override;
  void EndPrint() override;
  /// The heading of printed page `pageNumber`.
  std::string PageHeading(int pageNumber) const;

  /// Hooks the window gives the view: refresh the list after a fill; run the format
  /// dialog on a copy of the options (true on OK).
  void SetRefresh(std::function<void()> refresh) { refresh_ = std::move(refresh); }
  void SetFormatDialog(std::function<bool(KODTableOptions&)> dialog) {
    formatDialog_ = std::move(dialog);
  }
  /// The popup menu's commands (0 is a separator).
  static std::vector<int> PopupCommands();
  /// Format Graph: the dialog on a copy; OK stores it and refills.
  void FormatTable();

 private:
  struct KPrintLayout;
  /// The print layout for pages of that size on dc: the one worked out for this print
  /// when the page is the same, so that every page is cut as the page count was.
  const KPrintLayout& PrintLayout(KDC& dc, const KRectF& page);

  TOutputDocument& document_;
  std::vector<std::string> headers_;
  std::vector<std::vector<std::string>> cells_;
  std::size_t textWidth_ = 0;
  std::function<void()> refresh_;
  std::function<bool(KODTableOptions&)> formatDialog_;
  std::unique_ptr<KPrintLayout> printLayout_;
};

}  // namespace quill
