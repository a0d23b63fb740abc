#pragma once
// What a drawing document tells its views, and the interface views implement.

#include <cstdint>
#include <optional>

#include "draw/geometry.h"

namespace quill {

/// A view notification: one of the vnDrag... codes with its argument (a rectangle
/// for 102 and 107, none meaning the whole window; a value for 101 and 104).
struct TDragNotice {
  std::int32_t code = 0;
  std::optional<TRect> rect;
  std::int32_t value = 0;
};

class TDragDocumentListener {
 public:
  virtual ~TDragDocumentListener() = default;
  virtual void OnDragNotice(const TDragNotice& notice) = 0;
};

}  // namespace quill
