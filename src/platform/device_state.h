#pragma once
// What a device-context backend receives: attributes resolved to device pixels.
// The backends (Qt painters, the recording context) never see logical units.

#include <string>

#include "platform/dc_state.h"
#include "platform/dc_types.h"

namespace quill {

/// A font at its device size.
struct KDeviceFont {
  std::string faceName = "Arial";
  double pixelSize = 12.0;     ///< em height in device pixels, at least 1
  double widthScale = 0.0;     ///< average character width in pixels; 0 keeps the face's
  int weight = 400;            ///< 1 ... 1000
  double escapementDeg = 0.0;  ///< anticlockwise on the device
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;

  friend bool operator==(const KDeviceFont&, const KDeviceFont&) = default;
};

struct KDevicePen {
  KPenStyle style = KPenStyle::Solid;
  double width = 0.0;  ///< device pixels; 0 is the device's thinnest line
  KColour colour = kBlack;
  bool antialias = true;

  friend bool operator==(const KDevicePen&, const KDevicePen&) = default;
};

/// The attributes in force for one drawing call.
struct KDeviceState {
  KDevicePen pen;
  KBrush brush;
  KDeviceFont font;
  KTextAlign align;
  KColour textColour = kBlack;
  KBackgroundMode backgroundMode = KBackgroundMode::Opaque;
  KColour backgroundColour = kWhite;
  KRasterOp rasterOp = KRasterOp::Copy;

  friend bool operator==(const KDeviceState&, const KDeviceState&) = default;
};

/// Font measures in device pixels.
struct KTextMetrics {
  double height = 0.0;  ///< ascent + descent
  double ascent = 0.0;
  double descent = 0.0;
  double internalLeading = 0.0;
  double externalLeading = 0.0;
  double averageCharWidth = 0.0;
  double maxCharWidth = 0.0;
};

/// What the device reports about itself (the page or window it draws on).
struct KDeviceInfo {
  double widthPixels = 0.0;
  double heightPixels = 0.0;
  double widthMillimetres = 0.0;
  double heightMillimetres = 0.0;
  int bitsPerPixel = 32;
  /// Whether Xor and NotXor really combine with the pixels underneath.
  bool rasterOps = false;

  /// Device pixels that are `pixels96` pixels on a 96 dpi screen (as many again when
  /// the size in millimetres is unknown).
  double PixelsAt96(double pixels96) const {
    if (!(widthMillimetres > 0.0) || !(widthPixels > 0.0)) return pixels96;
    return pixels96 * widthPixels / (widthMillimetres / 25.4) / 96.0;
  }
};

/// The thinnest trace line, in pixels of a 96 dpi screen: a one-pixel hairline is hard
/// to see and to tell the colour of.
inline constexpr double kThinnestTrace96 = 1.5;

}  // namespace quill
