/*
 * Lays out the legend: measures the legend names at measureFontHeight_, sizes each cell from the
 * widest text scaled to fontHeight_, and splits the entries into rows and columns for the
 * available height or, on a stretch, picks the arrangement with the largest cells. It then shrinks
 * the drawing font until the widest text fits a cell. InitialLayout runs a full LayoutLegend once
 * and sets laidOut_; later calls pass flags for what changed. Shape and SetShape capture and
 * restore what LegendStretch changes, and each layout change sets needsFit_.
 */
#include "graph/legend_drag_rect.h"

#include <algorithm>
#include <cmath>

#include "draw/view_mapping.h"
#include "graph/graph_kind.h"
#include "graph/legend_entries.h"
#include "graph/output_document.h"
#include "platform/kdc.h"

// The legend's layout: its texts measured, its cells sized and arranged in rows and
// columns beside the plot or to a stretch, and its text height fitted to the cells.

namespace quill {

namespace {

std::int32_t Trunc(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::trunc(v), -2.0e9, 2.0e9));
}

// a * b / c rounded, as the layout scales measured widths.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return 0;
  return Trunc(std::round(static_cast<double>(a) * b / c));
}

std::int32_t CeilDiv(std::int32_t a, std::int32_t b) {
  return b <= 0 ? 0 : (a + b - 1) / b;
}

}  // namespace

KEntryMetrics EntryMetrics(std::int32_t h) {
  // For h 100 the sample is centred at (80, 75) and the text starts at (160, 25) from the cell's
  // corner; the 1.6 h text offset reappears in the cell width.
  return {{Trunc(0.8 * h), Trunc(0.75 * h)}, {Trunc(1.6 * h), Trunc(0.25 * h)}};
}

std::int32_t KLegendDragRect::CountEntries() const {
  return document_ != nullptr ? CountLegendEntries(*document_) : 0;
}

void KLegendDragRect::MeasureTexts(KDC& dc, std::int32_t oneLineWidth) {
  if (document_ == nullptr) return;
  const KGridData& s = document_->Settings();
  const bool both = s.legendMode == kLegendBoth;
  linesPerEntry_ = both ? 2 : 1;
  KFontDescription font = s.legendFont;
  font.height = measureFontHeight_;
  const KFontDescription old = dc.SelectFont(font);
  auto widest = [&dc](const std::vector<std::string>& texts, std::int32_t& width,
                      std::string& text) {
    width = 0;
    text.clear();
    for (const std::string& t : texts) {
      const std::int32_t w = Trunc(dc.GetTextExtent(t).cx);
      // Strictly wider wins, so among equal widths the first name is kept.
      if (w > width) {
        width = w;
        text = t;
      }
    }
  };
  const std::vector<std::string>& names = document_->LegendNames();
  widest(names, maxTextWidth_, widestText_);
  if (both && oneLineWidth > 0) {
    std::vector<std::string> lines;
    // Names go in pairs, the data name second; an unpaired last name is left out.
    for (std::size_t i = 0; i + 1 < names.size(); i += 2)
      lines.push_back(OneLine(names[i], names[i + 1]));
    std::int32_t width = 0;
    std::string text;
    widest(lines, width, text);
    // Scaled to the height the legend draws at, the entry must fit the room given.
    if (!lines.empty() && MulDiv(width, fontHeight_, measureFontHeight_) <= oneLineWidth) {
      // Example: a joined width of 800 measured at 160, drawn at 100, scales to 500, so one line
      // is used when oneLineWidth is at least 500.
      linesPerEntry_ = 1;
      maxTextWidth_ = width;
      widestText_ = std::move(text);
    }
  }
  dc.SelectFont(old);
}

std::string KLegendDragRect::OneLine(const std::string& measurementName,
                                     const std::string& dataName) {
  if (dataName.empty()) return measurementName;
  return dataName + ": " + measurementName;
}

std::int32_t KLegendDragRect::AxisNumberHeight(const KGridData& settings, const TRect& plot) {
  const double d = std::min(std::abs(plot.Width()), std::abs(plot.Height()));
  const double number = std::fabs(static_cast<double>(settings.numberFont.height));
  // Example: a number font height of 10 on a plot whose smaller side is 10000 gives 140.
  double h = number * 0.0014 * d;
  if (settings.graphType == kGraphPolar || settings.graphType == kGraphSmith) {
    // Chart units: the numbers are 0.003 of the radius per point, and the chart's
    // window spans 2.1 radii, the title's room and, on a Smith chart, the values
    // standing outside the circle.
    const double title = std::max(0.0, settings.titleFont.height * 0.003);
    double span = 2.1 + 1.25 * title;
    if (settings.graphType == kGraphSmith) span += 6.4 * number * 0.003;
    h = number * 0.003 * d / span;
  }
  return std::max<std::int32_t>(1, Trunc(h));
}

