#pragma once
// Contrast of colours as the accessibility guidelines measure it, so that the default
// colours of text and traces can be checked readable against the page.

#include "platform/dc_types.h"

namespace quill {

/// Relative luminance, 0 (black) ... 1 (white).
double RelativeLuminance(KColour c);
/// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(KColour a, KColour b);

}  // namespace quill
