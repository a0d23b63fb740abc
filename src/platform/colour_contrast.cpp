/*
 * Computes the relative luminance of a colour from its sRGB channels, and from two luminances
 * their contrast ratio.
 */
#include "platform/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace quill {

namespace {
double Linear(std::uint8_t channel) {
  const double v = channel / 255.0;
  // Undoes the sRGB gamma, so channel 255 gives 1.0 and channel 0 gives 0.
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
}  // namespace

double RelativeLuminance(KColour c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double ContrastRatio(KColour a, KColour b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace quill
