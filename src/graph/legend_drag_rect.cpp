/*
 * Draws a graph's legend as a white box, optionally bordered and shadowed, holding a table of
 * cells, one per legend entry, each with a line-and-symbol sample in the entry's trace format and
 * one or two lines of the document's legend names. It also gives the legend its drag-object
 * behaviour: hit testing, edit and popup commands, stretch commands with grid feedback, cloning
 * and streaming. Draw reads the layout state that the layout code and Read set, and fits
 * drawFontHeight_ on demand through FitFont while needsFit_ is set. Without an attached document,
 * or with no entries counted, the legend neither draws nor hits.
 */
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

KColour ToColour(const KColourValue& v) {
  return {v.red, v.green, v.blue};
}

}  // namespace

KLegendDragRect::KLegendDragRect() : KLegendDragRect({1, 1}, {10, 10}) {}

KLegendDragRect::KLegendDragRect(TPoint a, TPoint b) : TDragRectangle(a, b) {
  AddFlags(kGraphPageObjectFlags);
}

std::unique_ptr<TDragObject> KLegendDragRect::CloneSelf() const {
  auto copy = std::unique_ptr<KLegendDragRect>(new KLegendDragRect(*this));
  // A copy lives on the clipboard, which outlives the graph: it draws for none.
  copy->document_ = nullptr;
  // With entryCount_ zero the copy neither draws nor hits until a document is set and a layout
  // recounts; its bounds, cell size, font heights and laidOut_ are kept.
  copy->entryCount_ = copy->rowCount_ = copy->columnCount_ = copy->maxTextWidth_ = 0;
  copy->widestText_.clear();
  copy->needsFit_ = true;
  return copy;
}

// Fields go out in the order Read takes them back. Entry count, lines per entry and the fitted
// drawing height are not stored; they are derived again after reading.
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
  // Every field is read before any member changes, so a failed stream leaves the legend as it was,
  // its flags included.
  if (in.Failed()) return;
  // Sizes from a file are kept within the page; a damaged one lays itself out again.
  constexpr std::int32_t kLimit = TViewMapping::kCoordinateLimit;
  // -1 is admitted as the unset font height. One value out of range discards the whole record: a
  // font height of -2 or 10001 rows resets every field below, so the next InitialLayout measures
  // afresh.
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
  // The text height is fitted again at the first draw, and the entry count and lines per entry are
  // rebuilt from the document by the next layout.
  needsFit_ = true;
  entryCount_ = 0;
  linesPerEntry_ = 0;
  AddFlags(kGraphPageObjectFlags);
}

bool KLegendDragRect::Hidden() const {
  return document_ == nullptr || document_->Settings().legendHidden;
}

TRect KLegendDragRect::StretchedRect(std::int32_t handle, TPoint offset) const {
  return LimitedStretch(GetRect(), handle, offset);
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
  // Only a hit on the body gives Format Graph; a miss, or a legend with no document, gives no
  // command.
  if (document_ == nullptr || !HitBody(point)) return nullptr;
  return CreateFormatCommand(*document_);
}

void KLegendDragRect::DrawHandles(
    KDC& dc, const std::vector<std::pair<std::int32_t, TPoint>>& device) const {
  if (document_ != nullptr && !document_->Settings().legendBorder) DrawDottedOutline(dc, *this);
  TDragRectangle::DrawHandles(dc, device);
}

