/*
 * Provides the same font helpers as free functions over the platform font description. These are
 * MakeFont for the starting fonts of graph settings, and WriteFont and ReadFont for its stored
 * layout. ReadFont must unpack exactly what WriteFont packs.
 */
#include "graph/font_stream.h"

#include <utility>

#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

KFontDescription MakeFont(std::int32_t height, std::int32_t weight, std::string face) {
  KFontDescription font;
  font.height = height;
  // Every field is set explicitly, so the result does not depend on the struct's own defaults.
  font.width = 0;
  font.escapement = 0;
  font.orientation = 0;
  font.weight = weight;
  font.italic = 0;
  font.underline = 0;
  font.strikeOut = 0;
  font.charSet = 1;
  font.outPrecision = 0;
  font.clipPrecision = 0;
  font.quality = 0;
  font.pitchAndFamily = 0;
  font.faceName = std::move(face);
  return font;
}

void WriteFont(KObjectStreamWriter& out, const KFontDescription& font) {
  out.WriteInt32(font.height);
  out.WriteInt32(font.width);
  out.WriteInt32(font.escapement);
  out.WriteInt32(font.orientation);
  out.WriteInt32(font.weight);
  // The eight style bytes travel as one block after the five integers. ReadFont takes them back by
  // index, so changing the order on one side alone shifts every style value.
  const std::uint8_t bytes[8] = {font.italic,  font.underline,     font.strikeOut,
                                 font.charSet, font.outPrecision,  font.clipPrecision,
                                 font.quality, font.pitchAndFamily};
  out.WriteBytes(bytes);
  out.WriteString(font.faceName);
}

void ReadFont(KObjectStreamReader& in, KFontDescription& font) {
  font.height = in.ReadInt32();
  font.width = in.ReadInt32();
  font.escapement = in.ReadInt32();
  font.orientation = in.ReadInt32();
  font.weight = in.ReadInt32();
  std::uint8_t bytes[8];
  in.ReadBytes(bytes, sizeof bytes);
  font.italic = bytes[0];
  font.underline = bytes[1];
  font.strikeOut = bytes[2];
  font.charSet = bytes[3];
  font.outPrecision = bytes[4];
  font.clipPrecision = bytes[5];
  font.quality = bytes[6];
  font.pitchAndFamily = bytes[7];
  font.faceName = in.ReadString();
  // A face name longer than 32 bytes from a file keeps only its first 32.
  if (font.faceName.size() > kMaxFaceName) font.faceName.resize(kMaxFaceName);
}

}  // namespace quill
