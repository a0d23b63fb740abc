#include "graph/legend_drag_rect.h"

#include <algorithm>
#include <cmath>

#include "draw/view_mapping.h"
#include "graph/graph_kind.h"
#include "graph/grid_drag_rect.h"
#include "graph/grid_menu_handler.h"
#include "graph/legend_entries.h"
#include "graph/legend_stretch_command.h"
#include "graph/output_document.h"
#include "graph/trace_style.h"
#include "platform/device_state.h"
#include "platform/kdc.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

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

KColour ToColour(const KColourValue& v) {
  return {v.red, v.green, v.blue};
}

}  // namespace

KEntryMetrics EntryMetrics(std::int32_t h) {
  return {{Trunc(0.8 * h), Trunc(0.75 * h)}, {Trunc(1.6 * h), Trunc(0.25 * h)}};
}

KLegendDragRect::KLegendDragRect() : KLegendDragRect({1, 1}, {10, 10}) {}

KLegendDragRect::KLegendDragRect(TPoint a, TPoint b) : TDragRectangle(a, b) {
  AddFlags(kGraphPageObjectFlags);
}

std::unique_ptr<TDragObject> KLegendDragRect::CloneSelf() const {
  auto copy = std::unique_ptr<KLegendDragRect>(new KLegendDragRect(*this));
  // A copy lives on the clipboard, which outlives the graph: it draws for none.
  copy->document_ = nullptr;
  copy->entryCount_ = copy->rowCount_ = copy->columnCount_ = copy->maxTextWidth_ = 0;
  copy->widestText_.clear();
  copy->needsFit_ = true;
  return copy;
}

void KLegendDragRect::Write(KObjectStreamWriter& out) const {
  TDragRectangle::Write(out);
  out.WriteWord(static_cast<std::uint32_t>(fontHeight_));
  out.WriteWord(static_cast<std::uint32_t>(measureFontHeight_));
  out.WriteWord(laidOut_ ? 1u : 0u);
  out.WriteInt32(cellSize_.x);
  out.WriteInt32(cellSize_.y);
  out.WriteWord(static_cast<std::uint32_t>(rowCount_));
  out.WriteWord(static_cast<std::uint32_t>(columnCount_));
  out.WriteWord(static_cast<std::uint32_t>(maxTextWidth_));
  out.WriteString(widestText_);
}

void KLegendDragRect::Read(KObjectStreamReader& in, std::uint32_t version) {
  TDragRectangle::Read(in, version);
  const std::int32_t fontHeight = in.ReadIntWord();
  const std::int32_t measureHeight = in.ReadIntWord();
  const bool laidOut = in.ReadWord32() != 0;
  const std::int32_t cellWidth = in.ReadInt32();
  const std::int32_t cellHeight = in.ReadInt32();
  const std::int32_t rows = in.ReadIntWord();
  const std::int32_t columns = in.ReadIntWord();
  const std::int32_t maxWidth = in.ReadIntWord();
  std::string widest = in.ReadString();
  if (in.Failed()) return;
  // Sizes from a file are kept within the page; a damaged one lays itself out again.
  constexpr std::int32_t kLimit = TViewMapping::kCoordinateLimit;
  const auto fits = [](std::int32_t v) { return v >= -1 && v <= kLimit; };
  const bool sane = fits(fontHeight) && fits(measureHeight) && fits(cellWidth) &&
                    fits(cellHeight) && rows >= 0 && rows <= 10000 && columns >= 0 &&
                    columns <= 10000 && fits(maxWidth);
  fontHeight_ = sane ? fontHeight : -1;
  measureFontHeight_ = sane ? measureHeight : -1;
  // A legend stored with rows but no cell size was laid out before its texts were
  // measured; it lays itself out again.
  const bool collapsed = rows > 0 && (cellWidth <= 0 || cellHeight <= 0);
  laidOut_ = sane && laidOut && !collapsed;
  cellSize_ = sane ? TPoint{cellWidth, cellHeight} : TPoint{0, 0};
  rowCount_ = sane ? rows : 0;
  columnCount_ = sane ? columns : 0;
  maxTextWidth_ = sane ? maxWidth : 0;
  widestText_ = sane ? std::move(widest) : std::string();
  needsFit_ = true;
  entryCount_ = 0;
  linesPerEntry_ = 0;
  AddFlags(kGraphPageObjectFlags);
}

bool KLegendDragRect::Hidden() const {
  return document_ == nullptr || document_->Settings().legendHidden;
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
    for (std::size_t i = 0; i + 1 < names.size(); i += 2)
      lines.push_back(OneLine(names[i], names[i + 1]));
    std::int32_t width = 0;
    std::string text;
    widest(lines, width, text);
    // Scaled to the height the legend draws at, the entry must fit the room given.
    if (!lines.empty() && MulDiv(width, fontHeight_, measureFontHeight_) <= oneLineWidth) {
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
    const TPoint corner{plot.right + Trunc(0.05 * plot.Width()), plot.top};
    SetBoundsDirect({corner.x, corner.y, corner.x + r.Width(), corner.y + r.Height()});
    SetOrigin(corner);
  }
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
  if (rowCount_ == oldRows && columnCount_ == oldColumns) {
    width = std::max(width, bounds.Width());
    height = std::max(height, bounds.Height());
  }
  constexpr std::int32_t kLimit = TViewMapping::kCoordinateLimit;
  width = std::min(width, 2 * kLimit);
  height = std::min(height, 2 * kLimit);
  const TPoint corner{std::min(bounds.left, kLimit - width), std::min(bounds.top, kLimit - height)};
  SetBoundsDirect({corner.x, corner.y, corner.x + width, corner.y + height});
  SetOrigin(corner);
}

