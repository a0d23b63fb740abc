#pragma once
// Flag bits of drawing objects, handle codes, cursor and command ids, and the view
// notification codes of drawing documents.

#include <cstdint>

#include "platform/device_state.h"

namespace quill {

// TDragObject flags.
enum : std::uint32_t {
  kDragStretchable = 0x1,       ///< the bounds may be set
  kDragSelectParent = 0x8,      ///< selecting it selects its group parent instead
  kDragChainNotStored = 0x100,  ///< writes no next object; its children write level 0
  kDragNeverCut = 0x400,
  kDragNoCopy = 0x800,  ///< Copy is not enabled for a selection of only such objects
  kDragNeverPasted = 0x1000,
  kDragAttached = 0x2000,   ///< attached to a group; not removable directly
  kDragExclusive = 0x4000,  ///< Shift-click clears the rest; never rubber-band selected
  kDragSkipOnClone = 0x8000,
  kDragIgnoreRotate = 0x10000,
  kDragIgnoreFlip = 0x20000,
  kDragNoSnap = 0x40000,  ///< a move of it is not snapped to the grid
};

// Handle codes of a rectangle: corners 1-4 clockwise from top-left, edge midpoints
// -1 left, -2 top, -3 right, -4 bottom.
enum : std::int32_t {
  kHandleNone = 0,
  kHandleTopLeft = 1,
  kHandleTopRight = 2,
  kHandleBottomRight = 3,
  kHandleBottomLeft = 4,
  kHandleLeft = -1,
  kHandleTop = -2,
  kHandleRight = -3,
  kHandleBottom = -4,
};

/// Half the size of a selection handle in pixels of a 96 dpi screen: ten pixels across,
/// big enough to see and to grab on today's screens.
inline constexpr double kHandleHalfSize96 = 5.0;

/// Half the size of a selection handle in pixels of a device: the same size to the eye
/// on a denser screen (within reason, should a screen misreport its size).
inline double HandleHalfSize(const KDeviceInfo& device) {
  const double scale = device.PixelsAt96(1.0);
  return kHandleHalfSize96 * (scale >= 1.0 && scale <= 4.0 ? scale : scale > 4.0 ? 4.0 : 1.0);
}

// Cursor resources.
enum : std::int32_t {
  kCursorDefault = 0,
  kCursorSizeNwse = 2003,
  kCursorSizeNesw = 2004,
  kCursorSizeWe = 2005,
  kCursorSizeNs = 2006,
  kCursorMove = 2008,
  kCursorRotate = 2000,
  kCursorFlipVertical = 2011,    ///< mirroring top to bottom (axis flag 1)
  kCursorFlipHorizontal = 2014,  ///< mirroring left to right (axis flag 0)
  kCursorZoomArea = 2001,
};

// Key flags of mouse messages.
enum : std::uint32_t {
  kKeyLeftButton = 0x1,
  kKeyRightButton = 0x2,
  kKeyShift = 0x4,
  kKeyControl = 0x8,
};

// Command ids the drawing objects offer in their popup lists.
enum : std::int32_t {
  kCmdFlip = 5018,
  kCmdRotate = 5019,
  kCmdViewAll = 5150,
  kCmdViewArea = 5151,
  kCmdZoomOut = 5154,
  kCmdEditCut = 24322,
  kCmdEditCopy = 24323,
  kCmdEditPaste = 24324,
  kCmdEditDelete = 24325,
};

// View notifications of drawing documents.
enum : std::int32_t {
  vnDragToggleHandles = 100,
  vnDragSetCursor = 101,
  vnDragInvalidate = 102,
  vnDragUpdate = 103,
  vnDragAutoScroll = 104,
  vnDragEndCapture = 105,
  vnDragBeginCapture = 106,
  vnDragShowRect = 107,
  /// The running command's feedback changed: the view paints its overlay again over
  /// the cached page (the drawing itself did not change).
  vnDragFeedback = 108,
};

}  // namespace quill
