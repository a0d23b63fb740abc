#pragma once
// The entries of the format dialog's owner-drawn combos and the rows of its trace list,
// drawn through the device context with the graph's own line styles, symbols and colour
// table, so what the lists show is what the graph draws.

#include <cstdint>

#include "formatdlg/dlg_controls.h"
#include "graph/trace_format.h"
#include "platform/dc_types.h"

namespace quill {

class KDC;

/// Size of the symbols in the lists, in pixels.
inline constexpr double kListSymbolSize = 4.0;

/// How many entries a combo of the kind has.
int ComboEntryCount(KControlKind kind);
/// Entry `position` of a colour, symbol, line or weight combo in `box` (device pixels,
/// y down; the caller has filled the background). `ink` draws texts and samples.
void DrawComboEntry(KDC& dc, KControlKind kind, int position, const KRectF& box, KColour ink);
/// One row of the trace list: four equal columns with the row number, the colour with
/// the symbol in it, the line-style sample and the weight sample.
void DrawTraceRow(KDC& dc, const KRectF& row, int number, const KTraceFormat& format, KColour ink);

}  // namespace quill
