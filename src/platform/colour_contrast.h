#pragma once
// Contrast of colours as the accessibility guidelines measure it, so that text and
// traces can be checked (and kept) readable against the page.

#include "platform/dc_types.h"

namespace quill {

/// Relative luminance, 0 (black) ... 1 (white).
double RelativeLuminance(KColour c);
/// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(KColour a, KColour b);
/// The colour itself when it reaches `ratio` against `background`, otherwise the same
/// hue darkened just enough to reach it.
KColour WithContrast(KColour c, KColour background, double ratio);

}  // namespace quill
