#pragma once
// A logical font as graphs keep it: sizes and weight, style bytes and a face name.

#include <cstddef>
#include <cstdint>
#include <string>

namespace quill {

class KObjectStreamWriter;
class KObjectStreamReader;

struct KFontDescription {
  /// Longest face name kept; a longer name read from a file is cut to this.
  static constexpr std::size_t kMaxFaceName = 32;

  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  std::string faceName;

  bool operator==(const KFontDescription&) const = default;

  /// A font with the given height, weight and face, character set 1, all else 0.
  static KFontDescription Make(std::int32_t height, std::int32_t weight, std::string face);

  void Write(KObjectStreamWriter& out) const;
  void Read(KObjectStreamReader& in);
};

}  // namespace quill