void KLegendDragRect::Draw(KDC& dc) const {
  if (Hidden() || entryCount_ == 0) return;
  const KGridData& s = document_->Settings();
  const TRect b = GetRect();
  // Each DC setting changed below is saved here and restored at the end, so the caller's pen,
  // brush, alignment, text colour, background mode and font are unchanged afterwards.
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
      // The shadow is two grey strips 20 units thick along the bottom and right edges, offset by
      // 20; GetBoundingRect widens the bounds by the same 20 so the strips are redrawn.
      dc.Rectangle(KRectF(b.left + 20, b.bottom, b.right + 20, b.bottom + 20));
      dc.Rectangle(KRectF(b.right, b.top + 20, b.right + 20, b.bottom + 20));
    }
    dc.SelectPen(KPen{KPenStyle::Solid, 0.0, kBlack, false});
  } else {
    // Without a border the frame is drawn white, so it vanishes against the white fill.
    dc.SelectPen(KPen{KPenStyle::Solid, 0.0, kWhite, false});
  }
  dc.SelectBrush(KBrush::SolidBrush(kWhite));
  dc.Rectangle(KRectF(b.left, b.top, b.right, b.bottom));

  // Until a layout has set a font height and a grid, only the frame is drawn; -1 marks an unset
  // height.
  if (fontHeight_ >= 1 && rowCount_ > 0 && columnCount_ > 0) {
    if (needsFit_) FitFont(dc);
    bool fontSelected = false;
    // A drawing height of 0 means no height fitted the cell: samples still appear, but the
    // continue below skips every text.
    if (drawFontHeight_ != 0) {
      KFontDescription font = s.legendFont;
      font.height = drawFontHeight_;
      dc.SelectFont(font);
      fontSelected = true;
    }
    dc.SetTextAlign({KHAlign::Left, KVAlign::Top});
    const KColour textColour = ToColour(s.legendFontColour);
    // Slots divide the bounds evenly and each cellSize_ block is centred in its slot: bounds 1000
    // wide with 2 columns and a cell 400 wide give slots of 500 and a first cell 50 units in from
    // the left.
    const std::int32_t cw = b.Width() / columnCount_;
    const std::int32_t ch = b.Height() / rowCount_;
    const TPoint first{b.left + (cw - cellSize_.x) / 2, b.top + (ch - cellSize_.y) / 2};
    const KEntryMetrics metrics = EntryMetrics(fontHeight_);
    const std::vector<KLegendEntry> entries = LegendEntries(*document_);
    const std::vector<std::string>& names = document_->LegendNames();
    const std::size_t perEntry = s.legendMode == kLegendBoth ? 2 : 1;
    // A legend read back has linesPerEntry_ 0 until it is laid out, so the line count is inferred
    // from its stored widest text and cell height.
    const std::int32_t lines = linesPerEntry_ != 0 ? linesPerEntry_ : StoredLines();
    // The smallest of the counted entries, the listed entries and the grid's cells bounds the
    // loop, so entries[k] stays in range.
    const std::int32_t count = std::min<std::int32_t>(
        {entryCount_, static_cast<std::int32_t>(entries.size()), rowCount_ * columnCount_});
    for (std::int32_t k = 0; k < count; ++k) {
      const KLegendEntry& entry = entries[static_cast<std::size_t>(k)];
      // Entries fill a column top to bottom before the next one: with 3 rows, k = 4 lands in
      // column 1, row 1.
      const TPoint corner{first.x + (k / rowCount_) * cw, first.y + (k % rowCount_) * ch};
      const bool inError = LegendEntryInError(*document_, entry);
      if (!inError)
        DrawEntrySample(dc, {corner.x + metrics.sample.x, corner.y + metrics.sample.y}, k + 1);
      // Only a failed single-record entry turns grey; a shared entry in error keeps the legend's
      // text colour.
      dc.SetTextColour(inError && !entry.shared ? KColour{192, 192, 192} : textColour);
      if (!fontSelected) continue;
      const std::size_t n = static_cast<std::size_t>(k) * perEntry;
      // An entry measured on one line draws its two names joined by OneLine; otherwise each name
      // takes its own line, fontHeight_ further down.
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
  // A negative weight reads slot 0 of the width table, and a weight past its end gives width 0,
  // raised to the thinnest trace below.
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
    // Example: fontHeight_ 100 gives ox 80; a sample centred at x 180 spans 124 to 236, and a
    // width of 10 draws it from 129 to 231.
    const double left = std::max(centre.x - 0.7 * ox, static_cast<double>(b.left)) + half;
    const double right = std::min(centre.x + 0.7 * ox, static_cast<double>(b.right)) - half;
    if (right > left) {
      const KPointF line[2] = {{left, static_cast<double>(centre.y)},
                               {right, static_cast<double>(centre.y)}};
      dc.Polyline(line);
    }
  }
  // Symbol 0 draws nothing; any other symbol is sized from the plot area's smaller side and the
  // symbol size setting, truncated at each step.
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
  // The preview shows the rows and columns BestArrangement would choose for the stretched
  // rectangle, the same arrangement LegendStretch applies.
  const TRect r = StretchedRect(handle, offset);
  const KLegendArrangement a = BestArrangement(r);
  const int depth = dc.SaveDC();
  // Invert makes the feedback its own eraser: drawing the same lines again restores the screen.
  // RestoreDC puts the raster op, pen and brush back.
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
