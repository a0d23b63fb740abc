/*
 * Draws the sample entries of the format dialog's owner-drawn combo lists and the rows of its
 * trace list onto a KDC. The public functions choose a sample by control kind and entry position.
 * They then pass a rectangle to the private helpers, which select a pen or fill and draw a colour
 * swatch, a symbol, a horizontal line or a centred text. Colours come from the shared colour table
 * by index and line styles from TracePenStyle, so the indices are the ones the graph stores.
 */
#include "formatdlg/format_samples.h"

#include <algorithm>
#include <string>

#include "graph/colour_table.h"
#include "graph/trace_style.h"
#include "platform/kdc.h"

namespace quill {

namespace {
// Converts a colour-table entry to a KColour by copying its red, green and blue parts.
KColour Colour(std::int32_t index) {
  const KColourValue v = TableColour(index);
  return {v.red, v.green, v.blue};
}

/// Pen width in pixels of weights 0 ... 4 in the lists.
double WeightPixels(int weight) {
  // Weights 1 to 4 give a pen one pixel wider than the weight, e.g. weight 2 draws 3 pixels; 0 and
  // anything outside 1 to 4 give width 0.
  return weight >= 1 && weight <= 4 ? weight + 1.0 : 0.0;
}

KPointF Centre(const KRectF& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void CentredText(KDC& dc, const KRectF& box, const std::string& text, KColour ink) {
  dc.SetTextColour(ink);
  dc.SetBackgroundMode(KBackgroundMode::Transparent);
  dc.SetTextAlign({KHAlign::Centre, KVAlign::Top});
  const KSizeF size = dc.GetTextExtent(text);
  // The text is aligned by its top edge, so the top is placed half the text height above the box
  // centre to centre it vertically.
  dc.TextOut({Centre(box).x, Centre(box).y - size.cy / 2}, text);
}

void HorizontalLine(KDC& dc, const KRectF& box, KPenStyle style, double width, KColour ink) {
  dc.SelectPen(KPen{style, width, ink, false});
  const double y = Centre(box).y;
  // Samples side by side in the trace list keep a gap between them.
  const double inset = 2 + (box.right - box.left) / 10;
  // A 40-pixel-wide box gives an inset of 2 + 4 = 6, so the line runs from left + 6 to right - 6
  // at the box's mid height.
  const KPointF line[2] = {{box.left + inset, y}, {box.right - inset, y}};
  dc.Polyline(line);
}

void LineStyleSample(KDC& dc, const KRectF& box, std::int32_t lineStyle, KColour ink) {
  // Draws nothing when TracePenStyle yields no style for the index.
  if (const auto style = TracePenStyle(lineStyle)) HorizontalLine(dc, box, *style, 0.0, ink);
}

void WeightSample(KDC& dc, const KRectF& box, std::int32_t weight, KColour ink) {
  HorizontalLine(dc, box, KPenStyle::Solid, WeightPixels(weight), ink);
}

void ColourSample(KDC& dc, const KRectF& box, std::int32_t colour) {
  dc.FillRect(box, Colour(colour));
}

void SymbolSample(KDC& dc, const KRectF& box, std::int32_t symbol, KColour ink) {
  dc.SelectPen(KPen{KPenStyle::Solid, 0.0, ink, true});
  // The shapes span half their size either way; the lists size them by the half-span.
  DrawDeviceSymbol(dc, Centre(box), symbol, kListSymbolSize * 2);
}
}  // namespace

// Kinds without samples report 0 entries.
int ComboEntryCount(KControlKind kind) {
  switch (kind) {
    case KControlKind::ColourCombo:
      return kColourTableSize;
    case KControlKind::SymbolCombo:
      return 10;
    case KControlKind::LineCombo:
      return 4;
    case KControlKind::LineNoneCombo:
      return 6;
    case KControlKind::WeightCombo:
      return 5;
    default:
      return 0;
  }
}

void DrawComboEntry(KDC& dc, KControlKind kind, int position, const KRectF& box, KColour ink) {
  // Every sample is drawn one pixel inside the entry box.
  const KRectF inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  switch (kind) {
    case KControlKind::ColourCombo:
      // An entry without a colour of its own shows the first.
      ColourSample(dc, inner, position >= 0 && position < kColourTableSize ? position : 0);
      break;
    case KControlKind::SymbolCombo:
      // Position 0 is the text "none"; symbols are always drawn black on a white fill, whatever
      // the ink.
      if (position == 0) {
        CentredText(dc, inner, "none", ink);
      } else {
        dc.FillRect(inner, kWhite);
        SymbolSample(dc, inner, position, kBlack);
      }
      break;
    case KControlKind::LineCombo:
      // Positions are shifted so both line lists map to the same styles: LineCombo position 0 and
      // LineNoneCombo position 1 both draw style 1.
      LineStyleSample(dc, inner, position + 1, ink);
      break;
    case KControlKind::LineNoneCombo:
      if (position == 0)
        CentredText(dc, inner, "none", ink);
      else
        LineStyleSample(dc, inner, position, ink);
      break;
    case KControlKind::WeightCombo:
      WeightSample(dc, inner, position, ink);
      break;
    default:
      break;
  }
}

// Splits the row into four equal columns; a 200-pixel row gives columns 50 pixels wide starting at
// left, left + 50, left + 100 and left + 150.
void DrawTraceRow(KDC& dc, const KRectF& row, int number, const KTraceFormat& format, KColour ink) {
  const double w = (row.right - row.left) / 4;
  const auto column = [&](int i) {
    return KRectF{row.left + i * w, row.top, row.left + (i + 1) * w, row.bottom};
  };
  CentredText(dc, column(0), std::to_string(number), ink);
  const KRectF swatch = column(1);
  ColourSample(dc, {swatch.left + 2, swatch.top + 2, swatch.right - 2, swatch.bottom - 2},
               format.colour);
  // The symbol is centred on the whole colour column and drawn over the swatch, which is inset 2
  // pixels.
  SymbolSample(dc, swatch, format.symbol, ink);
  LineStyleSample(dc, column(2), format.lineStyle, ink);
  // Weights outside 0 to 4 are shown as weight 0.
  const std::int32_t weight = format.weight >= 0 && format.weight <= 4 ? format.weight : 0;
  WeightSample(dc, column(3), weight, ink);
}

}  // namespace quill
