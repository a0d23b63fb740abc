/*
 * Builds font descriptions and streams them. The layout is five 32-bit integers, then the eight
 * style bytes as one block, then the face name. Read mirrors Write field for field, and a face
 * name read from a file is cut to kMaxFaceName.
 */
#include "graph/font_description.h"

#include <utility>

#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace quill {

KFontDescription KFontDescription::Make(std::int32_t height, std::int32_t weight,
                                        std::string face) {
  KFontDescription font;
  font.height = height;
  font.weight = weight;
  // Only height, weight, character set and face are set; every other field keeps its member
  // default of 0.
  font.charSet = 1;
  font.faceName = std::move(face);
  return font;
}

void KFontDescription::Write(KObjectStreamWriter& out) const {
  out.WriteInt32(height);
  out.WriteInt32(width);
  out.WriteInt32(escapement);
  out.WriteInt32(orientation);
  out.WriteInt32(weight);
  const std::uint8_t bytes[8] = {italic,       underline,     strikeOut, charSet,
                                 outPrecision, clipPrecision, quality,   pitchAndFamily};
  out.WriteBytes(bytes);
  out.WriteString(faceName);
}

void KFontDescription::Read(KObjectStreamReader& in) {
  height = in.ReadInt32();
  width = in.ReadInt32();
  escapement = in.ReadInt32();
  orientation = in.ReadInt32();
  weight = in.ReadInt32();
  std::uint8_t bytes[8];
  in.ReadBytes(bytes, sizeof bytes);
  italic = bytes[0];
  underline = bytes[1];
  strikeOut = bytes[2];
  charSet = bytes[3];
  outPrecision = bytes[4];
  clipPrecision = bytes[5];
  quality = bytes[6];
  pitchAndFamily = bytes[7];
  faceName = in.ReadString();
  // A longer name is cut by bytes: a 40-byte name keeps its first 32.
  if (faceName.size() > kMaxFaceName) faceName.resize(kMaxFaceName);
}

}  // namespace quill