std::int32_t KLegendDragRect::StoredLines() const {
  if (document_ == nullptr || document_->Settings().legendMode != kLegendBoth) return 1;
  // An entry of both names was measured on one line when the widest text kept is one
  // entry's two names joined (and no name of its own).
  const std::vector<std::string>& names = document_->LegendNames();
  const bool single = std::find(names.begin(), names.end(), widestText_) != names.end();
  if (!single) {
    for (std::size_t i = 0; i + 1 < names.size(); i += 2) {
      if (OneLine(names[i], names[i + 1]) == widestText_) return 1;
    }
  }
  // Otherwise the cells tell: two lines need (2 + 0.5) heights.
  return cellSize_.y < Trunc(2.5 * fontHeight_) ? 1 : 2;
}

void KLegendDragRect::InitialLayout(KDC* dc, const TRect& plot) {
  entryCount_ = CountEntries();
  // A legend read back keeps its layout: it draws its entries on as many lines as then.
  if (laidOut_ && linesPerEntry_ == 0) linesPerEntry_ = StoredLines();
  // Only the first layout with a device context measures; both heights start at kMeasureHeight, or
  // at the axis number height if that is smaller.
  if (dc != nullptr && !laidOut_) {
    fontHeight_ = measureFontHeight_ = kMeasureHeight;
    if (document_ != nullptr) {
      fontHeight_ = measureFontHeight_ =
          std::min(kMeasureHeight, AxisNumberHeight(document_->Settings(), plot));
    }
    LayoutLegend(dc, plot, kTextsChanged | kCountChanged | kBesidePlot | kPlotHeight);
    laidOut_ = true;
  }
}

void KLegendDragRect::LayoutLegend(KDC* dc, const TRect& plot, int flags) {
  entryCount_ = CountEntries();
  if (laidOut_ && linesPerEntry_ == 0) linesPerEntry_ = StoredLines();
  if ((flags & kBesidePlot) != 0) {
    const TRect r = GetRect();
    // Example: a plot with right edge 5000 and width 4000 puts the legend's corner at x 5200,
    // level with the plot's top; its size is kept.
    const TPoint corner{plot.right + Trunc(0.05 * plot.Width()), plot.top};
    SetBoundsDirect({corner.x, corner.y, corner.x + r.Width(), corner.y + r.Height()});
    SetOrigin(corner);
  }
  // Moving beside the plot needs no device context; sizing needs one, at least one entry and a
  // flag.
  if (dc == nullptr || entryCount_ == 0 || flags == 0) return;
  if (fontHeight_ < 1 || measureFontHeight_ < 1) fontHeight_ = measureFontHeight_ = kMeasureHeight;
  const TPoint oldCell = cellSize_;
  const std::int32_t oldRows = rowCount_;
  const std::int32_t oldColumns = columnCount_;
  if ((flags & kTextsChanged) != 0) {
    // One line per entry while the legend stays narrower than half the plot area.
    MeasureTexts(*dc, plot.Width() / 2);
    const std::int32_t f = fontHeight_;
    const std::int32_t m = measureFontHeight_;
    cellSize_.y = Trunc((linesPerEntry_ + 0.5) * f);
    // Example: widest text 800 measured at 160 and drawn at 100 gives a cell 500 + 160 + 50 = 710
    // wide and, with one line, 150 high.
    cellSize_.x = Trunc(MulDiv(maxTextWidth_, f, m) + Trunc(1.6 * f) + 0.5 * f);
    needsFit_ = true;
  }
  const TRect bounds = GetRect();
  if ((flags & kCountChanged) != 0 ||
      ((flags & kPlotHeight) != 0 && plot.Height() < cellSize_.y * rowCount_)) {
    std::int32_t available = bounds.Height();
    if ((flags & kPlotHeight) != 0 && bounds.Height() < plot.Height()) available = plot.Height();
    ArrangeRows(available);
  }
  if (cellSize_ == oldCell && rowCount_ == oldRows && columnCount_ == oldColumns) return;
  std::int32_t width = cellSize_.x * columnCount_;
  std::int32_t height = cellSize_.y * rowCount_;
  // When only the cell size changed, the legend keeps at least its present size; a new grid takes
  // exactly the grid's size.
  if (rowCount_ == oldRows && columnCount_ == oldColumns) {
    width = std::max(width, bounds.Width());
    height = std::max(height, bounds.Height());
  }
  constexpr std::int32_t kLimit = TViewMapping::kCoordinateLimit;
  width = std::min(width, 2 * kLimit);
  height = std::min(height, 2 * kLimit);
  // The size is capped and the corner moved back so the right and bottom edges stay within the
  // coordinate limit.
  const TPoint corner{std::min(bounds.left, kLimit - width), std::min(bounds.top, kLimit - height)};
  SetBoundsDirect({corner.x, corner.y, corner.x + width, corner.y + height});
  SetOrigin(corner);
}

