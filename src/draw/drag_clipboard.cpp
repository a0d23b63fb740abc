/*
 * Provides the one program-wide clipboard, built on first use.
 */
#include "draw/drag_clipboard.h"

namespace quill {

TDragClipboard& TDragClipboard::Global() {
  static TDragClipboard clipboard;
  return clipboard;
}

}  // namespace quill
