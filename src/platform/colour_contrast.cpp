#include "platform/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace quill {

namespace {
double Linear(std::uint8_t channel) {
  const double v = channel / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

KColour Scaled(KColour c, double f) {
  auto s = [f](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::clamp(std::floor(v * f), 0.0, 255.0));
  };
  return {s(c.r), s(c.g), s(c.b)};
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

KColour WithContrast(KColour c, KColour background, double ratio) {
  if (ContrastRatio(c, background) >= ratio) return c;
  // Darkening only helps on a light page; on a dark one black is no better.
  if (RelativeLuminance(background) < 0.5) return c;
  double lo = 0.0;  // black always reaches it on a light page
  double hi = 1.0;
  for (int i = 0; i < 20; ++i) {
    const double mid = (lo + hi) / 2;
    (ContrastRatio(Scaled(c, mid), background) >= ratio ? lo : hi) = mid;
  }
  return Scaled(c, lo);
}

}  // namespace quill
