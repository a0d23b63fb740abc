#pragma once
// The legend object of a graph page: one entry per trace format (a line-and-symbol
// sample and one or two lines of text) in a table of cells that it lays out itself and
// re-arranges when stretched; the text follows the cell size. The layout is in
// legend_layout.cpp, the drawing and the drag-object behaviour in legend_drag_rect.cpp.

#include <cstdint>
#include <string>

#include "draw/drag_rectangle.h"
#include "graph/grid_data.h"

namespace quill {

class TOutputDocument;

/// Where a cell's sample centre and text start lie from its top-left corner.
struct KEntryMetrics {
  TPoint sample;
  TPoint text;
};
KEntryMetrics EntryMetrics(std::int32_t fontHeight);

/// The result of BestArrangement.
struct KLegendArrangement {
  double designWidth = 0.0;
  double designHeight = 0.0;
  TPoint cell;
  std::int32_t rows = 0;
  std::int32_t columns = 0;
};

/// Everything a stretch of the legend changes, so that undo can put it back exactly.
struct KLegendShape {
  TRect bounds;
  TPoint origin;
  std::int32_t fontHeight = 0;
  std::int32_t measureFontHeight = 0;
  TPoint cellSize;
  std::int32_t rows = 0;
  std::int32_t columns = 0;
  friend bool operator==(const KLegendShape&, const KLegendShape&) = default;
};

class KLegendDragRect : public TDragRectangle {
 public:
  /// Layout flags.
  enum : int {
    kTextsChanged = 1,
    kCountChanged = 2,
    kBesidePlot = 4,
    kPlotHeight = 8,
  };
  /// The height the texts are measured at on the first layout.
  static constexpr std::int32_t kMeasureHeight = 160;

  KLegendDragRect();
  KLegendDragRect(TPoint a, TPoint b);

  std::string StreamableName() const override { return "KLegendDragRect"; }
  std::uint32_t StreamableVersion() const override { return 1; }
  void Write(KObjectStreamWriter& out) const override;
  void Read(KObjectStreamReader& in, std::uint32_t version) override;

  void SetDocument(TOutputDocument* document) { document_ = document; }
  TOutputDocument* Document() const { return document_; }

  // --- Layout ------------------------------------------------------------------------
  std::int32_t CountEntries() const;
  /// Measures every legend name at measureFontHeight. An entry that shows both names
  /// takes one line when the widest entry on one line is no wider than `oneLineWidth`.
  void MeasureTexts(KDC& dc, std::int32_t oneLineWidth = 0);
  /// Both names of an entry on one line.
  static std::string OneLine(const std::string& measurementName, const std::string& dataName);
  /// The height of the graph's axis numbers on a plot area of this size (page units):
  /// a new legend's text is no larger.
  static std::int32_t AxisNumberHeight(const KGridData& settings, const TRect& plot);
  /// The first layout, beside the plot rectangle (no device context: counts only).
  void InitialLayout(KDC* dc, const TRect& plot);
  void LayoutLegend(KDC* dc, const TRect& plot, int flags);
  void ArrangeRows(std::int32_t availableHeight);
  KLegendArrangement BestArrangement(const TRect& r) const;
  /// A stretch by the user: new bounds, a new arrangement and text height.
  void LegendStretch(std::int32_t handle, TPoint offset, bool constrain);
  KLegendShape Shape() const;
  void SetShape(const KLegendShape& shape);
  /// Fits drawFontHeight to the cell width.
  void FitFont(KDC& dc) const;
  /// Marks the text height to be fitted again (the view's scale changed).
  void MarkForFit() { needsFit_ = true; }

  // --- Drawing-object behaviour ----------------------------------------------------------
  /// Format Graph when the body is hit.
  std::unique_ptr<TCommand> CreateEditCommand(TPoint point, float tolerance) override;
  /// The rectangle's list with Format Graph first.
  std::vector<std::int32_t> GetPopupCommands(std::uint32_t keyFlags, TPoint point,
                                             float tolerance) const override;
  /// Without a border the handles come with a dotted outline.
  void DrawHandles(KDC& dc,
                   const std::vector<std::pair<std::int32_t, TPoint>>& device) const override;
  void Draw(KDC& dc) const override;
  bool HitTest(TPoint point, float tolerance) const override;
  TRect GetBoundingRect() const override;
  TRect StretchedRect(std::int32_t handle, TPoint offset) const override;
  void DrawStretchFeedback(KDC& dc, std::int32_t handle, TPoint offset,
                           bool constrain) const override;

  // --- State -----------------------------------------------------------------------------
  std::int32_t DrawFontHeight() const { return drawFontHeight_; }
  std::int32_t FontHeight() const { return fontHeight_; }
  std::int32_t MeasureFontHeight() const { return measureFontHeight_; }
  bool LaidOut() const { return laidOut_; }
  TPoint CellSize() const { return cellSize_; }
  std::int32_t EntryCount() const { return entryCount_; }
  std::int32_t RowCount() const { return rowCount_; }
  std::int32_t ColumnCount() const { return columnCount_; }
  std::int32_t MaxTextWidth() const { return maxTextWidth_; }
  std::int32_t LinesPerEntry() const { return linesPerEntry_; }
  const std::string& WidestText() const { return widestText_; }
  bool NeedsFit() const { return needsFit_; }

 protected:
  KLegendDragRect(const KLegendDragRect&) = default;
  /// A stretch of the legend re-arranges its entries.
  std::unique_ptr<TCommand> CreateStretchCommand(TPoint point, std::int32_t handle,
                                                 TPoint tolerance) const override;
  std::unique_ptr<TDragObject> CloneSelf() const override;

 private:
  bool Hidden() const;
  /// The lines per entry of a legend read back (not stored): what its widest text and
  /// its cells show they were.
  std::int32_t StoredLines() const;
  void DrawEntrySample(KDC& dc, TPoint centre, std::int32_t format) const;

  TOutputDocument* document_ = nullptr;
  mutable std::int32_t drawFontHeight_ = 0;
  std::int32_t fontHeight_ = -1;
  std::int32_t measureFontHeight_ = -1;
  bool laidOut_ = false;
  TPoint cellSize_{0, 0};
  std::int32_t entryCount_ = 0;
  std::int32_t rowCount_ = 0;
  std::int32_t columnCount_ = 0;
  std::int32_t maxTextWidth_ = 0;
  std::int32_t linesPerEntry_ = 0;
  std::string widestText_;
  mutable bool needsFit_ = true;
};

}  // namespace quill
