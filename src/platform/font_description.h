#pragma once
// The font description of the graph settings and the table options: a logical font
// as the settings store it. The device context makes a font from it.

#include <cstdint>
#include <string>

namespace quill {

struct KFontDescription {
  /// Em height in the logical units of the device context it is selected into; the
  /// sign is ignored and 0 asks for the device's default size.
  std::int32_t height = 0;
  std::int32_t width = 0;        ///< average character width; 0 keeps the face's own
  std::int32_t escapement = 0;   ///< text direction in tenths of a degree, anticlockwise
  std::int32_t orientation = 0;  ///< kept for the settings; glyphs follow escapement
  std::int32_t weight = 400;     ///< 100 thin ... 400 normal ... 700 bold ... 900 black; 0 normal
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 1;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  std::string faceName = "Arial";

  friend bool operator==(const KFontDescription&, const KFontDescription&) = default;
};

}  // namespace quill
