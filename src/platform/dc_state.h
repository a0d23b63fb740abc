#pragma once
// Drawing attributes selected into a device context: pens, brushes, text alignment,
// raster operations and background mode.

#include "platform/dc_types.h"

namespace quill {

/// The six line styles of a pen.
enum class KPenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

struct KPen {
  KPenStyle style = KPenStyle::Solid;
  /// Width in logical units; 0 is the thinnest line the device draws (one pixel).
  double width = 0.0;
  KColour colour = kBlack;
  /// Smooth edges; dense data traces draw faster without.
  bool antialias = true;

  friend constexpr bool operator==(const KPen&, const KPen&) = default;
};

enum class KBrushStyle { Solid, Hollow };

struct KBrush {
  KBrushStyle style = KBrushStyle::Hollow;
  KColour colour = kWhite;

  static constexpr KBrush SolidBrush(KColour c) { return {KBrushStyle::Solid, c}; }
  static constexpr KBrush HollowBrush() { return {KBrushStyle::Hollow, kWhite}; }

  friend constexpr bool operator==(const KBrush&, const KBrush&) = default;
};

enum class KHAlign { Left, Centre, Right };
enum class KVAlign { Top, Baseline, Bottom };

/// Which point of the text the reference point of TextOut is.
struct KTextAlign {
  KHAlign horizontal = KHAlign::Left;
  KVAlign vertical = KVAlign::Top;

  friend constexpr bool operator==(const KTextAlign&, const KTextAlign&) = default;
};

/// How drawn pixels combine with the pixels underneath. Xor and NotXor make drawing
/// reversible (drawing twice restores the picture) on devices with pixels; vector
/// outputs (SVG, PDF, printers) draw them as Copy.
enum class KRasterOp { Copy, Xor, NotXor, Invert };

/// Whether text cells are filled with the background colour first.
enum class KBackgroundMode { Transparent, Opaque };

}  // namespace quill
