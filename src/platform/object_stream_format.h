#pragma once
// Constants of the persistent object stream shared by its writer and reader.

#include <cstdint>

namespace quill::object_stream {

inline constexpr std::uint8_t kHeaderByte = 0x3A;  // ':'
inline constexpr std::uint32_t kStreamVersion = 0x101;
inline constexpr std::uint8_t kObjectBegin = 0x5B;  // '['
inline constexpr std::uint8_t kObjectEnd = 0x5D;    // ']'
inline constexpr std::uint32_t kNullString = 0xFFFFFFFFu;
inline constexpr std::uint8_t kNullStringV0 = 0xFF;

// Object reference tags.
inline constexpr std::uint8_t kRefNull = 0;
inline constexpr std::uint8_t kRefIndexed = 1;
inline constexpr std::uint8_t kRefObject = 2;

}  // namespace quill::object_stream