void KLegendDragRect::ArrangeRows(std::int32_t available) {
  std::int32_t rows = entryCount_;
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
    if (!(r.Height() > i * h)) {
      h = r.Height() / i;
      w = h / ratio;
    }
    const double score = w * h * entryCount_;
    if (score > bestScore) {
      bestScore = score;
      best.cell = {Trunc(w), Trunc(h)};
      best.rows = i;
      best.columns = c;
    }
  }
  return best;
}

TRect KLegendDragRect::StretchedRect(std::int32_t handle, TPoint offset) const {
  return LimitedStretch(GetRect(), handle, offset);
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

std::unique_ptr<TCommand> KLegendDragRect::CreateStretchCommand(TPoint point, std::int32_t handle,
                                                                TPoint tolerance) const {
  return std::make_unique<TStretchLegendCommand>(point, handle, tolerance);
}

std::vector<std::int32_t> KLegendDragRect::GetPopupCommands(std::uint32_t keyFlags, TPoint point,
                                                            float tolerance) const {
  return WithFormatGraph(TDragRectangle::GetPopupCommands(keyFlags, point, tolerance));
}

std::unique_ptr<TCommand> KLegendDragRect::CreateEditCommand(TPoint point, float /*tolerance*/) {
  if (document_ == nullptr || !HitBody(point)) return nullptr;
  return CreateFormatCommand(*document_);
}

void KLegendDragRect::DrawHandles(
    KDC& dc, const std::vector<std::pair<std::int32_t, TPoint>>& device) const {
  if (document_ != nullptr && !document_->Settings().legendBorder) DrawDottedOutline(dc, *this);
  TDragRectangle::DrawHandles(dc, device);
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

void KLegendDragRect::Draw(KDC& dc) const {
  if (Hidden() || entryCount_ == 0) return;
  const KGridData& s = document_->Settings();
  const TRect b = GetRect();
  const KPen oldPen = dc.SelectPen(KPen{KPenStyle::Solid, 0.0, kBlack, false});
  const KBrush oldBrush = dc.SelectBrush(KBrush::SolidBrush(kWhite));
  const KTextAlign oldAlign = dc.SetTextAlign({KHAlign::Left, KVAlign::Top});
  const KColour oldColour = dc.SetTextColour(kBlack);
  const KBackgroundMode oldMode = dc.SetBackgroundMode(KBackgroundMode::Transparent);
  const KFontDescription oldFont = dc.Font();
  if (s.legendBorder) {
    if (s.shadows) {
      constexpr KColour kGrey{128, 128, 128};
      dc.SelectPen(KPen{KPenStyle::Solid, 0.0, kGrey, false});
      dc.SelectBrush(KBrush::SolidBrush(kGrey));
      dc.Rectangle(KRectF(b.left + 20, b.bottom, b.right + 20, b.bottom + 20));
      dc.Rectangle(KRectF(b.right, b.top + 20, b.right + 20, b.bottom + 20));
    }
    dc.SelectPen(KPen{KPenStyle::Solid, 0.0, kBlack, false});
  } else {
    dc.SelectPen(KPen{KPenStyle::Solid, 0.0, kWhite, false});
  }
  dc.SelectBrush(KBrush::SolidBrush(kWhite));
  dc.Rectangle(KRectF(b.left, b.top, b.right, b.bottom));

  if (fontHeight_ >= 1 && rowCount_ > 0 && columnCount_ > 0) {
    if (needsFit_) FitFont(dc);
    bool fontSelected = false;
    if (drawFontHeight_ != 0) {
      KFontDescription font = s.legendFont;
      font.height = drawFontHeight_;
      dc.SelectFont(font);
      fontSelected = true;
    }
    dc.SetTextAlign({KHAlign::Left, KVAlign::Top});
    const KColour textColour = ToColour(s.legendFontColour);
    const std::int32_t cw = b.Width() / columnCount_;
    const std::int32_t ch = b.Height() / rowCount_;
    const TPoint first{b.left + (cw - cellSize_.x) / 2, b.top + (ch - cellSize_.y) / 2};
    const KEntryMetrics metrics = EntryMetrics(fontHeight_);
    const std::vector<KLegendEntry> entries = LegendEntries(*document_);
    const std::vector<std::string>& names = document_->LegendNames();
    const std::size_t perEntry = s.legendMode == kLegendBoth ? 2 : 1;
    const std::int32_t lines = linesPerEntry_ != 0 ? linesPerEntry_ : StoredLines();
    const std::int32_t count = std::min<std::int32_t>(
        {entryCount_, static_cast<std::int32_t>(entries.size()), rowCount_ * columnCount_});
    for (std::int32_t k = 0; k < count; ++k) {
      const KLegendEntry& entry = entries[static_cast<std::size_t>(k)];
      const TPoint corner{first.x + (k / rowCount_) * cw, first.y + (k % rowCount_) * ch};
      const bool inError = LegendEntryInError(*document_, entry);
      if (!inError)
        DrawEntrySample(dc, {corner.x + metrics.sample.x, corner.y + metrics.sample.y}, k + 1);
      dc.SetTextColour(inError && !entry.shared ? KColour{192, 192, 192} : textColour);
      if (!fontSelected) continue;
      const std::size_t n = static_cast<std::size_t>(k) * perEntry;
      if (perEntry == 2 && lines == 1 && n + 1 < names.size()) {
        dc.TextOut(KPointF(corner.x + metrics.text.x, corner.y + metrics.text.y),
                   OneLine(names[n], names[n + 1]));
        continue;
      }
      for (std::size_t line = 0; line < perEntry && n + line < names.size(); ++line) {
        dc.TextOut(KPointF(corner.x + metrics.text.x,
                           corner.y + metrics.text.y + static_cast<double>(line) * fontHeight_),
                   names[n + line]);
      }
    }
  }
  dc.SelectFont(oldFont);
  dc.SetBackgroundMode(oldMode);
  dc.SetTextColour(oldColour);
  dc.SetTextAlign(oldAlign);
  dc.SelectBrush(oldBrush);
  dc.SelectPen(oldPen);
}

void KLegendDragRect::DrawEntrySample(KDC& dc, TPoint centre, std::int32_t k) const {
  KGridData& s = document_->Settings();
  const KTraceFormat format = s.TraceFormat(k);
  const std::vector<std::int32_t>& widths = document_->WeightWidths();
  const auto position = static_cast<std::size_t>(std::max(format.weight, 0));
  // No thinner than the trace it stands for.
  const double thinnest =
      dc.DPtoLP(KRectF{0.0, 0.0, dc.DeviceInfo().PixelsAt96(kThinnestTrace96), 0.0})
          .Normalised()
          .Width();
  const double w = std::max(position < widths.size() ? widths[position] : 0.0, thinnest);
  const KColour colour = ToColour(TableColour(format.colour));
  const std::int32_t ox = EntryMetrics(fontHeight_).sample.x;
  if (const auto penStyle = TracePenStyle(format.lineStyle)) {
    dc.SelectPen(KPen{*penStyle, w, colour, true});
    // A wide line ends round, half its width past its end points: the sample's ends
    // are drawn that much inside its span and inside the legend's frame.
    const TRect b = GetRect();
    const double half = 0.5 * w;
    const double left = std::max(centre.x - 0.7 * ox, static_cast<double>(b.left)) + half;
    const double right = std::min(centre.x + 0.7 * ox, static_cast<double>(b.right)) - half;
    if (right > left) {
      const KPointF line[2] = {{left, static_cast<double>(centre.y)},
                               {right, static_cast<double>(centre.y)}};
      dc.Polyline(line);
    }
  }
  if (format.symbol != 0) {
    dc.SelectPen(KPen{KPenStyle::Solid, w, colour, true});
    const TRect plot = document_->Page().PlotArea().GetRect();
    const double d = std::min(plot.Width(), plot.Height());
    const double size = std::trunc(std::trunc(s.symbolSize * d) * 0.0022);
    DrawDeviceSymbol(dc, KPointF(centre.x, centre.y), format.symbol, size);
  }
}

bool KLegendDragRect::HitTest(TPoint point, float tolerance) const {
  if (entryCount_ == 0 || Hidden()) return false;
  return TDragRectangle::HitTest(point, tolerance);
}

TRect KLegendDragRect::GetBoundingRect() const {
  TRect r = GetRect();
  r.right += 20;
  r.bottom += 20;
  return r;
}

void KLegendDragRect::DrawStretchFeedback(KDC& dc, std::int32_t handle, TPoint offset,
                                          bool /*constrain*/) const {
  const TRect r = StretchedRect(handle, offset);
  const KLegendArrangement a = BestArrangement(r);
  const int depth = dc.SaveDC();
  dc.SetRasterOp(KRasterOp::Invert);
  dc.SelectPen(KPen{KPenStyle::Dot, 0.0, kBlack, false});
  dc.SelectBrush(KBrush::HollowBrush());
  for (std::int32_t i = 1; i < a.columns; ++i) {
    const double x = r.left + i * (r.Width() / a.columns);
    const KPointF line[2] = {{x, static_cast<double>(r.top)}, {x, static_cast<double>(r.bottom)}};
    dc.Polyline(line);
  }
  for (std::int32_t i = 1; i < a.rows; ++i) {
    const double y = r.top + i * (r.Height() / a.rows);
    const KPointF line[2] = {{static_cast<double>(r.left), y}, {static_cast<double>(r.right), y}};
    dc.Polyline(line);
  }
  dc.Rectangle(KRectF(r.left, r.top, r.right, r.bottom));
  dc.RestoreDC(depth);
}

}  // namespace quill
