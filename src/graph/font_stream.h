#pragma once
// The stored form of a font description, and the fonts graph settings start with.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/font_description.h"

namespace quill {

class KObjectStreamWriter;
class KObjectStreamReader;

/// Longest face name kept; a longer name read from a file is cut to this.
inline constexpr std::size_t kMaxFaceName = 32;

/// A font with the given height, weight and face, character set 1, all else 0.
KFontDescription MakeFont(std::int32_t height, std::int32_t weight, std::string face);

/// Height, width, escapement, orientation, weight (4 raw bytes each), the eight
/// single bytes, the face name as a string.
void WriteFont(KObjectStreamWriter& out, const KFontDescription& font);
void ReadFont(KObjectStreamReader& in, KFontDescription& font);

}  // namespace quill