void KLegendDragRect::ArrangeRows(std::int32_t available) {
  std::int32_t rows = entryCount_;
  // Example: 7 entries, 750 available and cells 150 high allow 5 rows, so 2 columns, and rows are
  // recounted to 4 so no row stays empty. A cell height of 0 puts every entry in one column.
  if (cellSize_.y > 0 && available / cellSize_.y < rows) rows = available / cellSize_.y;
  // A legend lower than one cell still gets a row.
  rows = std::max(rows, 1);
  columnCount_ = std::max(CeilDiv(entryCount_, rows), 1);
  rowCount_ = std::max(CeilDiv(entryCount_, columnCount_), 1);
}

KLegendArrangement KLegendDragRect::BestArrangement(const TRect& r) const {
  KLegendArrangement best;
  const double m = measureFontHeight_;
  best.designHeight = (linesPerEntry_ + 0.5) * m;
  best.designWidth = maxTextWidth_ + std::trunc(1.6 * m) + 0.5 * m;
  if (entryCount_ < 1 || !(best.designWidth > 0.0)) return best;
  const double ratio = best.designHeight / best.designWidth;
  double bestScore = -1.0;
  for (std::int32_t i = 1; i <= entryCount_; ++i) {
    const std::int32_t c = CeilDiv(entryCount_, i);
    double w = r.Width() / c;
    double h = w * ratio;
    // Row count i gets c columns; the cell fills the width at the design ratio, or the height when
    // i rows of it would not fit.
    if (!(r.Height() > i * h)) {
      h = r.Height() / i;
      w = h / ratio;
    }
    const double score = w * h * entryCount_;
    // A tie keeps the fewer rows. Example: 4 entries in 1000 by 400 at ratio 0.25: 2 rows by 2
    // columns of 500 by 125 score 250000, beating 4 rows of 400 by 100.
    if (score > bestScore) {
      bestScore = score;
      best.cell = {Trunc(w), Trunc(h)};
      best.rows = i;
      best.columns = c;
    }
  }
  return best;
}

void KLegendDragRect::LegendStretch(std::int32_t handle, TPoint offset, bool constrain) {
  StretchBy(handle, offset, constrain);
  const TRect b = GetRect();
  if (b.Width() > 0 && b.Height() > 0 && entryCount_ > 0) {
    const KLegendArrangement a = BestArrangement(b);
    if (a.rows > 0 && a.columns > 0) {
      const std::int32_t dw = Trunc(a.designWidth);
      const std::int32_t dh = Trunc(a.designHeight);
      const double shape =
          (static_cast<double>(b.Height()) / a.rows) / (static_cast<double>(b.Width()) / a.columns);
      // Slots taller than the design make width the limit: measuring height 160, design width 1000
      // and cells 500 wide give 80. Otherwise the cell height is divided by lines + 0.5;
      // measureFontHeight_ is kept for scaling measured widths.
      if (dw > 0 && shape > static_cast<double>(dh) / dw)
        fontHeight_ = measureFontHeight_ * a.cell.x / dw;
      else
        fontHeight_ = Trunc(a.cell.y / (linesPerEntry_ + 0.5));
      cellSize_ = a.cell;
      rowCount_ = a.rows;
      columnCount_ = a.columns;
    }
  }
  needsFit_ = true;
}

KLegendShape KLegendDragRect::Shape() const {
  return {GetRect(), GetOrigin(), fontHeight_, measureFontHeight_,
          cellSize_, rowCount_,   columnCount_};
}

void KLegendDragRect::SetShape(const KLegendShape& shape) {
  SetBoundsDirect(shape.bounds);
  SetOrigin(shape.origin);
  fontHeight_ = shape.fontHeight;
  measureFontHeight_ = shape.measureFontHeight;
  cellSize_ = shape.cellSize;
  rowCount_ = shape.rows;
  columnCount_ = shape.columns;
  needsFit_ = true;
}

void KLegendDragRect::FitFont(KDC& dc) const {
  const std::int32_t f0 = fontHeight_;
  const double s = std::trunc(1.6 * f0);
  KFontDescription font =
      document_ != nullptr ? document_->Settings().legendFont : KFontDescription{};
  const KFontDescription old = dc.SelectFont(font);
  const auto measure = [&](std::int32_t h) {
    font.height = h;
    dc.SelectFont(font);
    return dc.GetTextExtent(widestText_).cx;
  };
  std::int32_t h = f0;
  double width = std::trunc(s + maxTextWidth_ + 0.5 * h + measure(h));
  std::int32_t previous = h;
  // Each step shrinks the height by a tenth until the line is narrower than the cell, e.g. 100,
  // 90, 81, 72; a cell width of 0 or less runs down to 0, so Draw shows no text.
  while (width >= cellSize_.x) {
    std::int32_t next = Trunc(0.9 * h);
    if (next == previous) --next;
    h = next;
    if (h < 1) break;
    width = std::trunc(s + 0.5 * h + measure(h));
    previous = h;
  }
  dc.SelectFont(old);
  drawFontHeight_ = h < 1 ? 0 : h;
  needsFit_ = false;
}

}  // namespace quill
