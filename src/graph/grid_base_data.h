#pragma once
// Everything about how a graph looks, for every graph kind at once (a graph keeps
// the settings of the kinds it does not use). A plain record: copying copies all.

#include <cstdint>
#include <string>

#include "graph/colour_table.h"
#include "graph/font_stream.h"
#include "graph/graph_kind.h"
#include "graph/polar_grid_settings.h"
#include "graph/rect_grid_settings.h"
#include "graph/smith_grid_settings.h"

namespace quill {

struct KGridBaseData {
  KGridBaseData();

  TRectGridSettings rect;
  PolarGridSettings polar;
  SmithGridSettings smith;
  /// Kind of value plotted: kValueReal, kValueComplex or kValueEither.
  std::int32_t valueKind = kValueEither;
  std::int32_t graphType = kGraphRect;
  /// Carried for the file layout only.
  KColourValue reservedColour{50, 50, 50, 0};
  bool legendHidden = false;
  bool legendBorder = true;
  /// The plot-area frame is drawn and the window uses the 3-D face colour.
  bool border = true;
  /// With border: a grey shadow below and right of the frame.
  bool shadows = true;
  bool showUnits = true;
  /// The graph name is the title.
  bool defaultTitle = true;
  std::int32_t legendMode = kLegendBoth;
  std::int32_t borderWeight = 0;
  std::int32_t divisionWeight = 0;
  bool frequencyArrows = true;
  std::int32_t readoutFlags = kReadoutShowFrequency | kReadoutTransparent;
  std::int32_t readoutFormat = kReadoutRealImag;
  std::int32_t readoutSystem = kReadoutLeftAxis;
  std::int32_t symbolSize = 5;
  bool autoSymbolInterval = true;
  std::int32_t symbolInterval = 1;
  /// Carried for the file layout only.
  bool reservedFlag = true;
  /// 1 once the graph window has been painted; mouse readouts wait for it.
  std::int32_t painted = 1;
  std::string title = "Grid Title";
  std::int32_t fontSizeMinimum = 8;
  std::int32_t fontSizeMaximum = 72;
  KColourValue legendFontColour;
  KColourValue titleFontColour;
  KColourValue labelFontColour;
  KColourValue numberFontColour;
  KFontDescription legendFont;
  KFontDescription titleFont;
  KFontDescription labelFont;
  KFontDescription numberFont;
  /// Set when the legend font changed; cleared by the legend rebuild. Not stored.
  bool legendChanged = false;
  /// The format dialog page last shown for this graph. Not stored.
  std::int32_t lastFormatPage = 0;

  bool operator==(const KGridBaseData&) const = default;

  /// Sets graphType and the defaults of that kind (value kind, readouts, fonts).
  void SetGraphType(std::int32_t type);

  /// Writes the stored fields in file order.
  void Write(KObjectStreamWriter& out) const;
  /// Reads them back; legendChanged is cleared, lastFormatPage kept.
  void Read(KObjectStreamReader& in);
};

}  // namespace quill
