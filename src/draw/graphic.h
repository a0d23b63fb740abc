#pragma once
// A picture a drawing object may carry; drawn at the object's origin in its
// orientation. The graph's objects carry none.

#include <cstdint>
#include <memory>

#include "draw/geometry.h"

namespace quill {

class KDC;

class TGraphic {
 public:
  virtual ~TGraphic() = default;
  virtual void Draw(KDC& dc, TPoint at, std::int32_t flag, std::int32_t orientation) const = 0;
  virtual std::unique_ptr<TGraphic> Clone() const = 0;
};

}  // namespace quill
