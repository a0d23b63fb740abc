#pragma once
// Colours of graph settings: the fixed table that colour indices refer to (0-9 the
// classic ten, 10-17 the trace colours of new graphs), and the explicit red/green/blue
// values some fields hold instead.

#include <cstdint>

namespace quill {

class KObjectStreamWriter;
class KObjectStreamReader;

/// A colour as red, green, blue and a zero byte; stored as those 4 raw bytes.
struct KColourValue {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t zero = 0;

  bool operator==(const KColourValue&) const = default;

  void Write(KObjectStreamWriter& out) const;
  void Read(KObjectStreamReader& in);
};

enum : std::int32_t {
  kColourBlack = 0,
  kColourRed = 1,
  kColourGreen = 2,
  kColourBlue = 3,
  kColourMagenta = 4,
  kColourCyan = 5,
  kColourDarkRed = 6,
  kColourLightYellow = 7,
  kColourGrey = 8,
  kColourLightGrey = 9,
  /// The first of the eight trace colours: distinct from each other, from the grid
  /// and from the grey of a failed legend entry, and dark enough to read on white.
  kColourTrace1 = 10,
};

inline constexpr std::int32_t kTraceColourCount = 8;

/// The circle and angle values of new polar and Smith charts: a dark grey.
inline constexpr KColourValue kChartNumberColour{90, 90, 90, 0};
inline constexpr std::int32_t kColourTableSize = 18;

/// The table colour of an index; an index outside the table (as a damaged file may
/// hold) gives black.
KColourValue TableColour(std::int32_t index);

}  // namespace quill
