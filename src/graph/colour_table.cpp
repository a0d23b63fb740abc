/*
 * Holds the fixed colour table that colour indices look up, and the stored form of an explicit
 * colour. The stored form is four raw bytes, read back in the same order they were written.
 */
#include "graph/colour_table.h"

#include <array>

#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

namespace {
constexpr std::array<KColourValue, kColourTableSize> kTable{{
    {0, 0, 0, 0},
    {255, 0, 0, 0},
    {0, 255, 0, 0},
    {0, 0, 255, 0},
    {255, 0, 255, 0},
    {0, 255, 255, 0},
    {128, 0, 0, 0},
    {255, 255, 100, 0},
    {128, 128, 128, 0},
    {192, 192, 192, 0},
    // Trace colours: blue, orange, green, red, purple, brown, pink, teal.
    {31, 119, 180, 0},
    {214, 96, 0, 0},
    {34, 139, 34, 0},
    {200, 30, 45, 0},
    {130, 80, 190, 0},
    {140, 86, 60, 0},
    {200, 50, 150, 0},
    {0, 128, 128, 0},
}};
}  // namespace

KColourValue TableColour(std::int32_t index) {
  // Any index outside 0 to 17, such as -1 or 18, yields entry 0, which is black.
  if (index < 0 || index >= kColourTableSize) return kTable[0];
  return kTable[static_cast<std::size_t>(index)];
}

void KColourValue::Write(KObjectStreamWriter& out) const {
  // The bytes go in red, green, blue, zero order; Read unpacks them by the same positions.
  const std::uint8_t bytes[4] = {red, green, blue, zero};
  out.WriteBytes(bytes);
}

void KColourValue::Read(KObjectStreamReader& in) {
  std::uint8_t bytes[4];
  in.ReadBytes(bytes, sizeof bytes);
  red = bytes[0];
  green = bytes[1];
  blue = bytes[2];
  zero = bytes[3];
}

}  // namespace quill
